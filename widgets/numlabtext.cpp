#include "widgets/numlabtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "numlib/constants.h"
#include "numlib/mathfuncs.h"
#include "widgets/dtformat.h"

namespace {

constexpr const char* DegreeSign = "\xC2\xB0";  // U+00B0 in UTF-8
constexpr int MaxDegreeDecimals = 8;
// Degrees, minutes and seconds closer than this to a whole number are taken as that number, so that
// 12.5 shows 30 minutes and not 29 minutes 59.99999 seconds.
constexpr Extended DegreeSnap = 3e-12L;
constexpr double MinInt32 = -2147483648.0, MaxInt32 = 2147483647.0, MaxUInt32 = 4294967295.0;
constexpr int MaxHexDigits = 8, MaxBinDigits = 32, MaxOctDigits = 11;
// General format switches to the exponent form below this magnitude.
constexpr int GeneralMinExponent = -5;
constexpr int MinExpDigits = 3, MinGeneralExpDigits = 2;

const char* NonFiniteText(double X) {
  if (std::isnan(X)) return "NAN";
  if (std::isinf(X)) return X > 0 ? "INF" : "-INF";
  return nullptr;
}

// The significant digits of a finite nonzero |X| rounded to Count digits, ties away from zero (as
// the fixed-point text rounds), with Exponent such that |X| ~ D.DDD x 10^Exponent.
// A double's decimal expansion has at most 767 significant digits, so 800 are exact and the
// rounding below sees the true tail.
std::string SignificantDigits(double X, int Count, int& Exponent) {
  char Buffer[900];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(X), std::chars_format::scientific, 800);
  const std::string Text(Buffer, Result.ptr);
  const size_t E = Text.find('e');
  std::string All = Text.substr(0, 1) + Text.substr(2, E - 2);
  Exponent = std::stoi(Text.substr(E + 1));
  std::string Digits = All.substr(0, static_cast<size_t>(Count));
  if (All[static_cast<size_t>(Count)] >= '5') {
    int K = Count - 1;
    while (K >= 0 && Digits[static_cast<size_t>(K)] == '9') Digits[static_cast<size_t>(K--)] = '0';
    if (K >= 0) {
      ++Digits[static_cast<size_t>(K)];
    } else {
      Digits.insert(Digits.begin(), '1');
      Digits.pop_back();
      ++Exponent;
    }
  }
  return Digits;
}

std::string ExponentText(int Exponent, int MinDigits) {
  std::string Digits = std::to_string(std::abs(Exponent));
  if (static_cast<int>(Digits.size()) < MinDigits) Digits.insert(0, static_cast<size_t>(MinDigits) - Digits.size(), '0');
  return std::string(Exponent < 0 ? "E-" : "E+") + Digits;
}

// "%.*e": one digit, a point and Digits - 1 more, then the exponent with at least three digits.
std::string FormatExp(double V, int Digits) {
  if (const char* T = NonFiniteText(V)) return T;
  Digits = std::max(Digits, 1);
  int Exponent = 0;
  std::string D = V == 0 ? std::string(static_cast<size_t>(Digits), '0') : SignificantDigits(V, Digits, Exponent);
  std::string Text = D.substr(0, 1);
  if (Digits > 1) Text += "." + D.substr(1);
  return (V < 0 ? "-" : "") + Text + ExponentText(Exponent, MinExpDigits);
}

