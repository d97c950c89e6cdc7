#include <cmath>
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "scale/labels.h"
#include "scale/ticks.h"

namespace {

// Lengths of a tick interval D (in days) that pick the resolution. Vertical scales compare with
// the exact fractions of a day, horizontal ones with the rounded values they have always used.
constexpr long double BelowSecondVert = 1.1574074074074074e-07L;  // 0.01 s
constexpr long double HundredthsVert = 1.1574074074074073e-05L;   // 1 s
constexpr long double SecondsVert = 0.0006944444444444445L;       // 1 min
constexpr long double BelowSecondHoriz = 1.1574e-05L;
constexpr long double SecondsHoriz = 0.00069444L;
constexpr long double MinutesLimit = 0.041667L;
constexpr long double HoursLimit = 1;
constexpr long double DaysLimit = 30;
constexpr long double MonthsLimit = 366;

constexpr long double LowestValue = -693593;   // 0001-01-01
constexpr long double HighestValue = 3000000;
// Nothing is generated from 10000-01-01 on: no date exists there to label.
constexpr long double EndOfCalendar = MaxDayNumber + 1.0L;
// How far past RangeHigh a tick may still lie.
constexpr long double EndTolerance = 1e-8L;

struct TStepEntry {
  int Step;
  int Short;
};
constexpr TStepEntry HourSteps[6] = {{1, 1}, {2, 1}, {3, 1}, {6, 2}, {8, 2}, {12, 3}};
constexpr TStepEntry MinuteSteps[6] = {{1, 1}, {2, 1}, {5, 1}, {10, 2}, {20, 5}, {30, 10}};
constexpr TStepEntry HundredthSteps[6] = {{1, 1}, {2, 1}, {5, 1}, {10, 5}, {20, 10}, {50, 10}};
constexpr int DaySteps[6] = {1, 2, 3, 7, 14, 28};
constexpr int MonthSteps[5] = {1, 2, 3, 4, 6};

enum class TResolution { Hundredths, Seconds, Minutes, Hours, Days, Months, Years };

// The separators go into the patterns as these markers and are put in after formatting, so any
// character (even a double quote or a token letter) can separate.
constexpr char TimeSepMark = '\x01';
constexpr char DateSepMark = '\x02';

std::string Format(const std::string& Pattern, long double V, const TDateFormatSettings& Fmt) {
  std::string Text = FormatCalendar(Pattern, V);
  for (char& C : Text) {
    if (C == TimeSepMark)
      C = Fmt.TimeSeparator;
    else if (C == DateSepMark)
      C = Fmt.DateSeparator;
  }
  return Text;
}

std::string MonthPart(const TDateFormatSettings& Fmt) { return Fmt.MonthName ? "mmm" : "mm"; }

std::string YearPart(const TDateFormatSettings& Fmt) {
  switch (Fmt.YearLength) {
    case ylYY: return "yy";
    case ylYYYY: return "yyyy";
    default: return "";
  }
}

// Date line beside a time of day: without a year, the year part and its separator go.
std::string DateLinePattern(const TDateFormatSettings& Fmt) {
  const std::string M = MonthPart(Fmt), Y = YearPart(Fmt), S(1, DateSepMark);
  switch (Fmt.DateOrder) {
    case doMMDDYY: return Y.empty() ? M + S + "dd" : M + S + "dd" + S + Y;
    case doYYMMDD: return Y.empty() ? M + S + "dd" : Y + S + M + S + "dd";
    default: return Y.empty() ? "dd" + S + M : "dd" + S + M + S + Y;
  }
}

// Day labels keep both separators, also without a year.
std::string DayPattern(const TDateFormatSettings& Fmt) {
  const std::string M = MonthPart(Fmt), Y = YearPart(Fmt), S(1, DateSepMark);
  switch (Fmt.DateOrder) {
    case doMMDDYY: return M + S + "dd" + S + Y;
    case doYYMMDD: return Y + S + M + S + "dd";
    default: return "dd" + S + M + S + Y;
  }
}

std::string MonthPattern(const TDateFormatSettings& Fmt) {
  const std::string M = MonthPart(Fmt), Y = YearPart(Fmt), S(1, DateSepMark);
  return Fmt.DateOrder == doYYMMDD ? Y + S + M : M + S + Y;
}

std::string TimePattern(TResolution Res, TTimeFormat Style) {
  const std::string T(1, TimeSepMark);
  switch (Style) {
    case tfHHhMM:
      switch (Res) {
        case TResolution::Hours: return "h\"h\"";
        case TResolution::Minutes: return "h\"h\"nn";
        case TResolution::Seconds: return "h\"h\"nn" + T + "ss";
        default: return "h\"h\"nn" + T + "ss\".\"zz";
      }
    case tfAMPM:
      switch (Res) {
        case TResolution::Hours: return "ham/pm";
        case TResolution::Minutes: return "h" + T + "nnam/pm";
        case TResolution::Seconds: return "h" + T + "nn\".\"ssam/pm";
        default: return "h" + T + "nn\".\"ss\".\"zzam/pm";
      }
    default:
      switch (Res) {
        case TResolution::Hours:
        case TResolution::Minutes: return "hh" + T + "nn";
        case TResolution::Seconds: return "hh" + T + "nn" + T + "ss";
        default: return "hh" + T + "nn" + T + "ss\".\"zz";
      }
  }
}

long double FloorMod(long double A, long double B) { return A - B * std::floor(A / B); }

int32_t FirstOfJanuary(int Year) {
  int32_t Day = 0;
  EncodeDate(Year, 1, 1, Day);
  return Day;
}

class TCalendarWalk {
public:
  TCalendarWalk(const TTickSettings& Settings, TScaleTicks& Result)
      : S(Settings), Fmt(Settings.DateFormat), Out(Result), Low(Settings.RangeLow), High(Settings.RangeHigh),
        MinTicks(Settings.MinTicks < 1 ? 1 : Settings.MinTicks), D((High - Low) / MinTicks) {}

