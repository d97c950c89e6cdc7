#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "scale/dtlabel.h"
#include "scale/labels.h"
#include "scale/ticks.h"

namespace {

// 2001-03-17, a Saturday.
constexpr double cMar17 = 36967;
constexpr double cJan1st2001 = 36892;

TTickSettings Calendar(double Low, double High, int MinTicks = 3, TScaleType Type = sctXB) {
  TTickSettings S;
  S.RangeLow = Low;
  S.RangeHigh = High;
  S.MinTicks = MinTicks;
  S.LabelType = ftDateTime;
  S.ScaleType = Type;
  return S;
}

TTickSettings Time(double Low, double High, int MinTicks = 3) {
  TTickSettings S = Calendar(Low, High, MinTicks);
  S.LabelType = ftTime;
  return S;
}

TScaleTicks CalendarTicks(const TTickSettings& S) {
  TScaleTicks Out;
  CalendarTickWalk(S, Out);
  EXPECT_EQ(Out.Walk, TTickWalk::Calendar);
  return Out;
}

std::vector<std::string> Labels(const TScaleTicks& T) {
  std::vector<std::string> L;
  for (const auto& Tick : T.Ticks)
    if (Tick.Labelled) L.push_back(Tick.Label);
  return L;
}

std::vector<std::string> DateLines(const TScaleTicks& T) {
  std::vector<std::string> L;
  for (const auto& Tick : T.Ticks)
    if (Tick.Long) L.push_back(Tick.DateLine);
  return L;
}

using TStrings = std::vector<std::string>;

// ---------------------------------------------------------------- durations and calendar text

TEST(FormatDuration, Texts) {
  struct TCase {
    long double Seconds;
    bool Millis;
    const char* Text;
  };
  const TCase Cases[] = {
      {3725, false, " 01:02:05"},
      {-0.25L, true, "-00:00:00.250"},
      {0, false, " 00:00:00"},
      {-3725.9L, false, "-01:02:05"},        // fields truncate
      {360000, false, " 100:00:00"},          // hours are not limited to two digits
      {0.9996L, true, " 00:00:01.000"},       // a millisecond part rounded up to 1000 carries
      {3599.9999L, true, " 01:00:00.000"},
      {0.0125L, true, " 00:00:00.012"},       // halves go to the even neighbour
      {7.5L, false, " 00:00:07"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FormatDuration(C.Seconds, C.Millis), C.Text) << static_cast<double>(C.Seconds);
  EXPECT_EQ(FormatDuration(NAN, false).size(), 9u);
  EXPECT_EQ(FormatDuration(-INFINITY, true)[0], '-');
  EXPECT_EQ(FormatDuration(1e300L, false).substr(0, 2), " 2");
}

TEST(FormatCalendar, Tokens) {
  const long double T080530 = cMar17 + (8 * 3600 + 5 * 60 + 30.25L) / 86400;
  struct TCase {
    const char* Pattern;
    long double Value;
    const char* Text;
  };
  const TCase Cases[] = {
      {"yyyy-mm-dd hh:nn:ss", T080530, "2001-03-17 08:05:30"},
      {"dd mmm yy", T080530, "17 Mar 01"},
      {"h.zz", T080530, "8.250"},
      {"zz", cMar17 + 0.005L / 86400, "05"},          // at least two digits
      {"zz", cMar17 + 0.999L / 86400, "999"},
      {"ham/pm", cMar17, "12am"},
      {"ham/pm", cMar17 + 0.5L, "12pm"},
      {"hh:nnam/pm", cMar17 + 13.5L / 24, "01:30pm"},
      {"am/pm h", cMar17 + 23.0L / 24, "pm 11"},      // the switch applies wherever it stands
      {"\"dd h\"dd", cMar17, "dd h17"},               // quoted text is literal
      {"dd\"mm", cMar17, "17mm"},                     // an open quote runs to the end
      {"hh:nn:ss.zz", 1.0L / 3, "08:00:00.00"},       // not 07:59:59.999
      {"yyyy-mm-dd hh:nn", -0.25L, "1899-12-29 18:00"},
      {"yyyy-mm-dd hh:nn", -1.5L, "1899-12-28 12:00"},
      {"yyyy-mm-dd hh:nn", -5e-9L, "1899-12-30 00:00"},  // counts as 0
      {"yyyy-mm-dd hh:nn:ss", -1 - 5e-9L, "1899-12-29 00:00:00"},
      {"yyyy-mm-dd", 1.0L - 1e-10L, "1899-12-31"},     // rounding up to midnight carries the day
      {"yyyy-mm-dd", -693593, "0001-01-01"},
      {"yy", -693593, "01"},
      {"yyyy-mm-dd", 1e300L, "9999-12-31"},           // outside the calendar: its nearer end
      {"yyyy-mm-dd", -1e300L, "0001-01-01"},
      {"x/y m", cMar17, "x/y m"},                     // lone letters are no tokens
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FormatCalendar(C.Pattern, C.Value), C.Text) << C.Pattern << " " << static_cast<double>(C.Value);
  EXPECT_FALSE(FormatCalendar("yyyy-mm-dd hh:nn", NAN).empty());
  EXPECT_FALSE(FormatCalendar("yyyy", INFINITY).empty());
}

// ---------------------------------------------------------------- TDTLabel

TEST(DTLabel, SettersNotifyByTheirRules) {
  TDTLabel L;
  EXPECT_EQ(L.Settings(), TDateFormatSettings{});
  int Fired = 0;
  TObject* Sender = nullptr;
  L.OnChange = [&](TObject* S) {
    ++Fired;
    Sender = S;
  };
  // Style and order notify also when unchanged; the rest only on a change.
  L.SetTimeFormat(L.TimeFormat());
  L.SetDateOrder(L.DateOrder());
  EXPECT_EQ(Fired, 2);
  EXPECT_EQ(Sender, &L);
  L.SetDateSeparator('-');
  L.SetTimeSeparator(':');
  L.SetYearLength(ylYYYY);
  L.SetMonthName(true);
  L.SetDateForTime(dtOnePerDay);
  EXPECT_EQ(Fired, 2);
  L.SetDateSeparator('/');
  L.SetTimeSeparator('.');
  L.SetYearLength(ylYY);
  L.SetMonthName(false);
  L.SetDateForTime(dtAllTicks);
  EXPECT_EQ(Fired, 7);
  L.SetYearLength(static_cast<TYearLength>(9));  // not a member: ignored
  EXPECT_EQ(L.YearLength(), ylYY);

  TDTLabel Copy;
  int CopyFired = 0;
  Copy.OnChange = [&](TObject*) { ++CopyFired; };
  Copy.Assign(L);
  EXPECT_EQ(CopyFired, 1);
  EXPECT_EQ(Copy.Settings(), L.Settings());
  Copy.Assign(L);  // unchanged, still once
  EXPECT_EQ(CopyFired, 2);
}

// ---------------------------------------------------------------- time scale

TEST(TimeTicks, HourAxisShortTicksFirstThenLabelledLongOnes) {
  TScaleTicks Out;
  ASSERT_TRUE(TimeTickWalk(Time(0, 3600), Out));
  EXPECT_EQ(Out.Walk, TTickWalk::Time);
  ASSERT_EQ(Out.Ticks.size(), 19u + 4u);  // step 1200 s in 6 parts, ends included
  for (size_t I = 0; I < 19; ++I) {
    EXPECT_FALSE(Out.Ticks[I].Long);
    EXPECT_DOUBLE_EQ(Out.Ticks[I].Value, 200.0 * I);
  }
  EXPECT_EQ(Labels(Out), (TStrings{" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}));
  EXPECT_TRUE(Out.Ticks.back().Long);

  TTickSettings NoShort = Time(0, 3600);
  NoShort.ShortTicks = false;
  TScaleTicks Longs;
  ASSERT_TRUE(TimeTickWalk(NoShort, Longs));
  EXPECT_EQ(Longs.Ticks.size(), 4u);
}

TEST(TimeTicks, LabelTable) {
  struct TCase {
    double Low, High;
    TStrings Labels;
  };
  const TCase Cases[] = {
      // 2 ms steps below one second carry milliseconds.
      {0, 0.01, {" 00:00:00.000", " 00:00:00.002", " 00:00:00.004", " 00:00:00.006", " 00:00:00.008",
                 " 00:00:00.010"}},
      // A reversed axis keeps both of its ends.
      {3600, 0, {" 01:00:00", " 00:40:00", " 00:20:00", " 00:00:00"}},
      // The zero tick of a range around 0 carries no minus sign.
      {-0.01, 0.01, {"-00:00:00.010", "-00:00:00.005", " 00:00:00.000", " 00:00:00.005", " 00:00:00.010"}},
      // Start almost a long step below RangeLow: the walk still reaches 01:20:00.
      {1199.9, 4999.8, {" 00:20:00", " 00:40:00", " 01:00:00", " 01:20:00"}},
      // Sub-second multiples land just below whole seconds on the negative side.
      {-1.2, 0.4, {"-00:00:01.200", "-00:00:01.000", "-00:00:00.800", "-00:00:00.600", "-00:00:00.400",
                   "-00:00:00.200", " 00:00:00.000", " 00:00:00.200", " 00:00:00.400"}},
  };
  for (const auto& C : Cases) {
    TTickSettings S = Time(C.Low, C.High);
    if (C.Low == -1.2) S.MinTicks = 7;
    TScaleTicks Out;
    ASSERT_TRUE(TimeTickWalk(S, Out)) << C.Low;
    EXPECT_EQ(Labels(Out), C.Labels) << C.Low << ".." << C.High;
  }
}

TEST(TimeTicks, ShortTicksBelowZeroAreNotLost) {
  TScaleTicks Out;
  ASSERT_TRUE(TimeTickWalk(Time(-1100, 2500), Out));
  ASSERT_FALSE(Out.Ticks.empty());
  EXPECT_DOUBLE_EQ(Out.Ticks.front().Value, -1000);  // first short tick, 200 s grid
  EXPECT_FALSE(Out.Ticks.front().Long);
}

TEST(TimeTicks, DeclinesOutsideOneMillisecondToOneDay) {
  const TTickSettings Cases[] = {
      Time(0, 3 * 86400.0),  Time(0, 0.0029), Time(5, 5),         Time(0, 100, 0),
      Time(NAN, 10),         Time(0, INFINITY), Time(-1e300, 1e300), Time(1e300, 1e300 * (1 + 1e-15)),
      Time(0, 100, -3)};
  for (const auto& S : Cases) {
    TScaleTicks Out;
    Out.Walk = TTickWalk::Linear;
    EXPECT_FALSE(TimeTickWalk(S, Out)) << S.RangeLow << ".." << S.RangeHigh;
    EXPECT_TRUE(Out.Ticks.empty());
    EXPECT_EQ(Out.Walk, TTickWalk::Linear);
  }
  TScaleTicks Out;
  EXPECT_TRUE(TimeTickWalk(Time(0, 0.003), Out));  // exactly 1 ms per interval
}

// Far from zero a relative 1e-9 is millions of seconds: the walk must still start at the range and
// take only the ticks within it (a thousandth of a step's slack at most).
TEST(TimeTicks, FarFromZeroOnlyTheRangesTicks) {
  for (const auto& [Low, High] : {std::pair{1.0843961455708156e16, 1.0843961455707782e16},
                                  std::pair{-1e15, -1e15 + 3600}, std::pair{1e12, 1e12 + 60}}) {
    TScaleTicks Out;
    ASSERT_TRUE(TimeTickWalk(Time(Low, High), Out)) << Low;
    ASSERT_FALSE(Out.Ticks.empty()) << Low;
    EXPECT_LE(Out.Ticks.size(), 60u) << Low;
    for (const TScaleTick& Tick : Out.Ticks)
      EXPECT_TRUE(Tick.Value >= std::min(Low, High) && Tick.Value <= std::max(Low, High)) << Low << " " << Tick.Value;
  }
}

TEST(TimeTicks, HugeTickCountsStopAtTheCap) {
  TScaleTicks Out;
  ASSERT_TRUE(TimeTickWalk(Time(0, 1e9, 1000000000), Out));
  EXPECT_EQ(Out.Ticks.size(), MaxWalkTicks);
}

// ---------------------------------------------------------------- calendar scale: messages

TEST(CalendarTicks, MessagesInsteadOfTicks) {
  const TStrings InvalidV{"invalid", "DateTime", "scale"};
  const TStrings InvalidH{"invalid DateTime scale"};
  const TStrings BelowV{"DateTime", "range is", "below 1", "second"};
  const TStrings BelowH{"DateTime range is below 1 second"};
  struct TCase {
    double Low, High;
    TStrings Vertical, Horizontal;
  };
  const double Day = cMar17;
  const TCase Cases[] = {
      {Day + 1, Day, InvalidV, InvalidH},
      {NAN, Day, InvalidV, InvalidH},
      {Day, NAN, InvalidV, InvalidH},
      {-693593.5, 0, InvalidV, InvalidH},
      {0, 3000000.5, InvalidV, InvalidH},
      {-INFINITY, INFINITY, InvalidV, InvalidH},
      {Day, Day, BelowV, BelowH},
      {Day, Day + 3 * 1.15e-7, BelowV, BelowH},  // under 0.01 s per interval
      {Day, Day + 3 * 1e-5, {}, BelowH},          // vertical: hundredths
  };
  for (const auto& C : Cases)
    for (TScaleType Type : {sctYL, sctXT}) {
      const TScaleTicks Out = CalendarTicks(Calendar(C.Low, C.High, 3, Type));
      const TStrings& Want = IsVertical(Type) ? C.Vertical : C.Horizontal;
      EXPECT_EQ(Out.Message, Want) << C.Low << ".." << C.High << " type " << int(Type);
      EXPECT_EQ(Out.Ticks.empty(), !Want.empty());
    }
  // The ends of the calendar themselves are valid.
  EXPECT_TRUE(CalendarTicks(Calendar(-693593, 3000000)).Message.empty());
}

// ---------------------------------------------------------------- time-of-day resolutions

TEST(CalendarTicks, OneDayInEightHourStepsWithAmPm) {
  TTickSettings S = Calendar(cMar17, cMar17 + 1);
  S.DateFormat.TimeFormat = tfAMPM;
  const TScaleTicks Out = CalendarTicks(S);
  ASSERT_EQ(Out.Ticks.size(), 13u);  // every 2 hours, both ends
  EXPECT_EQ(Labels(Out), (TStrings{"12am", "8am", "4pm", "12am"}));
  for (size_t I = 0; I < Out.Ticks.size(); ++I) {
    EXPECT_NEAR(Out.Ticks[I].Value, cMar17 + I / 12.0, 1e-9);
    EXPECT_EQ(Out.Ticks[I].Long, I % 4 == 0) << I;
  }
  // One date line per day: the first tick and the next midnight.
  EXPECT_EQ(DateLines(Out), (TStrings{"17-Mar-2001", "", "", "18-Mar-2001"}));
}

TEST(CalendarTicks, TimeLabelPatterns) {
  struct TCase {
    double Low, High;
    TTimeFormat Style;
    TScaleType Type;
    TStrings FirstLabels;
  };
  const double Day = cMar17;
  const TCase Cases[] = {
      // hours: 4 intervals of 6 h
      {Day, Day + 1, tfHHMMSS, sctXB, {"00:00", "06:00"}},
      {Day + 0.3, Day + 1, tfHHhMM, sctXB, {"9h", "12h"}},
      // minutes: 20-minute steps from 08:05
      {Day + 485.0 / 1440, Day + 555.0 / 1440, tfHHMMSS, sctXB, {"08:20", "08:40"}},
      {Day + 485.0 / 1440, Day + 555.0 / 1440, tfHHhMM, sctXB, {"8h20", "8h40"}},
      {Day + 785.0 / 1440, Day + 855.0 / 1440, tfAMPM, sctXB, {"1:20pm", "1:40pm"}},
      // seconds: 20-second steps
      {Day + 0.5, Day + 0.5 + 60.0 / 86400, tfHHMMSS, sctXB, {"12:00:00", "12:00:20"}},
      {Day + 0.5, Day + 0.5 + 60.0 / 86400, tfHHhMM, sctXB, {"12h00:00", "12h00:20"}},
      {Day + 0.5, Day + 0.5 + 60.0 / 86400, tfAMPM, sctXB, {"12:00.00pm", "12:00.20pm"}},
      // hundredths (vertical only): half-second steps; "zz" shows at least two digits
      {Day + 0.5, Day + 0.5 + 2.592 / 86400, tfHHMMSS, sctYL, {"12:00:00.00", "12:00:00.500"}},
      {Day + 0.5, Day + 0.5 + 2.592 / 86400, tfHHhMM, sctYR, {"12h00:00.00", "12h00:00.500"}},
      {Day + 0.5, Day + 0.5 + 2.592 / 86400, tfAMPM, sctYL, {"12:00.00.00pm", "12:00.00.500pm"}},
  };
  for (const auto& C : Cases) {
    TTickSettings S = Calendar(C.Low, C.High, C.Low == Day ? 4 : 3, C.Type);
    S.DateFormat.TimeFormat = C.Style;
    S.DateFormat.TimeSeparator = ':';
    const TStrings L = Labels(CalendarTicks(S));
    ASSERT_GE(L.size(), 2u) << C.FirstLabels[0];
    EXPECT_EQ(TStrings(L.begin(), L.begin() + 2), C.FirstLabels);
  }
}

TEST(CalendarTicks, ResolutionLimitsDifferByOrientation) {
  // Between the rounded and the exact limits the two orientations part.
  // 1.157405e-5 days per interval: hundredths on a vertical scale, seconds on a horizontal one.
  const double Sec = 3 * 1.157405e-5;
  EXPECT_EQ(Labels(CalendarTicks(Calendar(0, Sec, 3, sctYL)))[0], "00:00:00.00");
  EXPECT_EQ(Labels(CalendarTicks(Calendar(0, Sec, 3, sctXB)))[0], "00:00:00");
  // 1.1573e-5: hundredths on a vertical scale, the below-one-second message on a horizontal one.
  EXPECT_EQ(Labels(CalendarTicks(Calendar(0, 3 * 1.1573e-5, 3, sctYL)))[0], "00:00:00.00");
  EXPECT_EQ(CalendarTicks(Calendar(0, 3 * 1.1573e-5, 3, sctXB)).Message.size(), 1u);
  // 0.000694442 days: seconds on a vertical scale, minutes on a horizontal one.
  const double Min = 3 * 0.000694442;
  EXPECT_EQ(Labels(CalendarTicks(Calendar(0, Min, 3, sctYR)))[0], "00:00:00");
  EXPECT_EQ(Labels(CalendarTicks(Calendar(0, Min, 3, sctXT)))[0], "00:00");
}

TEST(CalendarTicks, SeparatorsAndDateLines) {
  TTickSettings S = Calendar(cMar17 + 0.5, cMar17 + 2.5, 3);  // 16-hour, then 12-hour steps
  S.ShortTicks = false;
  S.DateFormat.TimeSeparator = '"';  // any character, even a quote
  EXPECT_EQ(Labels(CalendarTicks(S)), (TStrings{"12\"00", "00\"00", "12\"00", "00\"00", "12\"00"}));

  struct TCase {
    TDateForTime When;
    TDateOrder Order;
    TYearLength Year;
    bool MonthName;
    char Sep;
    TStrings Lines;
  };
  const TCase Cases[] = {
      {dtNone, doDDMMYY, ylYYYY, true, '-', {"", "", "", "", ""}},
      {dtOnePerChart, doDDMMYY, ylYYYY, true, '-', {"17-Mar-2001", "", "", "", ""}},
      {dtOnePerDay, doDDMMYY, ylYYYY, true, '-', {"17-Mar-2001", "18-Mar-2001", "", "19-Mar-2001", ""}},
      {dtAllTicks, doMMDDYY, ylYY, false, '/', {"03/17/01", "03/18/01", "03/18/01", "03/19/01", "03/19/01"}},
      {dtOnePerChart, doYYMMDD, ylYYYY, true, 'm', {"2001mMarm17", "", "", "", ""}},
      {dtOnePerChart, doYYMMDD, ylNone, true, '-', {"Mar-17", "", "", "", ""}},
      {dtOnePerChart, doDDMMYY, ylNone, false, '.', {"17.03", "", "", "", ""}},
      {dtOnePerChart, doMMDDYY, ylNone, true, ' ', {"Mar 17", "", "", "", ""}},
  };
  for (const auto& C : Cases) {
    S.DateFormat.DateForTime = C.When;
    S.DateFormat.DateOrder = C.Order;
    S.DateFormat.YearLength = C.Year;
    S.DateFormat.MonthName = C.MonthName;
    S.DateFormat.DateSeparator = C.Sep;
    EXPECT_EQ(DateLines(CalendarTicks(S)), C.Lines) << int(C.When) << " " << int(C.Order);
  }
}

TEST(CalendarTicks, TimeOfDayStepsRestartAtMidnightAlsoBeforeDayZero) {
  TTickSettings S = Calendar(-1, 0);
  S.ShortTicks = false;
  const TScaleTicks Out = CalendarTicks(S);
  EXPECT_EQ(Labels(Out), (TStrings{"00:00", "08:00", "16:00", "00:00"}));
  EXPECT_DOUBLE_EQ(Out.Ticks.front().Value, -1);
  EXPECT_EQ(DateLines(Out), (TStrings{"29-Dec-1899", "", "", "30-Dec-1899"}));
}

// ---------------------------------------------------------------- days, months, years

TEST(CalendarTicks, WeekStepsCountFromTheFirstOfJanuary) {
  const TScaleTicks Out = CalendarTicks(Calendar(cMar17, cMar17 + 30));
  EXPECT_EQ(Labels(Out), (TStrings{"19-Mar-2001", "26-Mar-2001", "02-Apr-2001", "09-Apr-2001", "16-Apr-2001"}));
  ASSERT_EQ(Out.Ticks.size(), 31u);  // daily short ticks
  EXPECT_DOUBLE_EQ(Out.Ticks.front().Value, cMar17);
  EXPECT_FALSE(Out.Ticks.front().Long);
  EXPECT_EQ(std::fmod(Out.Ticks[2].Value - cJan1st2001, 7), 0);

  TTickSettings S = Calendar(cMar17, cMar17 + 30);
  S.ShortTicks = false;
  S.DateFormat.YearLength = ylNone;
  S.DateFormat.DateOrder = doYYMMDD;
  EXPECT_EQ(Labels(CalendarTicks(S)), (TStrings{"-Mar-19", "-Mar-26", "-Apr-02", "-Apr-09", "-Apr-16"}));
}

TEST(CalendarTicks, WeekPhaseHoldsAcrossDayZero) {
  // 1899-12-10 .. 1900-01-09: 1 January 1899 is day -363, so the weekly grid is -363 + 7k and
  // the daily short ticks must keep finding it after day 0.
  TScaleTicks Out = CalendarTicks(Calendar(-20, 10));
  TStrings Want{"10-Dec-1899", "17-Dec-1899", "24-Dec-1899", "31-Dec-1899", "07-Jan-1900"};
  EXPECT_EQ(Labels(Out), Want);
}

TEST(CalendarTicks, MonthSteps) {
  const double Jan1 = cJan1st2001, Dec31 = cJan1st2001 + 364;
  TTickSettings S = Calendar(Jan1, Dec31);  // 4 months per interval: step 3
  S.ShortTicks = false;
  EXPECT_EQ(Labels(CalendarTicks(S)), (TStrings{"Jan-2001", "Apr-2001", "Jul-2001", "Oct-2001"}));
  S.ShortTicks = true;
  const TScaleTicks Out = CalendarTicks(S);
  ASSERT_EQ(Out.Ticks.size(), 12u);
  for (size_t I = 0; I < 12; ++I) EXPECT_EQ(Out.Ticks[I].Long, I % 3 == 0) << I;
  S.RangeLow = Jan1 + 40;  // from 10 February: the first tick is 1 March
  S.DateFormat.DateOrder = doYYMMDD;
  S.DateFormat.MonthName = false;
  S.DateFormat.YearLength = ylYY;
  const TScaleTicks Feb = CalendarTicks(S);
  EXPECT_EQ(Feb.Ticks.size(), 10u);
  EXPECT_EQ(Labels(Feb), (TStrings{"01-04", "01-07", "01-10"}));
}

TEST(CalendarTicks, YearSteps) {
  const double Y2000 = 36526, Y2010 = 40179;
  const TScaleTicks Ten = CalendarTicks(Calendar(Y2000, Y2010));  // YearStep 2, a tick every year
  ASSERT_EQ(Ten.Ticks.size(), 11u);
  EXPECT_EQ(Labels(Ten), (TStrings{"2000", "2002", "2004", "2006", "2008", "2010"}));
  EXPECT_FALSE(Ten.Ticks[1].Long);

  TTickSettings S = Calendar(Y2000 + 150, Y2010);  // not 1 January: the walk starts with 2001
  S.ShortTicks = false;
  S.DateFormat.YearLength = ylYY;
  EXPECT_EQ(Labels(CalendarTicks(S)), (TStrings{"02", "04", "06", "08", "10"}));
  S.DateFormat.YearLength = ylNone;
  const TScaleTicks None = CalendarTicks(S);
  EXPECT_EQ(Labels(None), (TStrings{"", "", "", "", ""}));  // labelled, with empty text

  // 600 years over 3 intervals: exactly 200 years each, steps of 200 with short ticks every 100.
  const TScaleTicks Six = CalendarTicks(Calendar(-109511 + 0.5, -109511 + 219150.5));  // from 1600-03-01
  EXPECT_EQ(Labels(Six), (TStrings{"1800", "2000", "2200"}));
  EXPECT_EQ(Six.Ticks.size(), 6u);

  // The whole calendar: 5000-year ticks, no year past 9999, leading zeros dropped.
  const TScaleTicks All = CalendarTicks(Calendar(-693593, 3000000, 1));
  ASSERT_EQ(All.Ticks.size(), 1u);
  EXPECT_FALSE(All.Ticks[0].Long);
  TTickSettings Centuries = Calendar(-693593, 3000000, 30);  // 337 years per interval: steps of 200
  Centuries.ShortTicks = false;
  const TStrings C = Labels(CalendarTicks(Centuries));
  ASSERT_EQ(C.size(), 49u);
  EXPECT_EQ(C.front(), "200");
  EXPECT_EQ(C.back(), "9800");
}

TEST(CalendarTicks, NothingPastTheLastDayAndNoEndlessWalks) {
  // Past 9999-12-31 no date exists; a range reaching there stops at it.
  for (int MinTicks : {3, 20}) {
    const TScaleTicks Out = CalendarTicks(Calendar(2958464, 2958470, MinTicks));
    ASSERT_FALSE(Out.Ticks.empty());
    EXPECT_LT(Out.Ticks.back().Value, 2958466);
  }
  EXPECT_TRUE(CalendarTicks(Calendar(2990000, 2990001)).Ticks.empty());
  // MinTicks 0 counts as 1; absurd counts end at the cap.
  EXPECT_FALSE(CalendarTicks(Calendar(cMar17, cMar17 + 10, 0)).Ticks.empty());
  EXPECT_EQ(CalendarTicks(Calendar(-693593, 3000000, 2000000000)).Ticks.size(), MaxWalkTicks);
  EXPECT_EQ(CalendarTicks(Calendar(0, 1, 1000000, sctYL)).Ticks.size(), MaxWalkTicks);
}

}  // namespace
