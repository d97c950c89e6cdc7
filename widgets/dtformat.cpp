/*
 * Formats a date-time value, a day number with the time of day as its fraction, by a pattern of
 * letter codes. FormatDateTimePattern splits the value into date parts and hour to millisecond,
 * and decides from the whole pattern whether hours run on a 12-hour clock. Format then walks the
 * pattern: quoted text is copied, am/pm markers are written, and each run of one code letter
 * becomes one field. The c, ddddd, dddddd and t codes expand by calling Format on fixed patterns.
 * Letters compare case-insensitively, and anything else is copied as it stands.
 */
#include "widgets/dtformat.h"

#include <cmath>
#include <cstdio>

#include "platform/datetime.h"

namespace {

constexpr const char* LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
constexpr const char* ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* LongDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

// The fixed patterns that c, ddddd, dddddd and t expand to; no locale is consulted.
constexpr const char* ShortDateFormat = "m/d/yyyy";
constexpr const char* LongDateFormat = "dddd, mmmm d, yyyy";
constexpr const char* ShortTimeFormat = "h:nn";
constexpr const char* LongTimeFormat = "h:nn:ss";

char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

// Token must be lower case, since only the pattern's letters are lowered; false when the pattern
// ends first.
bool TokenAt(const std::string& P, size_t I, const char* Token) {
  for (size_t K = 0; Token[K] != '\0'; ++K)
    if (I + K >= P.size() || Lower(P[I + K]) != Token[K]) return false;
  return true;
}

// How often the letter at I repeats (case-insensitively).
size_t RunLength(const std::string& P, size_t I) {
  // For example, "yyYy" at 0 gives 4.
  size_t N = 1;
  while (I + N < P.size() && Lower(P[I + N]) == Lower(P[I])) ++N;
  return N;
}

std::string Digits(int X, int MinDigits) {
  char Buf[16];
  // Pads with zeros but never cuts: Digits(7, 2) gives "07", Digits(2024, 2) gives "2024".
  std::snprintf(Buf, sizeof Buf, "%0*d", MinDigits, X);
  return Buf;
}

struct TParts {
  TDateParts Date;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Quoted text is skipped, so an "am/pm" inside quotes does not select the 12-hour clock. The
// answer covers the whole pattern, so an "h" before the marker is already 12-hour.
bool HasAmPm(const std::string& P) {
  char Quote = 0;
  for (size_t I = 0; I < P.size(); ++I) {
    if (Quote) {
      if (P[I] == Quote) Quote = 0;
    } else if (P[I] == '"' || P[I] == '\'') {
      Quote = P[I];
    } else if (TokenAt(P, I, "am/pm") || TokenAt(P, I, "a/p") || TokenAt(P, I, "ampm")) {
      return true;
    }
  }
  return false;
}

void Format(const std::string& P, const TParts& T, bool Twelve, std::string& Out) {
  // For example, hour 0 gives 12, 13 gives 1, and 12 stays 12.
  const int Hour = Twelve ? (T.Hour % 12 == 0 ? 12 : T.Hour % 12) : T.Hour;
  bool AfterHour = false;  // an "m" right after an hour letter means minutes
  size_t I = 0;
  while (I < P.size()) {
    const char Ch = P[I];
    const char L = Lower(Ch);
    if (Ch == '"' || Ch == '\'') {
      const size_t Close = P.find(Ch, I + 1);
      const size_t End = Close == std::string::npos ? P.size() : Close;
      Out.append(P, I + 1, End - I - 1);
      // An unclosed quote copies the rest of the pattern.
      I = Close == std::string::npos ? End : End + 1;
      continue;
    }
    if (TokenAt(P, I, "am/pm")) {
      // Only a capital first letter selects upper case: "AM/PM" and "Am/pm" give "AM"; "ampm" is
      // always upper case.
      const bool Upper = Ch == 'A';
      Out += T.Hour < 12 ? (Upper ? "AM" : "am") : (Upper ? "PM" : "pm");
      I += 5;
      AfterHour = false;
      continue;
    }
    if (TokenAt(P, I, "a/p")) {
      const bool Upper = Ch == 'A';
      Out += T.Hour < 12 ? (Upper ? "A" : "a") : (Upper ? "P" : "p");
      I += 3;
      AfterHour = false;
      continue;
    }
    if (TokenAt(P, I, "ampm")) {
      Out += T.Hour < 12 ? "AM" : "PM";
      I += 4;
      AfterHour = false;
      continue;
    }
    // The run counts the same letter in either case, so "Mm" is one two-letter month field.
    const size_t N = RunLength(P, I);
    switch (L) {
      case 'c':
        Format(ShortDateFormat, T, Twelve, Out);
        // Midnight shows the date alone.
        if (T.Hour != 0 || T.Minute != 0 || T.Second != 0 || T.Millisecond != 0) {
          Out += ' ';
          Format(LongTimeFormat, T, Twelve, Out);
        }
        I += 1;
        AfterHour = false;
        continue;
      case 'd': {
        // A longer run takes 6 letters, and the rest starts a new field: "ddddddd" gives the long
        // date, then the day number.
        const size_t Take = N > 6 ? 6 : N;
        switch (Take) {
          case 1: Out += Digits(T.Date.Day, 1); break;
          case 2: Out += Digits(T.Date.Day, 2); break;
          // Index 0 is "Sun", so DayOfWeek 1 is Sunday.
          case 3: Out += ShortDayNames[T.Date.DayOfWeek - 1]; break;
          case 4: Out += LongDayNames[T.Date.DayOfWeek - 1]; break;
          case 5: Format(ShortDateFormat, T, Twelve, Out); break;
          default: Format(LongDateFormat, T, Twelve, Out); break;
        }
        I += Take;
        AfterHour = false;
        continue;
      }
      case 'm': {
        const size_t Take = N > 4 ? 4 : N;
        // The default branch leaves AfterHour set, so in "h:mm" the ":" passes through and "mm" is
        // minutes, while "mm" elsewhere is the month.
        if (AfterHour && Take <= 2)
          Out += Digits(T.Minute, static_cast<int>(Take));
        else if (Take <= 2)
          Out += Digits(T.Date.Month, static_cast<int>(Take));
        else
          Out += Take == 3 ? ShortMonthName(T.Date.Month) : LongMonthNames[T.Date.Month - 1];
        I += Take;
        AfterHour = false;
        continue;
      }
      case 'y': {
        const size_t Take = N > 4 ? 4 : N;
        // One or two letters give two digits of Year % 100; three or four give four digits.
        Out += Take <= 2 ? Digits(T.Date.Year % 100, 2) : Digits(T.Date.Year, 4);
        I += Take;
        AfterHour = false;
        continue;
      }
      case 'h': {
        const size_t Take = N > 2 ? 2 : N;
        // Hour is already converted to the 12-hour clock when the pattern has a marker.
        Out += Digits(Hour, static_cast<int>(Take));
        I += Take;
        AfterHour = true;
        continue;
      }
      case 'n':
      case 's': {
        const size_t Take = N > 2 ? 2 : N;
        Out += Digits(L == 'n' ? T.Minute : T.Second, static_cast<int>(Take));
        I += Take;
        AfterHour = false;
        continue;
      }
      case 'z': {
        // Only "zzz" pads to three digits; a run of two takes one letter at a time.
        const size_t Take = N >= 3 ? 3 : 1;
        Out += Digits(T.Millisecond, static_cast<int>(Take));
        I += Take;
        AfterHour = false;
        continue;
      }
      case 't':
        Format(N >= 2 ? LongTimeFormat : ShortTimeFormat, T, Twelve, Out);
        // "tt" gives the long time; a longer run continues with a new field.
        I += N >= 2 ? 2 : 1;
        AfterHour = false;
        continue;
      default:
        Out += Ch;  // separators "/" and ":" are already the fixed ones
        ++I;
        continue;
    }
  }
}

}  // namespace

bool FormatDateTimePattern(const std::string& Pattern, double Value, std::string& Out) {
  if (!std::isfinite(Value)) return false;
  const long double V = Value;
  // Truncation is toward zero, and the fraction is measured with fabs, so -1.25 is day -1 at 6:00.
  long double Day = std::trunc(V);
  if (Day < MinDayNumber || Day > MaxDayNumber) return false;
  // Rounded to the nearest millisecond.
  long double Ms = std::floor(std::fabs(V - Day) * MSecsPerDay + 0.5L);
  if (Ms >= MSecsPerDay) {  // a time that rounds up to midnight belongs to the next day
    Ms -= MSecsPerDay;
    Day += 1;
    if (Day > MaxDayNumber) return false;
  }
  TParts T;
  DecodeDate(Day, T.Date);
  // Below one day's milliseconds, so the count fits in int32_t.
  const auto M = static_cast<int32_t>(Ms);
  T.Millisecond = M % 1000;
  T.Second = M / 1000 % 60;
  T.Minute = M / 60000 % 60;
  T.Hour = M / 3600000;
  // Built in a local, so Out may be the same string as Pattern without corrupting it mid-walk.
  std::string Text;
  Format(Pattern, T, HasAmPm(Pattern), Text);
  Out = std::move(Text);
  return true;
}
