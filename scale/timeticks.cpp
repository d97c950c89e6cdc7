#include <algorithm>
#include <cmath>

#include "scale/labels.h"
#include "scale/ticks.h"

namespace {

struct TTimeStep {
  long double Seconds;
  int Sub;
};

// Long steps in seconds with their subdivisions, 1 ms to 1 day.
constexpr TTimeStep TimeSteps[] = {
    {0.001L, 5}, {0.002L, 4}, {0.005L, 5}, {0.01L, 5},  {0.02L, 4},   {0.05L, 5},   {0.1L, 5},
    {0.2L, 4},   {0.5L, 5},   {1, 5},      {2, 4},      {5, 5},       {10, 5},      {20, 4},
    {30, 6},     {60, 6},     {120, 6},    {180, 6},    {300, 5},     {600, 5},     {1200, 6},
    {1800, 6},   {3600, 6},   {7200, 4},   {14400, 4},  {21600, 6},   {43200, 6},   {86400, 6}};
constexpr int StepCount = sizeof TimeSteps / sizeof TimeSteps[0];
// Steps below one second get a milliseconds part in their labels.
constexpr long double MillisBelow = 1;

// Each pass visits at most this many positions; within the range every position is a tick of the
// short pass and every Sub-th one of the long pass, so the cap is never what ends a sane axis.
constexpr long double MaxPositions = 8.0L * MaxWalkTicks;

}  // namespace

bool TimeTickWalk(const TTickSettings& Settings, TScaleTicks& Out) {
  const long double Low = Settings.RangeLow;
  const long double High = Settings.RangeHigh;
  const long double Dir = High > Low ? 1 : -1;
  const long double Q = std::fabs(High - Low) / Settings.MinTicks;
  // The largest step not above Q; none (Q below 1 ms, or NaN) or the last (Q of a day or more,
  // infinite, or MinTicks 0) hands the axis back to the number walks.
  int I = StepCount;
  while (I > 0 && Q < TimeSteps[I - 1].Seconds) --I;
  if (I == 0 || I == StepCount) return false;
  const TTimeStep& Entry = TimeSteps[I - 1];

  const long double LongStep = Dir * Entry.Seconds;
  const long double SubStep = LongStep / Entry.Sub;
  // The start, the range's ends and the walk allow for rounding by a relative 1e-9, but never by
  // more than a thousandth of a step: far from zero (1e16 s) a relative 1e-9 is millions of steps,
  // which would start the walk that far away and take every one of them for a tick in the range.
  const long double Widen = 0.999999999L;
  const auto AtMost = [](long double Exact, long double Widened, long double Limit) {
    return Exact + std::clamp(Widened - Exact, -Limit, Limit);
  };
  const long double Quotient = Low / LongStep;
  long double Start = std::trunc(AtMost(Quotient, Quotient / Widen, 0.001L)) * LongStep;
  // The range widened at both ends, outward in the direction of the axis.
  const long double Slack = 0.001L * std::fabs(SubStep);
  const long double LowEnd = AtMost(Low, (Dir > 0) == (Low >= 0) ? Low * Widen : Low / Widen, Slack);
  const long double HighEnd = AtMost(High, (Dir > 0) == (High > 0) ? High / Widen : High * Widen, Slack);
  // Truncation puts Start past a negative RangeLow; step back so the short ticks between the two
  // are not lost.
  // (Twice at most; a step lost in the rounding of a huge Start must not spin here.)
  for (int Back = 0; Back < 2 && Dir * (Start - LowEnd) > 0; ++Back) Start -= LongStep;
  // Also cover the range to its far end: counted from RangeLow alone, the walk can stop up to two
  // substeps short of RangeHigh when Start lies almost a long step below RangeLow.
  const long double Count =
      std::fmin(std::fmax(std::trunc((High - Low) / SubStep) + 5, std::trunc((High - Start) / SubStep) + 2),
                MaxPositions);

  auto Inside = [&](long double V) { return Dir * V >= Dir * LowEnd && Dir * V <= Dir * HighEnd; };
  auto Full = [&] { return Out.Ticks.size() >= MaxWalkTicks; };

  Out.Walk = TTickWalk::Time;
  if (Settings.ShortTicks) {
    long double Prev = NAN;
    for (long double K = 0; K <= Count && !Full(); ++K) {
      const long double V = Start + K * SubStep;
      if (V == Prev) break;
      Prev = V;
      if (Inside(V)) Out.Ticks.push_back({static_cast<double>(V), false, false, {}, {}, DrawsTick(Settings, Out, V)});
    }
  }
  const bool WithMillis = Entry.Seconds < MillisBelow;
  long double Prev = NAN;
  for (long double K = 0; K <= Count && !Full(); ++K) {
    const long double V = Start + K * SubStep;
    if (V == Prev) break;
    Prev = V;
    const long double A = V / LongStep;
    const long double Nearest = std::trunc(A + (A < 0 ? -0.5L : 0.5L));
    if (std::fabs(A - Nearest) < 0.01L && Inside(V)) {
      // The zero tick may come out as -1e-17 s; it reads 00:00:00, not -00:00:00.
      const long double Shown = Nearest == 0 ? 0 : V;
      const bool Drawn = DrawsTick(Settings, Out, V);
      Out.Ticks.push_back(
          {static_cast<double>(V), true, true, Drawn ? FormatDuration(Shown, WithMillis) : std::string(), {}, Drawn});
    }
  }
  return true;
}
