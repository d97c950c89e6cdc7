// Feeds arbitrary scale settings to the tick walks as a drawing calls them (with the pixel places of
// an axis of some length, so that dense ticks are thinned): range ends, MinTicks, the kind of scale
// (linear, logarithmic, time, calendar, user texts, orientation), decimals, date format and texts,
// all from the input. Checks what every drawing must satisfy, and that no walk takes more than 10 ms
// of processor time: a slow input is a finding, like a crash.
#include <time.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "scale/ticks.h"

namespace {

constexpr double cMaxMilliseconds = 10;

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

// The input read from its start; past its end every value is zero.
class TInput {
public:
  TInput(const uint8_t* Data, size_t Size) : fData(Data), fSize(Size) {}
  template <typename T>
  T Get() {
    T Value{};
    const size_t N = fSize - fAt < sizeof(T) ? fSize - fAt : sizeof(T);
    std::memcpy(&Value, fData + fAt, N);
    fAt += N;
    return Value;
  }
  // A range end: either any double at all, or a decimal of a few digits times a power of ten, which
  // is what axes usually show.
  double RangeEnd() {
    const auto Kind = Get<uint8_t>();
    if (Kind & 1) return Get<double>();
    return Get<int16_t>() * std::pow(10.0, static_cast<int8_t>(Get<uint8_t>()) % 24);
  }
  std::string Rest() { return std::string(reinterpret_cast<const char*>(fData + fAt), fSize - fAt); }

private:
  const uint8_t* fData;
  size_t fSize, fAt = 0;
};

double CpuMilliseconds() {
  timespec T{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

// An axis of Length pixels over the range, as a scale maps it.
struct TAxis {
  double PixPerUnit = 0, PixOffset = 0;
  bool Logarithmic = false;
  int operator()(double Value) const {
    long double P = Logarithmic ? (Value > 0 ? std::log(static_cast<long double>(Value)) : 0) : Value;
    P = P * PixPerUnit + PixOffset;
    if (std::isnan(P)) return 0;
    return static_cast<int>(std::rint(std::fmax(-2147483647.0L, std::fmin(2147483647.0L, P))));
  }
};

// The fastest of three runs of a walk, in milliseconds of processor time; Ticks gets its ticks.
double FastestOfThree(const TTickSettings& Settings, TScaleTicks& Ticks) {
  double Fastest = 1e300;
  for (int Run = 0; Run < 3; ++Run) {
    const double Start = CpuMilliseconds();
    Ticks = ComputeTicks(Settings);
    Fastest = std::fmin(Fastest, CpuMilliseconds() - Start);
  }
  return Fastest;
}

// A walk of middling cost (a step of one over 0..2000 with labels on 4096 pixels), and how much
// slower it runs now than at its fastest so far (which the first measurement, at the start of the
// campaign, sets).
double ReferenceTime() {
  TTickSettings S;
  S.RangeLow = 0;
  S.RangeHigh = 2000;
  S.MinTicks = 0;
  S.PixelOf = [](double V) { return static_cast<int>(V * 2.048); };
  TScaleTicks Ticks;
  return FastestOfThree(S, Ticks);
}

double Slowdown() {
  static double Fastest = 1e300;
  const double Now = ReferenceTime();
  Fastest = std::fmin(Fastest, Now);
  return Now / Fastest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Slowdown();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TInput In(Data, Size);
  TTickSettings S;
  S.RangeLow = In.RangeEnd();
  S.RangeHigh = In.RangeEnd();
  const auto Flags = In.Get<uint8_t>();
  S.MinTicks = In.Get<int32_t>();
  S.Logarithmic = Flags & 2;
  S.ShortTicks = Flags & 4;
  S.LabelType = static_cast<TFigType>(In.Get<uint8_t>() % 5);
  S.ScaleType = static_cast<TScaleType>(In.Get<uint8_t>() % 4);
  S.DecPlaces = In.Get<int8_t>();
  const auto Format = In.Get<uint8_t>();
  S.DateFormat.TimeFormat = static_cast<TTimeFormat>(Format % 3);
  S.DateFormat.YearLength = static_cast<TYearLength>(Format / 3 % 3);
  S.DateFormat.DateOrder = static_cast<TDateOrder>(Format / 9 % 3);
  S.DateFormat.DateForTime = static_cast<TDateForTime>(Format / 27 % 4);
  S.DateFormat.MonthName = Format & 128;
  S.DateFormat.DateSeparator = In.Get<char>();
  S.DateFormat.TimeSeparator = In.Get<char>();

  TAxis Axis;
  Axis.Logarithmic = S.Logarithmic && S.LabelType != ftDateTime;
  const double Length = In.Get<uint16_t>() % 4096 + 1;
  const long double Span = Axis.Logarithmic ? std::log(static_cast<long double>(S.RangeHigh)) -
                                                  std::log(static_cast<long double>(S.RangeLow))
                                            : static_cast<long double>(S.RangeHigh) - S.RangeLow;
  Axis.PixPerUnit = static_cast<double>(Length / Span);
  Axis.PixOffset = static_cast<double>(
      -(Axis.Logarithmic ? std::log(static_cast<long double>(S.RangeLow)) : S.RangeLow) * Axis.PixPerUnit);
  S.PixelOf = Axis;

  const std::string Texts = In.Rest();
  const size_t Split = Texts.find('\0');
  S.UserTickText = Texts.substr(0, Split);
  if (Split != std::string::npos) S.ScaleInscript = Texts.substr(Split + 1);

  const double Start = CpuMilliseconds();
  TScaleTicks Ticks = ComputeTicks(S);
  // A run may pay for pages the allocator has not touched yet, or share its core with another
  // process (campaigns run beside builds). The limit holds for the machine as it was when the
  // campaign began: a slow input is measured again, three times, beside the reference walk.
  if (CpuMilliseconds() - Start > cMaxMilliseconds) {
    const double Slower = Slowdown();
    Require(FastestOfThree(S, Ticks) <= cMaxMilliseconds * Slower);
  }

  Require(Ticks.Ticks.size() <= MaxWalkTicks);
  Require(Ticks.Message.empty() || Ticks.Ticks.empty());
  bool AnyDrawn = false;
  int64_t Last = 0;
  for (const TScaleTick& Tick : Ticks.Ticks) {
    Require(Tick.Labelled || (Tick.Label.empty() && Tick.DateLine.empty()));
    if (!Tick.Drawn) {
      Require(Tick.Label.empty() && Tick.DateLine.empty());
      continue;
    }
    const int64_t Pixel = Axis(Tick.Value);
    Require(!AnyDrawn || Pixel - Last > 1 || Last - Pixel > 1);
    AnyDrawn = true;
    Last = Pixel;
  }
  return 0;
}
