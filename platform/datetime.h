#pragma once
// Calendar arithmetic on day numbers, without Qt: day 0 is 1899-12-30, the time of day is the
// fraction. The proleptic Gregorian calendar from 0001-01-01 (day -693593) to 9999-12-31
// (day 2958465) is representable; decoding clamps anything outside that span to its nearer end
// and says so, so a wild axis value still gives a text instead of a crash.

#include <cstdint>

inline constexpr int32_t MinDayNumber = -693593;  // 0001-01-01
inline constexpr int32_t MaxDayNumber = 2958465;  // 9999-12-31
inline constexpr int32_t MSecsPerDay = 86400000;

struct TDateParts {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int DayOfWeek = 7;  // 1 = Sunday .. 7 = Saturday
};

struct TTimeParts {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

bool IsLeapYear(int Year);
// 0 for a month outside 1..12.
int DaysInMonth(int Year, int Month);

// The day number of a date. Returns false, and leaves DayNumber as it was, when the year is outside
// 1..9999 or the month or day does not exist.
bool EncodeDate(int Year, int Month, int Day, int32_t& DayNumber);

// The date of day Floor(Value). A value outside the representable span gives its nearer end,
// NaN gives day 0; both return false.
bool DecodeDate(long double Value, TDateParts& Out);

// The time of day of Fraction - Floor(Fraction), rounded to the nearest millisecond (halves up), so
// that 1/3 reads 08:00:00.000 and not 07:59:59.999. A fraction that rounds up to a whole day reads
// 00:00:00.000: carrying into the date is the caller's business (DecodeDateTime does it). NaN and
// infinities read 00:00:00.000.
void DecodeTime(long double Fraction, TTimeParts& Out);

// Date and time of Value together, the time rounded to the millisecond as in DecodeTime and a time
// that rounds up to midnight carried into the next day. Returns what DecodeDate returns.
bool DecodeDateTime(long double Value, TDateParts& Date, TTimeParts& Time);

// English abbreviated month name, "Jan" .. "Dec"; "" outside 1..12.
const char* ShortMonthName(int Month);
