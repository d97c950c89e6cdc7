// The linear and logarithmic walks of numeric axes and the number labels of their ticks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "numlib/calcticks.h"
#include "numlib/constants.h"
#include "scale/labels.h"
#include "scale/ticks.h"

namespace {

// Labels are cut to this many characters before the unit text is added.
constexpr size_t MaxLabelLength = 14;
// A tick closer to zero than this fraction of the span is labelled as exactly zero, so that the
// rounding error of First + K * Step never prints as "-2.7E-17".
constexpr long double ZeroFraction = 1e-14L;
// Above this span the zero tick reads "0.0" (or "0") rather than its exponent form.
constexpr long double ZeroTextSpan = 100000;
// With DecPlaces 0 only ticks this close to a whole number are labelled: within 1e-6, or, for large
// values, within 2^-53 of their magnitude. A tick carries the relative error of its step (the 1-2-5
// steps come from a logarithm, about 1e-17), which above 1e11 exceeds the absolute 1e-6; 2^-53 is ten
// times that error and still below the spacing of doubles, so no value that is not whole as a
// double passes.
constexpr long double WholeTolerance = 1e-6L;
constexpr long double WholeRelativeTolerance = 0x1p-53L;
// A walk goes on to the next value while it lies no more than this fraction of a step beyond RangeHigh.
constexpr long double ReachTolerance = 0.001L;
// The relative widening of a logarithmic range, so that decade ends carrying a rounding error
// still get their ticks.
constexpr long double LogWiden = 0.999999999L;

bool Full(const TScaleTicks& Out) { return Out.Ticks.size() >= MaxWalkTicks; }

// Appends the tick at Value; MakeLabel gives its text, and is called only for a labelled tick that
// is drawn.
template <typename TMakeLabel>
void AddTick(const TTickSettings& Settings, TScaleTicks& Out, long double Value, bool Long, bool Labelled,
             TMakeLabel MakeLabel) {
  TScaleTick& Tick = Out.Ticks.emplace_back();
  Tick.Value = static_cast<double>(Value);
  Tick.Long = Long;
  Tick.Labelled = Labelled;
  Tick.Drawn = DrawsTick(Settings, Out, Value);
  if (Labelled && Tick.Drawn) Tick.Label = MakeLabel();
}

std::string NoLabel() { return {}; }

std::string CutLabel(std::string Text) {
  if (Text.size() > MaxLabelLength) Text.resize(MaxLabelLength);
  return Text;
}

TLabelFinisher Finisher(const TTickSettings& Settings) {
  return TLabelFinisher(Settings.LabelType, Settings.UserTickText, Settings.ScaleInscript);
}

std::string LinearLabel(const TTickSettings& Settings, const TLabelFinisher& Finish, long double V, int Dp,
                        int LabelNumber) {
  // A user text takes the place of the number, which need not be made.
  if (Finish.UserText()) return Finish.Finish({}, LabelNumber);
  const long double Span = static_cast<long double>(Settings.RangeHigh) - Settings.RangeLow;
  std::string Text;
  if (std::fabs(V / Span) < ZeroFraction) {
    if (std::fabs(Span) <= ZeroTextSpan)
      Text = FormatTickNumber(0, Dp);
    else
      Text = Dp != 0 ? "0.0" : "0";
  } else {
    Text = FormatTickNumber(V, Dp);
  }
  Text = CutLabel(std::move(Text));
  const long double Tolerance = std::fmax(WholeTolerance, WholeRelativeTolerance * std::fabs(V));
  if (Settings.DecPlaces == 0 && std::fabs(V - std::nearbyint(V)) > Tolerance) Text.clear();
  return Finish.Finish(Text, LabelNumber);
}

// Room for the ticks a walk of about Count ticks will make, so that the list is not moved as it
// grows: no more than the walk's cap, and on a thinned drawing no more than two runs of a tick every
// other pixel over the axis, beside the recorded ones.
void ReserveTicks(const TTickSettings& Settings, TScaleTicks& Out, long double Count) {
  long double Room = std::fmin(Count + 4, static_cast<long double>(MaxWalkTicks));
  if (Settings.PixelOf) {
    const long double Pixels = std::fabs(static_cast<long double>(Settings.PixelOf(Settings.RangeHigh)) -
                                         Settings.PixelOf(Settings.RangeLow));
    Room = std::fmin(Room, RecordedTicks + Pixels + 8);
  }
  if (Room > 0) Out.Ticks.reserve(Out.Ticks.size() + static_cast<size_t>(Room));
}

constexpr uint64_t NoIndex = UINT64_MAX;

// The first index after K at which Stops holds, where Stops is false at K and, once true, true for
// every later index; NoIndex when no index below 2^63 stops. The search goes out from K + Hint in
// doubling strides and then halves the bracket, so a jump about as long as Hint (the last one: on an
// evenly spaced axis the next is as long) costs a few probes. Jumps of more than 2^20 indexes (a
// million ticks to a pixel, beyond any walk that is not thinned) are found to within a 2^-20th of
// their length: the tick drawn then lies in the same pixel as the first one there, a millionth of a
// pixel from it at most, and the search stays short on an axis of 1e16 ticks.
template <typename TStops>
uint64_t FirstStop(uint64_t K, uint64_t Hint, TStops Stops) {
  constexpr uint64_t Limit = uint64_t{1} << 63;
  const auto Plus = [&](uint64_t A, uint64_t B) { return B >= Limit - std::min(A, Limit) ? Limit : A + B; };
  const auto StopsAt = [&](uint64_t J) { return J >= Limit || Stops(J); };
  Hint = std::max<uint64_t>(Hint, 1);
  const uint64_t Unit = std::max<uint64_t>(Hint >> 20, 1);
  const uint64_t Guess = Plus(K, Hint);
  uint64_t Lo = K, Hi = Guess;  // Stops is false at Lo and true at Hi
  if (StopsAt(Guess)) {
    for (uint64_t D = Unit; Guess - K > D; D *= 2) {
      if (!StopsAt(Guess - D)) {
        Lo = Guess - D;
        break;
      }
      Hi = Guess - D;
    }
  } else {
    for (uint64_t D = Unit;; D *= 2) {
      Lo = Hi;
      Hi = Plus(Guess, D);
      if (StopsAt(Hi)) break;
    }
  }
  while (Hi - Lo > Unit) {
    const uint64_t Mid = Lo + (Hi - Lo) / 2;
    (StopsAt(Mid) ? Hi : Lo) = Mid;
  }
  return Hi >= Limit ? NoIndex : Hi;
}

// One run of ticks V = Start + K * Step, K = 0, 1, ...: values before RangeLow are skipped (when
// SkipBeforeLow), and the run ends once the next value lies more than a thousandth of a step beyond
// RangeHigh, when a step no longer moves the value, or when the tick list is full. Emit(V, K) adds
// the tick.
// A value counts as before RangeLow only when it lies more than that same thousandth of a step short
// of it. The 1-2-5 steps come from a logarithm and are a few units of the last place off, so the
// short tick under a long tick at RangeLow (-1 on -1..1, computed as -1 - 2e-16) would otherwise be
// lost, and with it the first entry of the tick list.
// On a thinned drawing (PixelOf), once the ticks a scale records are made, the run jumps over the
// ticks that would not be drawn: a step of one over 1e6 units would otherwise make 100,000 ticks (the
// cap, short of the axis's end) for the few hundred that a few hundred pixels can show.
template <typename TEmit>
void WalkRun(const TTickSettings& Settings, long double Start, long double Step, long double Dir,
             long double RangeLow, long double RangeHigh, bool SkipBeforeLow, TScaleTicks& Out, TEmit Emit) {
  const auto At = [&](uint64_t K) { return Start + static_cast<long double>(K) * Step; };
  const auto InRun = [&](long double V) { return Dir * (V - RangeHigh) <= Dir * ReachTolerance * Step; };
  // Whether the tick at index J is drawn or lies past the run's end: further on along a run that
  // moves one way, both stay so.
  const auto Stops = [&](uint64_t J) {
    const long double V = At(J);
    return !InRun(V) ||
           std::llabs(static_cast<long long>(Settings.PixelOf(static_cast<double>(V))) - Out.LastDrawnPixel) > 1;
  };
  uint64_t LastJump = 1, JumpBefore = 0;

  // Skipped values lie within one step before RangeLow, a few at most; the bound on the rounds only
  // matters when rounding makes a run stand still without Next == V.
  const uint64_t MaxRounds = MaxWalkTicks + 64;
  long double V = Start;
  uint64_t K = 0;
  for (uint64_t Round = 0; Round < MaxRounds && !Full(Out); ++Round) {
    const size_t Before = Out.Ticks.size();
    if (!SkipBeforeLow || Dir * (RangeLow - V) <= Dir * ReachTolerance * Step) Emit(V, K);
    // K's tick, drawn or not, lies within a pixel of the last drawn one: what follows it up to the
    // next drawn tick would not be drawn.
    const bool Emitted = Out.Ticks.size() > Before;
    uint64_t NextK = K + 1;
    if (Emitted && Settings.PixelOf && Out.Ticks.size() >= RecordedTicks) {
      // Along an axis that is not evenly spaced (a logarithmic one) the jumps grow or shrink
      // smoothly: the next is guessed from the last two.
      const long double Hint = JumpBefore == 0 ? LastJump
                                               : static_cast<long double>(LastJump) * LastJump / JumpBefore;
      NextK = FirstStop(K, static_cast<uint64_t>(std::fmin(Hint, 0x1p62L)), Stops);
      if (NextK == NoIndex) break;  // nothing an index can reach is drawn: a step of one from 1e300
      JumpBefore = LastJump;
      LastJump = NextK - K;
    }
    const long double Next = At(NextK);
    if (!InRun(Next)) break;
    if (Next == V) break;
    V = Next;
    K = NextK;
  }
}

}  // namespace