// "%.*g": Digits significant digits, fixed unless more than Digits integer digits are needed or the
// rounded magnitude is below 0.00001; trailing zeros and a bare point dropped.
std::string FormatGeneral(double V, int Digits) {
  if (const char* T = NonFiniteText(V)) return T;
  if (V == 0) return "0";
  Digits = std::max(Digits, 1);
  int Exponent = 0;
  std::string D = SignificantDigits(V, Digits, Exponent);
  const auto TrimZeros = [](std::string& S) {
    if (S.find('.') == std::string::npos) return;
    S.erase(S.find_last_not_of('0') + 1);
    if (S.back() == '.') S.pop_back();
  };
  std::string Text;
  if (Exponent < Digits && Exponent >= GeneralMinExponent) {
    if (Exponent >= 0) {
      const auto IntDigits = static_cast<size_t>(Exponent) + 1;
      Text = D.substr(0, IntDigits) + "." + D.substr(IntDigits);
    } else {
      Text = "0." + std::string(static_cast<size_t>(-Exponent - 1), '0') + D;
    }
    TrimZeros(Text);
  } else {
    std::string Mantissa = D.substr(0, 1) + "." + D.substr(1);
    TrimZeros(Mantissa);
    Text = Mantissa + ExponentText(Exponent, MinGeneralExpDigits);
  }
  return (V < 0 ? "-" : "") + Text;
}

// The low Count digits (bits per digit BitsPerDigit) of a 32-bit value, most significant first.
std::string LowDigits(uint32_t X, int Count, int BitsPerDigit) {
  static constexpr char HexDigits[] = "0123456789ABCDEF";
  std::string Text(static_cast<size_t>(Count), '0');
  const uint32_t Mask = (1u << BitsPerDigit) - 1;
  for (int K = Count - 1; K >= 0; --K) {
    Text[static_cast<size_t>(K)] = HexDigits[X & Mask];
    X >>= BitsPerDigit;
  }
  return Text;
}

bool InUInt32Range(double V) { return V >= MinInt32 && V <= MaxUInt32; }

// Two's complement of V rounded (ties to even); V must be within the 32-bit range.
uint32_t Low32(double V) { return static_cast<uint32_t>(static_cast<int64_t>(std::nearbyint(V))); }

std::string PadLeft(std::string S, size_t Width) {
  if (S.size() < Width) S.insert(0, Width - S.size(), ' ');
  return S;
}

Extended Snap(Extended X) {
  const Extended R = std::nearbyint(X);
  return std::fabs(X - R) < DegreeSnap ? R : X;
}

// A fraction of a unit times 60 is below 60, but its text may round up to "60" or "60.0..".
bool RoundedToSixty(const std::string& S) { return S.rfind("60", 0) == 0 && (S.size() == 2 || S[2] == '.'); }

bool HasNonzeroDigit(const std::string& S) { return S.find_first_of("123456789") != std::string::npos; }

// Degrees with minutes (and seconds). Worked on the magnitude, so that -0.5 keeps its sign
// ("-0° 30'") and a fraction that rounds up to 60 carries into the next unit.
std::string FormatDegrees(double Value, int Decimals, bool WithSeconds) {
  if (const char* T = NonFiniteText(Value)) return T;
  const Extended V = Snap(Value);
  const Extended A = std::fabs(V);
  Extended Degrees = std::trunc(A);
  Extended Minutes = (A - Degrees) * 60;
  std::string Tail;
  if (!WithSeconds) {
    std::string M = StrFixed(Minutes, Decimals);
    if (RoundedToSixty(M)) {
      M = StrFixed(0, Decimals);
      Degrees += 1;
    }
    Tail = PadLeft(M, static_cast<size_t>(Decimals) + 3) + "'";
  } else {
    Minutes = Snap(Minutes);
    Extended Whole = std::trunc(Minutes);
    const Extended Seconds = (Minutes - Whole) * 60;
    std::string S = StrFixed(Seconds, Decimals);
    if (RoundedToSixty(S)) {
      S = StrFixed(0, Decimals);
      Whole += 1;
    }
    if (Whole >= 60) {
      Whole -= 60;
      Degrees += 1;
    }
    Tail = PadLeft(StrFixed(Whole, 0), 2) + "' " + PadLeft(S, static_cast<size_t>(Decimals) + 3) + "\"";
  }
  std::string Text = StrFixed(Degrees, 0) + DegreeSign + " " + Tail;
  return V < 0 && HasNonzeroDigit(Text) ? "-" + Text : Text;
}