  void Run();

private:
  bool Full() const { return Out.Ticks.size() >= MaxWalkTicks; }
  bool PastEnd(long double V) const { return V - High >= EndTolerance || V >= EndOfCalendar; }
  // Appends the tick at V; MakeLabel(Label, DateLine) fills in the texts of a long tick that is
  // drawn, and is called for no other.
  template <typename TMakeLabel>
  void Add(long double V, bool Long, TMakeLabel MakeLabel) {
    TScaleTick& Tick = Out.Ticks.emplace_back();
    Tick.Value = static_cast<double>(V);
    Tick.Long = Tick.Labelled = Long;
    Tick.Drawn = DrawsTick(S, Out, V);
    if (Long && Tick.Drawn) MakeLabel(Tick.Label, Tick.DateLine);
  }
  void Message(bool Invalid);
  void TimeOfDay(TResolution Res);
  void Days();
  void Months();
  void Years();

  const TTickSettings& S;
  const TDateFormatSettings& Fmt;
  TScaleTicks& Out;
  const long double Low, High;
  const int MinTicks;
  const long double D;
};

void TCalendarWalk::Message(bool Invalid) {
  if (IsVertical(S.ScaleType))
    Out.Message = Invalid ? std::vector<std::string>{"invalid", "DateTime", "scale"}
                          : std::vector<std::string>{"DateTime", "range is", "below 1", "second"};
  else
    Out.Message = {Invalid ? "invalid DateTime scale" : "DateTime range is below 1 second"};
}

void TCalendarWalk::Run() {
  Out.Walk = TTickWalk::Calendar;
  // Written so that NaN ends fail it too.
  if (!(High >= Low && Low >= LowestValue && High <= HighestValue)) return Message(true);
  const bool Vertical = IsVertical(S.ScaleType);
  if (Vertical ? D <= BelowSecondVert : D <= BelowSecondHoriz) return Message(false);
  if (Vertical && D <= HundredthsVert)
    TimeOfDay(TResolution::Hundredths);
  else if (D <= (Vertical ? SecondsVert : SecondsHoriz))
    TimeOfDay(TResolution::Seconds);
  else if (D <= MinutesLimit)
    TimeOfDay(TResolution::Minutes);
  else if (D <= HoursLimit)
    TimeOfDay(TResolution::Hours);
  else if (D <= DaysLimit)
    Days();
  else if (D <= MonthsLimit)
    Months();
  else
    Years();
}

void TCalendarWalk::TimeOfDay(TResolution Res) {
  long double U = 0;
  const TStepEntry* Table = MinuteSteps;
  switch (Res) {
    case TResolution::Hours: U = 24; Table = HourSteps; break;
    case TResolution::Minutes: U = 1440; break;
    case TResolution::Seconds: U = 86400; break;
    default: U = 8640000; Table = HundredthSteps; break;
  }
  int Idx = 0;
  for (int I = 1; I < 6; ++I)
    if (Table[I].Step <= D * U) Idx = I;
  const long double Step = Table[Idx].Step;

  // The first instant at or after RangeLow whose units since midnight are a multiple of the step.
  const long double Day = std::floor(Low);
  // Measured from the day's midnight also before day 0, where a whole RangeLow then starts the
  // walk itself instead of the next midnight.
  const long double F = Low - Day;
  long double E = std::ceil(F * U);
  if (E != 0) E = FloorMod(Step - FloorMod(E, Step), Step);
  long double First = Day + std::ceil(F * U + E) / U;
  const long double LongStep = Step / U;
  const long double ShortStep = Table[Idx].Short / U;
  if (S.ShortTicks)
    for (int Back = 0; Back <= Table[Idx].Step && First > Low; ++Back) First -= ShortStep;
  const long double Stride = S.ShortTicks ? ShortStep : LongStep;

  const std::string TimeFmt = TimePattern(Res, Fmt.TimeFormat);
  const std::string DateFmt = DateLinePattern(Fmt);
  bool AnyDateLine = false;
  std::string LastDay;
  long double Prev = NAN;
  for (long double N = 0; !Full(); ++N) {
    const long double V = First + N * Stride;
    if (PastEnd(V) || V == Prev) break;
    Prev = V;
    if (V < Low) continue;
    const long double Q = V / LongStep;
    const bool Long = !S.ShortTicks || std::fabs(Q - std::nearbyint(Q)) <= 0.1L;
    // Only drawn ticks count for the date lines: the last date line is the last one drawn.
    Add(V, Long, [&](std::string& Label, std::string& DateLine) {
      bool WithDate = false;
      switch (Fmt.DateForTime) {
        case dtOnePerChart: WithDate = !AnyDateLine; break;
        case dtOnePerDay: WithDate = FormatCalendar("dd", V) != LastDay; break;
        case dtAllTicks: WithDate = true; break;
        default: break;
      }
      if (WithDate) {
        DateLine = Format(DateFmt, V, Fmt);
        LastDay = FormatCalendar("dd", V);
        AnyDateLine = true;
      }
      Label = Format(TimeFmt, V, Fmt);
    });
  }
}

void TCalendarWalk::Days() {
  int Step = 1;
  for (int Candidate : DaySteps)
    if (Candidate <= D) Step = Candidate;
  const int Short = Step <= 7 ? 1 : 7;
  TDateParts Start;
  DecodeDate(Low, Start);
  // The step grid restarts every 1 January.
  const long double Jan1 = FirstOfJanuary(Start.Year);
  const long double First = Jan1 + Step * std::floor(std::trunc(Low - Jan1) / Step);
  const long double Stride = S.ShortTicks ? Short : Step;
  const long double FirstPhase = FloorMod(std::nearbyint(First), Step);
  const std::string Pattern = DayPattern(Fmt);
  for (long double N = 0; !Full(); ++N) {
    const long double V = First + N * Stride;
    if (PastEnd(V)) break;
    if (V < Low) continue;
    // A floor modulo keeps the phase across day 0, where a truncating one would change sign.
    const bool Long = !S.ShortTicks || FloorMod(std::nearbyint(V), Step) == FirstPhase;
    Add(V, Long, [&](std::string& Label, std::string&) { Label = Format(Pattern, V, Fmt); });
  }
}

void TCalendarWalk::Months() {
  const long double P = (High - Low) / 30.4375L / MinTicks;
  int Step = 1;
  for (int Candidate : MonthSteps)
    if (Candidate <= P) Step = Candidate;
  TDateParts Start;
  DecodeDate(Low, Start);
  int Year = Start.Year, Month = Start.Month;
  auto Advance = [&](int Months) {
    Month += Months;
    while (Month > 12) {
      Month -= 12;
      ++Year;
    }
  };
  // Without short ticks only the months of the step grid (1, 1 + step, ...) are visited. A start
  // month already on the grid stays, so a range beginning on its first day keeps that tick.
  if (Step > 1 && !S.ShortTicks)
    while (Month % Step != 1) Advance(1);
  const std::string Pattern = MonthPattern(Fmt);
  const int Stride = S.ShortTicks ? 1 : Step;
  while (!Full() && Year <= 9999) {
    int32_t Day = 0;
    EncodeDate(Year, Month, 1, Day);
    const long double V = Day;
    if (PastEnd(V)) break;
    if (V >= Low) {
      const bool Long = Step == 1 || Month % Step == 1;
      Add(V, Long, [&](std::string& Label, std::string&) { Label = Format(Pattern, V, Fmt); });
    }
    Advance(Stride);
  }
}

void TCalendarWalk::Years() {
  const long double YearsPerTick = std::fmax(D / 365.25L, 1.0L);
  const long double L = std::log10(YearsPerTick);
  const long double Mantissa = std::pow(10.0L, L - std::trunc(L));
  // 200 years per interval gives a mantissa of 1.9999999999999999999 in binary: exactly 2 or 5
  // times a power of ten must count as such, so the comparison allows for that last bit.
  const long double Tolerance = 1 - 1e-15L;
  const int F = Mantissa >= 5 * Tolerance ? 5 : Mantissa >= 2 * Tolerance ? 2 : 1;
  const long double YearStepF = std::nearbyint(std::trunc(std::pow(10.0L, std::trunc(L))) * F);
  // At most 10^4 years are ever in range; anything above is one tick at most either way.
  const int YearStep = static_cast<int>(std::fmin(YearStepF, 100000.0L));
  int TickStep = YearStep;
  if (S.ShortTicks && YearStep > 1)
    TickStep = static_cast<int>(std::nearbyint(YearStep / (F == 5 ? 5.0L : 2.0L)));

  TDateParts Start;
  DecodeDate(Low, Start);
  int Year = (Start.Year + TickStep - 1) / TickStep * TickStep;
  if (Year == Start.Year && Low > FirstOfJanuary(Start.Year)) Year += TickStep;
  for (; Year <= 9999 && !Full(); Year += TickStep) {
    const long double V = FirstOfJanuary(Year);
    if (PastEnd(V)) break;
    const bool Long = !S.ShortTicks || Year % YearStep == 0;
    Add(V, Long, [&](std::string& Label, std::string&) {
      if (Fmt.YearLength == ylYY)
        Label = FormatCalendar("yy", V);
      else if (Fmt.YearLength == ylYYYY)
        Label = std::to_string(Year);
    });
  }
}

}  // namespace

void CalendarTickWalk(const TTickSettings& Settings, TScaleTicks& Out) {
  TCalendarWalk(Settings, Out).Run();
}
