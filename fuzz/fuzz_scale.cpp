// Feeds arbitrary scale settings to the tick walks as a drawing calls them (with the pixel places of
// an axis of some length, so that dense ticks are thinned): range ends, MinTicks, the kind of scale
// (linear, logarithmic, time, calendar, user texts, orientation), decimals, date format and texts,
// all from the input. Checks what every drawing must satisfy, and that no walk takes more than 10 ms
// of processor time: a slow input is a finding, like a crash.
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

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

// Processor time of one walk, in milliseconds; Ticks gets its ticks.
double WalkTime(const TTickSettings& Settings, TScaleTicks& Ticks) {
  const double Start = CpuMilliseconds();
  Ticks = ComputeTicks(Settings);
  return CpuMilliseconds() - Start;
}

// A walk of middling cost: a step of one over 0..2000, with labels, on 4096 pixels.
double ReferenceTime() {
  static const TTickSettings Reference = [] {
    TTickSettings S;
    S.RangeLow = 0;
    S.RangeHigh = 2000;
    S.MinTicks = 0;
    S.PixelOf = [](double V) { return static_cast<int>(V * 2.048); };
    return S;
  }();
  TScaleTicks Ticks;
  return WalkTime(Reference, Ticks);
}

// The reference walk's fastest time in the campaign so far.
double& FastestReference() {
  static double Fastest = 1e300;
  return Fastest;
}

// Whether Settings walk within the time limit, on the machine as fast as it was at its fastest in
// the campaign: three runs of the walk, each beside a run of the reference walk, so that both meet
// the same load (campaigns run beside builds), and the fastest of each counts.
bool WithinTimeLimit(const TTickSettings& Settings, TScaleTicks& Ticks) {
  double Walk = 1e300, Reference = 1e300;
  for (int Run = 0; Run < 3; ++Run) {
    Walk = std::fmin(Walk, WalkTime(Settings, Ticks));
    Reference = std::fmin(Reference, ReferenceTime());
  }
  FastestReference() = std::fmin(FastestReference(), Reference);
  return Walk <= cMaxMilliseconds * Reference / FastestReference();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int Run = 0; Run < 5; ++Run) FastestReference() = std::fmin(FastestReference(), ReferenceTime());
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

  // A run may pay for pages the allocator has not touched yet, or share its core with another
  // process, or with the kernel reclaiming memory for one: a slow input is measured again, and again
  // a little later, before it counts as slow.
  TScaleTicks Ticks;
  if (WalkTime(S, Ticks) > cMaxMilliseconds) {
    bool Within = false;
    for (int Try = 0; Try < 5 && !Within; ++Try) {
      if (Try > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      Within = WithinTimeLimit(S, Ticks);
    }
    Require(Within);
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
