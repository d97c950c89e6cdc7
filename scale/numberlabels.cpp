#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "numlib/constants.h"
#include "numlib/mathfuncs.h"
#include "scale/labels.h"

namespace {

// The exponent form is eight characters; anything that does not fit shows as these.
const char* const NoFit = "********";

// The first three significant digits of A (A > 0) by arithmetic, and the decimal exponent of the
// first; false when the arithmetic (a few units of the last place off) cannot tell how they round to
// two, or A is too large or small for it. Near a boundary between two three-digit values W - 1 and W
// the rounding to two digits differs only when W ends in 5 (a tie, or just below one), so every other
// value, round tick values included, needs no decimal expansion at all.
bool ThreeDigitsByArithmetic(long double A, int& Digits, int& Exponent) {
  constexpr long double Margin = 1e-9L;  // of a unit of the third digit; the arithmetic errs by 1e-15
  int E = static_cast<int>(std::floor(std::log10(A)));
  long double Scaled = A / std::pow(10.0L, static_cast<long double>(E - 2));
  if (Scaled < 100) {
    --E;
    Scaled *= 10;
  } else if (Scaled >= 1000) {
    ++E;
    Scaled /= 10;
  }
  if (!(Scaled >= 100 && Scaled < 1000)) return false;
  const long double Whole = std::floor(Scaled);
  const int Last = static_cast<int>(Whole) % 10;
  if ((Scaled - Whole < Margin && Last == 5) || (Scaled - Whole > 1 - Margin && Last == 4)) return false;
  Digits = static_cast<int>(Whole);
  Exponent = E;
  return true;
}

// Significant digits of A (A > 0) rounded half away from zero to two, and the decimal exponent of the
// result. Rounding is decided on the exact binary value: a third digit of 5 or more rounds up. Exact
// ties at the third digit need a value of at most 3 significant decimal digits, which a binary value
// can only be between about 1e-3 and 1e30; there the first three digits are taken from the exact
// expansion. Elsewhere no tie exists, and the correctly rounded conversion gives the same digits.
void TwoSignificantDigits(long double A, int& D1, int& D2, int& Exponent) {
  if (int Digits; ThreeDigitsByArithmetic(A, Digits, Exponent)) {
    // Away from the boundaries the third digit alone decides, ties included (there are none here).
    D1 = Digits / 100;
    D2 = Digits / 10 % 10;
    if (Digits % 10 >= 5 && ++D2 == 10) {
      D2 = 0;
      if (++D1 == 10) {
        D1 = 1;
        ++Exponent;
      }
    }
    return;
  }
  // From 1e-3 the lowest bit of a 64-bit mantissa weighs at least 2^-73, so 110 significant digits
  // reach past it for every value below 1e30. Writing them all is slow, and 24 digits tell the same
  // first three: rounding at the 24th can only have changed those when it carried through the 4th to
  // 24th, which then read all 0; only such a value (a tie among them) is written out in full.
  constexpr int ExactDigits = 110, cShortDigits = 24;
  char Buffer[ExactDigits + 16];
  const bool ExactRange = A >= 1e-3L && A < 1e30L;
  const auto Write = [&](int Digits) {
    return std::to_chars(Buffer, Buffer + sizeof Buffer, A, std::chars_format::scientific, Digits - 1).ptr;
  };
  const char* End = Write(ExactRange ? cShortDigits : 2);
  if (ExactRange && std::string_view(Buffer + 4, cShortDigits - 3).find_first_not_of('0') == std::string_view::npos)
    End = Write(ExactDigits + 1);
  // "d.ddd...e+XX"
  const char* E = Buffer;
  while (E < End && *E != 'e') ++E;
  if (E + 1 < End && E[1] == '+') ++E;  // from_chars takes no "+"
  Exponent = 0;
  std::from_chars(E + 1, End, Exponent);
  D1 = Buffer[0] - '0';
  D2 = Buffer[2] - '0';
  if (ExactRange && Buffer[3] >= '5') {
    if (++D2 == 10) {
      D2 = 0;
      if (++D1 == 10) {
        D1 = 1;
        ++Exponent;
      }
    }
  }
}

std::string ExponentForm(long double Value) {
  if (!std::isfinite(Value)) return NoFit;
  if (Value == 0) return " 0.0E+00";
  int D1, D2, Exponent;
  TwoSignificantDigits(std::fabs(Value), D1, D2, Exponent);
  if (Exponent <= -100 || Exponent >= 100) return NoFit;
  std::string Text;
  Text += Value < 0 ? '-' : ' ';
  Text += static_cast<char>('0' + D1);
  Text += '.';
  Text += static_cast<char>('0' + D2);
  Text += 'E';
  Text += Exponent < 0 ? '-' : '+';
  const int Magnitude = std::abs(Exponent);
  Text += static_cast<char>('0' + Magnitude / 10);
  Text += static_cast<char>('0' + Magnitude % 10);
  return Text;
}

}  // namespace

