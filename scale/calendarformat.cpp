#include <cmath>
#include <cstdio>
#include <string>

#include "platform/datetime.h"
#include "scale/labels.h"

namespace {

// Halves to the even neighbour, as every Round of the scales.
long double RoundEven(long double X) { return std::nearbyint(X); }

// A whole non-negative number with at least MinDigits digits. Durations of any size come through
// here, so the text is made from the floating value rather than from a fixed-width integer.
std::string WholeNumber(long double X, int MinDigits) {
  if (!(X >= 0)) X = 0;
  const int Len = std::snprintf(nullptr, 0, "%0*.0Lf", MinDigits, X);
  std::string Text(static_cast<size_t>(Len), '\0');
  std::snprintf(Text.data(), Text.size() + 1, "%0*.0Lf", MinDigits, X);
  return Text;
}

std::string Digits(int X, int MinDigits) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "%0*d", MinDigits, X);
  return Buf;
}

char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

// Whether the (case-insensitive) token starts at position I of Pattern.
bool TokenAt(const std::string& Pattern, size_t I, const char* Token) {
  for (size_t K = 0; Token[K] != '\0'; ++K)
    if (I + K >= Pattern.size() || LowerAscii(Pattern[I + K]) != Token[K]) return false;
  return true;
}

// "am/pm" anywhere outside quotes switches every hour token to the 12-hour clock.
bool HasAmPm(const std::string& Pattern) {
  bool Quoted = false;
  for (size_t I = 0; I < Pattern.size(); ++I) {
    if (Pattern[I] == '"')
      Quoted = !Quoted;
    else if (!Quoted && TokenAt(Pattern, I, "am/pm"))
      return true;
  }
  return false;
}

}  // namespace

std::string FormatDuration(long double Seconds, bool WithMillis) {
  const std::string Sign = Seconds >= 0 ? " " : "-";
  const long double C = std::fabs(Seconds);
  if (!std::isfinite(C)) return Sign + (WithMillis ? "**:**:**.***" : "**:**:**");
  long double Hours = std::trunc(C / 3600);
  long double Minutes = std::trunc((C - 3600 * Hours) / 60);
  long double Secs = std::trunc(C - 3600 * Hours - 60 * Minutes);
  // Far beyond any axis the products above lose their units; keep the fields in their ranges.
  Minutes = std::fmin(std::fmax(Minutes, 0.0L), 59.0L);
  Secs = std::fmin(std::fmax(Secs, 0.0L), 59.0L);
  std::string Text;
  if (WithMillis) {
    long double Millis = RoundEven((C - std::trunc(C)) * 1000);
    // 0.9996 s must read 00:00:01.000, not 00:00:00.1000: a rounded-up second carries.
    if (Millis >= 1000) {
      Millis -= 1000;
      if (++Secs >= 60) {
        Secs = 0;
        if (++Minutes >= 60) {
          Minutes = 0;
          Hours += 1;
        }
      }
    }
    Text = "." + WholeNumber(Millis, 3);
  }
  return Sign + WholeNumber(Hours, 2) + ":" + WholeNumber(Minutes, 2) + ":" + WholeNumber(Secs, 2) +
         Text;
}

std::string FormatCalendar(const std::string& Pattern, long double Value) {
  long double V = Value;
  if (std::fabs(V) < 1e-8L) V = 0;
  // A negative value with a fraction is brought into the form "day, then time of day forward
  // from that day's midnight": -0.25 becomes -1.75, read as day -1 at 18:00.
  if (V < 0) {
    const long double Fr = V - std::trunc(V);
    if (Fr < -1e-8L) V = std::floor(V) - Fr - 1;
  }
  long double Day = std::trunc(V);
  // The time of day goes to the nearest millisecond, so 1/3 of a day shows 08:00:00.000; a time
  // that rounds up to midnight belongs to the next day.
  long double Ms = std::isfinite(V) ? std::floor(std::fabs(V - Day) * MSecsPerDay + 0.5L) : 0;
  if (Ms >= MSecsPerDay) {
    Ms -= MSecsPerDay;
    Day += 1;
  }
  TDateParts Date;
  TTimeParts Time;
  DecodeDate(Day, Date);
  DecodeTime(Ms / MSecsPerDay, Time);

  const bool Twelve = HasAmPm(Pattern);
  const int Hour12 = Time.Hour % 12 == 0 ? 12 : Time.Hour % 12;
  const int Hour = Twelve ? Hour12 : Time.Hour;
  std::string Out;
  size_t I = 0;
  while (I < Pattern.size()) {
    const char Ch = Pattern[I];
    if (Ch == '"') {
      const size_t Close = Pattern.find('"', I + 1);
      const size_t End = Close == std::string::npos ? Pattern.size() : Close;
      Out.append(Pattern, I + 1, End - I - 1);
      I = Close == std::string::npos ? End : End + 1;
    } else if (TokenAt(Pattern, I, "am/pm")) {
      const bool Upper = Ch == 'A';
      Out += Time.Hour < 12 ? (Upper ? "AM" : "am") : (Upper ? "PM" : "pm");
      I += 5;
    } else if (TokenAt(Pattern, I, "yyyy")) {
      Out += Digits(Date.Year, 4);
      I += 4;
    } else if (TokenAt(Pattern, I, "yy")) {
      Out += Digits(Date.Year % 100, 2);
      I += 2;
    } else if (TokenAt(Pattern, I, "mmm")) {
      Out += ShortMonthName(Date.Month);
      I += 3;
    } else if (TokenAt(Pattern, I, "mm")) {
      Out += Digits(Date.Month, 2);
      I += 2;
    } else if (TokenAt(Pattern, I, "dd")) {
      Out += Digits(Date.Day, 2);
      I += 2;
    } else if (TokenAt(Pattern, I, "hh")) {
      Out += Digits(Hour, 2);
      I += 2;
    } else if (TokenAt(Pattern, I, "h")) {
      Out += Digits(Hour, 1);
      I += 1;
    } else if (TokenAt(Pattern, I, "nn")) {
      Out += Digits(Time.Minute, 2);
      I += 2;
    } else if (TokenAt(Pattern, I, "ss")) {
      Out += Digits(Time.Second, 2);
      I += 2;
    } else if (TokenAt(Pattern, I, "zz")) {
      Out += Digits(Time.Millisecond, 2);
      I += 2;
    } else {
      Out += Ch;
      ++I;
    }
  }
  return Out;
}
