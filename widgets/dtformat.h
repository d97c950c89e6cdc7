#pragma once
// Date-time text from a day-number value (day 0 is 1899-12-30, the time of day the fraction; a
// negative value's fraction counts forward from that day's midnight) through a pattern of the
// desktop platform's format letters, case-insensitive:
//   d dd ddd dddd   day without/with leading zero, short/long day name; ddddd short date (m/d/yyyy),
//                   dddddd long date (dddd, mmmm d, yyyy)
//   m mm mmm mmmm   month without/with leading zero, short/long name; m and mm right after an hour
//                   letter are minutes
//   yy yyyy         two-digit and four-digit year (y counts as yy, yyy as yyyy)
//   h hh n nn s ss  hour, minute, second without/with leading zero
//   z zzz           milliseconds without/with leading zeros
//   t tt            short time (h:nn), long time (h:nn:ss); c short date and long time (no time
//                   at midnight)
//   am/pm a/p ampm  12-hour clock for every hour letter; AM/PM, A/P keep the pattern's case
//   / :             date and time separator ("/" and ":", whatever the locale)
//   "..." '...'     literal text
// Anything else is copied. The separators and names are fixed English ones so that texts are the
// same on every machine.

#include <string>

// False, and Out unchanged, for NaN, infinities and values outside 0001-01-01 .. 9999-12-31.
bool FormatDateTimePattern(const std::string& Pattern, double Value, std::string& Out);