std::string FormatTickNumber(long double Value, int Decimals) {
  if (Decimals == -1) return ExponentForm(Value);
  // A negative value keeps its sign also when it rounds to zero ("-0.00"): the text says on which
  // side of zero the tick lies. Decimals below -1 mean none, as in StrFixed.
  if (Value < 0) return "-" + StrFixed(-Value, Decimals);
  return StrFixed(Value, Decimals);
}

int AutoDecPlaces(int DecPlaces, long double A, long double B) {
  if (DecPlaces != -2 && DecPlaces != -3) return DecPlaces;
  const long double S = std::fabs(A - B);
  if (std::isnan(S) || S >= 1000000 || S <= 0.0001L) return -1;
  if (S >= 100) return 0;
  return 2 - static_cast<int>(std::nearbyint(std::log(S) / 2.5L));
}

int AutoDecPlacesLog(int DecPlaces, long double Lo, long double Hi) {
  if (DecPlaces != -2) return DecPlaces;
  if (Lo > Hi) std::swap(Lo, Hi);
  const long double Span = Hi - Lo;
  // A zero or non-finite lower end has no decade to count decimals from.
  if (std::isnan(Span) || Span >= 1000000 || Span <= 0.0001L || Lo == 0 || !std::isfinite(Lo)) return -1;
  if (Lo >= 1) return 0;
  return 1 - static_cast<int>(std::nearbyint(std::log(std::fabs(Lo)) / cLn10));
}

std::string ApplyInscript(const std::string& Text, const std::string& Inscript) {
  if (Text.empty()) return Text;
  const size_t Amp = Inscript.find('&');
  if (Amp == std::string::npos) return Inscript + Text;
  return Inscript.substr(0, Amp) + Text + Inscript.substr(Amp + 1);
}

namespace {

// The items of a "|"-separated list, views into it; an empty list has none.
std::vector<std::string_view> UserTickItems(std::string_view List) {
  std::vector<std::string_view> Items;
  if (List.empty()) return Items;
  for (size_t Start = 0;;) {
    const size_t Bar = List.find('|', Start);
    Items.push_back(List.substr(Start, Bar == std::string_view::npos ? std::string_view::npos : Bar - Start));
    if (Bar == std::string_view::npos) return Items;
    Start = Bar + 1;
  }
}

// The K-th (1-based) item; a K below 1 gets the first, past the end the last again.
std::string_view Item(const std::vector<std::string_view>& Items, int K) {
  if (Items.empty()) return {};
  return Items[static_cast<size_t>(std::clamp<int64_t>(K, 1, static_cast<int64_t>(Items.size())) - 1)];
}

// Appends as much of Piece as keeps Out within MaxLabelBytes, without cutting a UTF-8 sequence;
// false when not all of it fitted (and nothing more may follow).
bool AppendWithin(std::string& Out, std::string_view Piece) {
  if (Out.size() + Piece.size() <= MaxLabelBytes) {
    Out += Piece;
    return true;
  }
  size_t Room = MaxLabelBytes - std::min(Out.size(), MaxLabelBytes);
  while (Room > 0 && (static_cast<unsigned char>(Piece[Room]) & 0xC0) == 0x80) --Room;
  Out += Piece.substr(0, Room);
  return false;
}

}  // namespace

std::string UserTickItem(const std::string& List, int K) { return std::string(Item(UserTickItems(List), K)); }

TLabelFinisher::TLabelFinisher(TFigType LabelType, const std::string& UserTickText, const std::string& ScaleInscript)
    : fUserText(LabelType == ftUserText) {
  if (fUserText) {
    fItems = UserTickItems(UserTickText);
    return;
  }
  const std::string_view Inscript = ScaleInscript;
  const size_t Amp = Inscript.find('&');
  fBefore = Inscript.substr(0, Amp);
  if (Amp != std::string_view::npos) fAfter = Inscript.substr(Amp + 1);
}

std::string TLabelFinisher::Finish(std::string_view Number, int LabelNumber) const {
  std::string Label;
  Label.reserve(std::min(fBefore.size() + Number.size() + fAfter.size(), MaxLabelBytes));
  if (fUserText) {
    AppendWithin(Label, Item(fItems, LabelNumber));
  } else if (!Number.empty() && AppendWithin(Label, fBefore) && AppendWithin(Label, Number)) {
    AppendWithin(Label, fAfter);
  }
  return Label;
}
