/*
 * Converts between day numbers counted from 1899-12-30, whose fraction is the time of day, and
 * calendar dates and times. Whole days go through a proleptic Gregorian conversion counted from
 * 1970-01-01, shifted by EpochOffset. Fractions become rounded milliseconds, split into hour,
 * minute, second and millisecond. DecodeDateTime rounds the time before taking the date, so a time
 * that rounds up to midnight moves to the next day.
 */
#include "platform/datetime.h"

#include <cmath>

namespace {

// Days from 1899-12-30 to 1970-01-01; the civil-date conversions below count from the latter.
constexpr int64_t EpochOffset = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years, March-based years).
int64_t DaysFromCivil(int64_t Y, int64_t M, int64_t D) {
  // March-based years put January and February in the previous year, so the leap day ends the
  // year. Tracing 1970-01-01 gives Y 1969, Era 4, DayOfEra 135080, and 4 * 146097 + 135080 -
  // 719468 = 0.
  Y -= M <= 2 ? 1 : 0;
  // Floors the division for negative years, so eras stay 400-year blocks.
  const int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
  const int64_t YearOfEra = Y - Era * 400;
  const int64_t DayOfYear = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
  const int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  return Era * 146097 + DayOfEra - 719468;
}

void CivilFromDays(int64_t Z, int& Year, int& Month, int& Day) {
  Z += 719468;
  const int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
  const int64_t DayOfEra = Z - Era * 146097;
  // Removes the extra leap days at 4, 100 and 400 years before dividing by 365.
  const int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const int64_t MP = (5 * DayOfYear + 2) / 153;
  Day = static_cast<int>(DayOfYear - (153 * MP + 2) / 5 + 1);
  // MP counts months from March; 10 and 11 are January and February.
  Month = static_cast<int>(MP < 10 ? MP + 3 : MP - 9);
  Year = static_cast<int>(YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0));
}

// Milliseconds of the time of day of Fraction, 0 .. MSecsPerDay (the upper end when it rounds up).
int32_t MillisecondsOfFraction(long double Fraction) {
  if (!std::isfinite(Fraction)) return 0;
  const long double F = Fraction - std::floor(Fraction);
  // Rounds to the nearest millisecond, so a fraction of 0.5 gives 43,200,000.
  const long double Ms = std::floor(F * MSecsPerDay + 0.5L);
  if (Ms <= 0) return 0;
  if (Ms >= MSecsPerDay) return MSecsPerDay;
  return static_cast<int32_t>(Ms);
}

void SplitMilliseconds(int32_t Ms, TTimeParts& Out) {
  Out.Millisecond = Ms % 1000;
  Ms /= 1000;
  Out.Second = Ms % 60;
  Ms /= 60;
  Out.Minute = Ms % 60;
  Out.Hour = Ms / 60;
}

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month) {
  static constexpr int MonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return 0;
  return Month == 2 && IsLeapYear(Year) ? 29 : MonthLengths[Month - 1];
}

bool EncodeDate(int Year, int Month, int Day, int32_t& DayNumber) {
  // DaysInMonth gives 0 for a month outside 1..12, which rejects any Day.
  if (Year < 1 || Year > 9999 || Day < 1 || Day > DaysInMonth(Year, Month)) return false;
  DayNumber = static_cast<int32_t>(DaysFromCivil(Year, Month, Day) + EpochOffset);
  return true;
}

bool DecodeDate(long double Value, TDateParts& Out) {
  bool Inside = true;
  int64_t Day = 0;
  if (std::isnan(Value)) {
    Inside = false;
  } else {
    const long double F = std::floor(Value);
    // A day outside the range decodes as the nearest end and returns false; NaN decodes as day 0.
    if (F < MinDayNumber) {
      Day = MinDayNumber;
      Inside = false;
    } else if (F > MaxDayNumber) {
      Day = MaxDayNumber;
      Inside = false;
    } else {
      Day = static_cast<int64_t>(F);
    }
  }
  CivilFromDays(Day - EpochOffset, Out.Year, Out.Month, Out.Day);
  // Day 0 was a Saturday.
  Out.DayOfWeek = static_cast<int>(((Day % 7) + 7 + 6) % 7) + 1;
  return Inside;
}

void DecodeTime(long double Fraction, TTimeParts& Out) {
  // The % turns a fraction that rounds up to a full day into 00:00:00.000.
  SplitMilliseconds(MillisecondsOfFraction(Fraction) % MSecsPerDay, Out);
}

bool DecodeDateTime(long double Value, TDateParts& Date, TTimeParts& Time) {
  if (!std::isfinite(Value)) {
    SplitMilliseconds(0, Time);
    return DecodeDate(Value, Date);
  }
  long double Day = std::floor(Value);
  int32_t Ms = MillisecondsOfFraction(Value - Day);
  // A time that rounds up to a full day becomes midnight of the next day.
  if (Ms >= MSecsPerDay) {
    Ms = 0;
    Day += 1;
  }
  SplitMilliseconds(Ms, Time);
  return DecodeDate(Day, Date);
}

const char* ShortMonthName(int Month) {
  static constexpr const char* Names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return Month >= 1 && Month <= 12 ? Names[Month - 1] : "";
}