void LinearTickWalk(const TTickSettings& Settings, TScaleTicks& Out) {
  Out.Walk = TTickWalk::Linear;
  const long double RangeLow = Settings.RangeLow;
  const long double RangeHigh = Settings.RangeHigh;
  if (!std::isfinite(RangeLow) || !std::isfinite(RangeHigh)) return;
  const long double Dir = RangeLow < RangeHigh ? 1 : -1;

  long double First, Step;
  uint16_t NumSub;
  CalcTicks(Settings.MinTicks, First, Step, NumSub, RangeHigh, RangeLow);
  if (Dir * Step < 0) {
    // The fixed step of MinTicks 0 is +1 whatever the direction, and would walk a reversed range away
    // from RangeHigh for ever. Such a range gets the mirror image of the forward one: step -1, First
    // the first whole number at or below RangeLow.
    CalcTicks(Settings.MinTicks, First, Step, NumSub, -RangeHigh, -RangeLow);
    First = -First;
    Step = -Step;
  }
  if (!std::isfinite(Step) || !std::isfinite(First) || Step == 0 || NumSub == 0) return;
  const long double SubStep = Step / NumSub;
  ReserveTicks(Settings, Out, std::fabs((RangeHigh - RangeLow) / Step) * (Settings.ShortTicks ? NumSub + 1 : 1));

  if (Settings.ShortTicks)
    WalkRun(Settings, First - Step, SubStep, Dir, RangeLow, RangeHigh, true, Out,
            [&](long double V, uint64_t) { AddTick(Settings, Out, V, false, false, NoLabel); });

  const int Dp = AutoDecPlaces(Settings.DecPlaces, RangeHigh, RangeLow);
  const bool Labelled = Settings.LabelType != ftNoFigs;
  const TLabelFinisher Finish = Finisher(Settings);
  // Every labelled tick counts, drawn or not (the K-th long tick is label number K + 1): user texts
  // stay with their ticks on a thinned axis.
  WalkRun(Settings, First, Step, Dir, RangeLow, RangeHigh, false, Out, [&](long double V, uint64_t K) {
    const int N = static_cast<int>(std::min<uint64_t>(K + 1, INT32_MAX));
    AddTick(Settings, Out, V, true, Labelled, [&] { return LinearLabel(Settings, Finish, V, Dp, N); });
  });
}

