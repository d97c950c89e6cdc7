/*
 * Tests the day-number calendar. EncodeDate turns a date from 0001-01-01 to 9999-12-31 into a
 * count of days with 1899-12-30 as day 0. DecodeDate, DecodeTime and DecodeDateTime split a long
 * double into its date part (by floor) and its time part (to the millisecond). Values outside the
 * calendar return false but still fill the parts with the nearest end date. DayOfWeek runs from 1
 * for Sunday to 7 for Saturday: 1899-12-30 and 2001-03-17 are Saturdays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/datetime.h"

namespace {

struct TDateCase {
  int Year, Month, Day;
  int32_t Number;
  int DayOfWeek;
};

TEST(DateTime, EncodesAndDecodesKnownDates) {
  // 1900-02-28 is 60 and 1900-03-01 is 61, so 1900 is not a leap year in this count.
  const TDateCase Cases[] = {
      {1899, 12, 30, 0, 7},         {1, 1, 1, -693593, 2},       {9999, 12, 31, 2958465, 6},
      {1900, 2, 28, 60, 4},         {1900, 3, 1, 61, 5},         {2000, 2, 29, 36585, 3},
      {2001, 3, 17, 36967, 7},      {1899, 12, 29, -1, 6},       {1600, 3, 1, -109511, 4},
  };
  for (const auto& C : Cases) {
    // N is preset to a value no case expects, so a call that does not write it fails the test.
    int32_t N = 12345;
    EXPECT_TRUE(EncodeDate(C.Year, C.Month, C.Day, N)) << C.Year << "-" << C.Month << "-" << C.Day;
    EXPECT_EQ(N, C.Number) << C.Year << "-" << C.Month << "-" << C.Day;
    TDateParts P;
    // Adding 0.75 (18:00) checks that the time of day does not move the decoded date.
    EXPECT_TRUE(DecodeDate(C.Number + 0.75L, P));
    EXPECT_EQ(P.Year, C.Year);
    EXPECT_EQ(P.Month, C.Month);
    EXPECT_EQ(P.Day, C.Day);
    EXPECT_EQ(P.DayOfWeek, C.DayOfWeek) << C.Number;
  }
}

// Each valid date is walked in order and must get the next number. This proves there are no gaps
// or overlaps from MinDayNumber to MaxDayNumber. ASSERT stops at the first mismatch rather than
// flooding millions of failures.
TEST(DateTime, EveryDayOfTheCalendarRoundTrips) {
  int32_t Expected = MinDayNumber;
  for (int Y = 1; Y <= 9999; ++Y)
    for (int M = 1; M <= 12; ++M)
      for (int D = 1; D <= DaysInMonth(Y, M); ++D) {
        int32_t N = 0;
        ASSERT_TRUE(EncodeDate(Y, M, D, N));
        ASSERT_EQ(N, Expected) << Y << "-" << M << "-" << D;
        TDateParts P;
        ASSERT_TRUE(DecodeDate(N, P));
        ASSERT_TRUE(P.Year == Y && P.Month == M && P.Day == D) << N;
        ++Expected;
      }
  EXPECT_EQ(Expected - 1, MaxDayNumber);
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
  // The bad dates are the 29th of February of a century year not divisible by 400, April 31,
  // months 0 and 13, day 0, and years outside 1 to 9999.
  const int Bad[][3] = {{1900, 2, 29}, {2001, 4, 31}, {2001, 13, 1}, {2001, 0, 1},
                        {2001, 1, 0},  {0, 12, 31},   {10000, 1, 1}, {-5, 1, 1}};
  for (const auto& B : Bad) {
    int32_t N = 777;
    EXPECT_FALSE(EncodeDate(B[0], B[1], B[2], N)) << B[0] << "-" << B[1] << "-" << B[2];
    // A refused date leaves the output untouched.
    EXPECT_EQ(N, 777);
  }
}

TEST(DateTime, DecodingFloorsAndClampsOutsideTheCalendar) {
  TDateParts P;
  // The floor of -0.25 is -1, which is 1899-12-29. Truncating toward zero would have given day 0.
  EXPECT_TRUE(DecodeDate(-0.25L, P));
  EXPECT_EQ(P.Year * 10000 + P.Month * 100 + P.Day, 18991229);

  struct TCase {
    long double Value;
    int Expected;
  };
  // -693593.5 floors to one day before 0001-01-01, and 2958466 is one day after 9999-12-31. NaN
  // decodes to day 0. Expected packs the clamped date as YYYYMMDD, so 10101 is 0001-01-01.
  const TCase Cases[] = {{-693593.5L, 10101},  {-1e9L, 10101},          {2958466.0L, 99991231},
                         {1e300L, 99991231},   {-INFINITY, 10101},      {INFINITY, 99991231},
                         {NAN, 18991230}};
  for (const auto& C : Cases) {
    EXPECT_FALSE(DecodeDate(C.Value, P)) << static_cast<double>(C.Value);
    EXPECT_EQ(P.Year * 10000 + P.Month * 100 + P.Day, C.Expected) << static_cast<double>(C.Value);
  }
}

TEST(DateTime, TimeOfDayRoundsToTheMillisecond) {
  struct TCase {
    long double Fraction;
    int H, M, S, Ms;
  };
  // 30.25 s gives 250 ms. A fraction of 0.4999 ms rounds down and 0.5001 ms rounds up.
  const TCase Cases[] = {
      {1.0L / 3, 8, 0, 0, 0},      // a third of a day is just below 08:00 in binary
      {0.75L, 18, 0, 0, 0},
      {-0.25L, 18, 0, 0, 0},       // the fraction is taken from the day's midnight
      {36967.5L, 12, 0, 0, 0},
      {(8 * 3600 + 5 * 60 + 30.25L) / 86400, 8, 5, 30, 250},
      {0.0004999L / 86400, 0, 0, 0, 0},
      {0.0005001L / 86400, 0, 0, 0, 1},
      {1 - 1e-10L, 0, 0, 0, 0},    // rounds up to midnight; DecodeDateTime carries the day
      {NAN, 0, 0, 0, 0},
      {INFINITY, 0, 0, 0, 0},
  };
  for (const auto& C : Cases) {
    TTimeParts T;
    DecodeTime(C.Fraction, T);
    EXPECT_EQ(T.Hour, C.H) << static_cast<double>(C.Fraction);
    EXPECT_EQ(T.Minute, C.M) << static_cast<double>(C.Fraction);
    EXPECT_EQ(T.Second, C.S) << static_cast<double>(C.Fraction);
    EXPECT_EQ(T.Millisecond, C.Ms) << static_cast<double>(C.Fraction);
  }
}

TEST(DateTime, DateAndTimeCarryAMidnightRoundedUp) {
  TDateParts D;
  TTimeParts T;
  EXPECT_TRUE(DecodeDateTime(1 - 1e-10L, D, T));
  EXPECT_EQ(D.Year * 10000 + D.Month * 100 + D.Day, 18991231);
  EXPECT_EQ(T.Hour + T.Minute + T.Second + T.Millisecond, 0);

  // The date floors to the 29th and the time counts from that day's midnight, giving 18:00.
  EXPECT_TRUE(DecodeDateTime(-0.25L, D, T));
  EXPECT_EQ(D.Day, 29);
  EXPECT_EQ(T.Hour, 18);

  EXPECT_FALSE(DecodeDateTime(NAN, D, T));
  EXPECT_FALSE(DecodeDateTime(MaxDayNumber + 1 - 1e-10L, D, T));  // carried past the last day
  // Even when refused, the date parts hold the last year.
  EXPECT_EQ(D.Year, 9999);
}

TEST(DateTime, MonthNamesAndLengths) {
  EXPECT_STREQ(ShortMonthName(1), "Jan");
  EXPECT_STREQ(ShortMonthName(5), "May");
  EXPECT_STREQ(ShortMonthName(12), "Dec");
  EXPECT_STREQ(ShortMonthName(0), "");
  EXPECT_STREQ(ShortMonthName(13), "");
  // 2000 (divisible by 400) and 2004 (by 4) are leap years; 1900 (by 100) is not. An invalid month
  // gives 0 days.
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2004, 2), 29);
  EXPECT_EQ(DaysInMonth(2001, 0), 0);
}

}  // namespace
