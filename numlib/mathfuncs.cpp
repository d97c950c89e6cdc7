#include "numlib/mathfuncs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "numlib/constants.h"

namespace {

const char* NonFiniteText(long double X) {
  if (std::isnan(X)) return "NAN";
  if (std::isinf(X)) return X < 0 ? "-INF" : "INF";
  return nullptr;
}

// True when |X| lies exactly halfway between two multiples of 10^-Decimals: its lowest set bit then
// has the weight 2^-(Decimals+1), and no other binary value can end in a decimal 5 at that place.
bool IsDecimalTie(long double X, int Decimals) {
  if (X == 0) return false;
  int Exponent;
  const long double Fraction = std::frexp(std::fabs(X), &Exponent);  // |X| = Fraction * 2^Exponent
  const auto Mantissa = static_cast<uint64_t>(std::ldexp(Fraction, 64));
  const int LowestBitWeight = Exponent - 64 + __builtin_ctzll(Mantissa);
  return LowestBitWeight == -(Decimals + 1);
}

// Adds one unit in the last place to the decimal digits of Text (a sign, digits and at most one
// "."), carrying as far as needed: "0.99" gives "1.00", "-9" gives "-10".
void IncrementLastDigit(std::string& Text) {
  size_t I = Text.size();
  while (I > 0) {
    char& C = Text[--I];
    if (C == '.') continue;
    if (C == '-') break;
    if (C != '9') {
      ++C;
      return;
    }
    C = '0';
  }
  Text.insert(I + (I < Text.size() && Text[I] == '-' ? 1 : 0), 1, '1');
}

}  // namespace

std::string StrFixed(long double X, int Decimals) {
  if (const char* Text = NonFiniteText(X)) return Text;
  Decimals = std::clamp(Decimals, 0, MaxStrFixedDecimals);
  // The integer part of the largest extended value has 4933 digits.
  char Buffer[4933 + MaxStrFixedDecimals + 8];
  std::string Text;
  if (IsDecimalTie(X, Decimals)) {
    // The conversion rounds exact ties to even. A tie has exactly one more decimal than asked, a 5, so
    // its exact text is written out and rounded away from zero in decimal. (Moving the value outwards
    // by one unit of the binary format instead would overshoot wherever that unit exceeds half a unit
    // of the last decimal, as it does for large values with many decimals.)
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, X, std::chars_format::fixed, Decimals + 1);
    Text.assign(Buffer, Result.ptr - (Decimals == 0 ? 2 : 1));  // without the 5 (and a bare ".")
    IncrementLastDigit(Text);
  } else {
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, X, std::chars_format::fixed, Decimals);
    Text.assign(Buffer, Result.ptr);
  }
  // "-0" and "-0.00" are zero for a reader; drop the sign of a value that rounded to zero.
  if (Text[0] == '-' && Text.find_first_not_of("0.", 1) == std::string::npos) Text.erase(0, 1);
  return Text;
}

double Log10(double X) {
  if (!(X > 0)) throw EMathError("logarithm: invalid argument");
  return static_cast<double>(std::log(static_cast<long double>(X)) / cLn10);
}

int32_t FloorInt(double X) {
  if (std::isnan(X)) return 0;
  if (X >= 2147483647.0) return INT32_MAX;
  if (X < -2147483648.0) return INT32_MIN;
  // Rounding to nearest and stepping down when that overshoots gives the floor for every value.
  const auto K = static_cast<int64_t>(std::nearbyint(X));
  return static_cast<int32_t>(static_cast<double>(K) > X ? K - 1 : K);
}

std::string FormatEngineering(int Precision, double X) {
  if (const char* Text = NonFiniteText(X)) return Text;
  Precision = std::clamp(Precision, -9, 9);
  const int D = Precision > 1 ? Precision - 1 : Precision < -1 ? Precision + 1 : 0;
  if (X == 0) return StrFixed(0, std::abs(D));

  const bool Negative = X < 0;
  X = std::fabs(X);
  const double L = Log10(X);
  const int32_t E = FloorInt(L);
  const int32_t G = std::clamp(FloorInt(static_cast<double>(static_cast<long double>(L) / 3)), -6, 4);
  const int Decimals = std::max(0, std::abs(D) - (E - 3 * G));
  const long double GroupScale = std::exp(cLn10 * 3 * G);
  std::string Text = StrFixed(static_cast<long double>(X) / GroupScale, Decimals);

  if (G != 0) {
    static constexpr char Prefixes[] = "afpnum kMGT";
    const char Letter = Prefixes[G + 6];
    const size_t Point = Text.find('.');
    if (D < 0 && Point != std::string::npos)
      Text[Point] = Letter;
    else
      Text += Letter;
  }
  return Negative ? "-" + Text : Text;
}

void ExchangeInt(int32_t& A, int32_t& B) { std::swap(A, B); }

void ExchangeDouble(double& A, double& B) { std::swap(A, B); }

void ExchangeExtended(long double& A, long double& B) {
  // Byte copies, so that no value passes through the FPU and a signalling NaN stays what it was.
  unsigned char Temp[sizeof(long double)];
  std::memcpy(Temp, &A, sizeof Temp);
  std::memcpy(&A, &B, sizeof Temp);
  std::memcpy(&B, Temp, sizeof Temp);
}