void LogTickWalk(const TTickSettings& Settings, TScaleTicks& Out) {
  const long double RangeLow = Settings.RangeLow;
  const long double RangeHigh = Settings.RangeHigh;
  const long double D = std::log(RangeHigh / RangeLow) / cLn10;
  if (std::fabs(D) < 1) {
    LinearTickWalk(Settings, Out);
    return;
  }
  Out.Walk = TTickWalk::Logarithmic;
  // Without two positive finite ends there are no decades to walk (a zero end would never end).
  if (!(RangeLow > 0 && RangeHigh > 0) || !std::isfinite(RangeLow) || !std::isfinite(RangeHigh)) return;

  const long double Lo = std::fmin(RangeLow, RangeHigh);
  const long double Hi = std::fmax(RangeLow, RangeHigh);
  const bool Many = Settings.MinTicks > std::fabs(D) + 0.5L;
  const int Dp = AutoDecPlacesLog(Settings.DecPlaces, Lo, Hi);
  const bool Labelled = Settings.LabelType != ftNoFigs;
  int LabelNumber = 0;
  const TLabelFinisher Finish = Finisher(Settings);

  const auto Label = [&](int X, long double V, int N) {
    if (Finish.UserText()) return Finish.Finish({}, N);
    std::string Text;
    if (Dp == -3) {
      // Decade labels show the power of ten only.
      if (X == 1) Text = FormatTickNumber(std::nearbyint(std::log(V) / cLn10), 0);
    } else {
      Text = FormatTickNumber(V, Dp);
    }
    Text = CutLabel(std::move(Text));
    if (Settings.DecPlaces == -2 && Text.find('.') != std::string::npos &&
        Text.find_first_of("eE") == std::string::npos) {
      Text.erase(Text.find_last_not_of('0') + 1);
      if (Text.back() == '.') Text.pop_back();
    }
    return Finish.Finish(Text, N);
  };

  const long double Base = std::pow(10.0L, std::floor(std::log(Lo * LogWiden) / cLn10));
  long double M = 1;
  do {
    for (int X = 1; X <= 9 && !Full(Out); ++X) {
      const bool Decade = X == 1 || (Many && (X == 2 || X == 5));
      const bool Between = !Decade && Many && Settings.ShortTicks;
      if (!Decade && !Between) continue;
      const long double V = X * Base * M;
      if (!(Lo * LogWiden < V && V < Hi / LogWiden)) continue;
      if (Decade) {
        const int N = Labelled ? ++LabelNumber : 0;
        AddTick(Settings, Out, V, true, Labelled, [&] { return Label(X, V, N); });
      } else {
        AddTick(Settings, Out, V, false, false, NoLabel);
      }
    }
    M = M * 10;
  } while (!Full(Out) && Hi >= LogWiden * Base * M);
}