std::string FormatByType(double V, const TNumLabFormat& F, int P) {
  switch (F.DisplayType) {
    case dtFloat: return FormatGeneral(V, P);
    case dtFixP: return std::isfinite(V) ? StrFixed(V, P) : NonFiniteText(V);
    case dtExp: return FormatExp(V, P);
    case dtHex:
      if (!InUInt32Range(V)) return F.OverflowIndicator;
      return LowDigits(Low32(V), std::min(P, MaxHexDigits), 4);
    case dtZeroInt: {
      if (!(V >= MinInt32 && V <= MaxInt32)) return F.OverflowIndicator;
      const auto N = static_cast<int64_t>(std::nearbyint(V));
      std::string Digits = std::to_string(N < 0 ? -N : N);
      if (static_cast<int>(Digits.size()) < P) Digits.insert(0, static_cast<size_t>(P) - Digits.size(), '0');
      return (N < 0 ? "-" : "") + Digits;
    }
    case dtInt: return std::isfinite(V) ? StrFixed(std::nearbyint(V), 0) : NonFiniteText(V);
    case dtDateTime: {
      std::string Text;
      return FormatDateTimePattern(F.DTFormat, V, Text) ? Text : F.OverflowIndicator;
    }
    case dtState: return F.StateText;
    case dtBin:
      if (!InUInt32Range(V)) return F.OverflowIndicator;
      return LowDigits(Low32(V), std::min(P, MaxBinDigits), 1);
    case dtOct:
      if (!InUInt32Range(V)) return F.OverflowIndicator;
      return LowDigits(Low32(V), std::min(P, MaxOctDigits), 3);
    case dtDeg:
      return std::isfinite(V) ? StrFixed(V, std::min(P, MaxDegreeDecimals)) + DegreeSign : NonFiniteText(V);
    case dtDegMin: return FormatDegrees(V, std::min(P, MaxDegreeDecimals), false);
    case dtDegMinSec: return FormatDegrees(V, std::min(P, MaxDegreeDecimals), true);
    case dtEEng: return FormatEngineering(P, V);
    case dtEEngNoDP: return FormatEngineering(-P, V);
  }
  return F.OverflowIndicator;  // an ordinal outside the list, from a damaged form
}

bool KeepsSeparator(TDisplay T) { return T == dtHex || T == dtDateTime || T == dtState || T == dtBin; }

}  // namespace

std::string FormatNumLabValue(double Value, const TNumLabFormat& Format) {
  const int P = std::clamp(Format.Precision, 0, MaxNumLabPrecision);
  std::string Text = FormatByType(Value, Format, P);
  if (!KeepsSeparator(Format.DisplayType)) {
    // The separator is the label's setting, never the locale's.
    std::replace(Text.begin(), Text.end(), Format.Comma ? '.' : ',', Format.Comma ? ',' : '.');
    if (Format.ForcePlusSign && Value > 0) Text.insert(0, 1, '+');
  }
  return Text;
}

TNumLabText FitNumLabText(const std::string& Text, TDisplay DisplayType, const std::string& OverflowIndicator,
                          int LabelWidth, const TTextWidthFunc& TextWidth) {
  TNumLabText R;
  R.Text = Text;
  R.MeasuredWidth = R.PlacementWidth = TextWidth(Text);
  if (R.MeasuredWidth > LabelWidth - 6 && DisplayType != dtState) {
    R.Text = OverflowIndicator;
    R.Overflow = true;
    R.PlacementWidth = TextWidth(OverflowIndicator);
  }
  return R;
}

TNumLabText NumLabText(double Value, const TNumLabFormat& Format, int LabelWidth, const TTextWidthFunc& TextWidth,
                       const std::function<void(std::string& Text)>& BeforeDisplay) {
  std::string Text = FormatNumLabValue(Value, Format);
  if (BeforeDisplay) BeforeDisplay(Text);
  return FitNumLabText(Text, Format.DisplayType, Format.OverflowIndicator, LabelWidth, TextWidth);
}
