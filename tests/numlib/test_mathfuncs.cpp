/*
 * Tests number formatting and small math helpers. FormatEngineering writes values with SI prefix
 * letters, and StrFixed writes fixed decimals with ties rounded away from zero. Log10, FloorInt,
 * three Exchange functions and the logarithm constants are checked as well. Most tests are tables
 * of inputs and expected text or values, and each failure message carries its inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "numlib/constants.h"
#include "numlib/mathfuncs.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A positive precision gives that many significant digits and a point before the prefix letter,
// while a negative one puts the letter where the point would be, as in 4k70. Precision 0 prints
// 4700 like precision 1, as "5k"; zero at precision 2 prints "0.0".
TEST(FormatEngineering, Table) {
  struct Case {
    int Precision;
    double X;
    const char* Text;
  };
  const Case Cases[] = {
      {3, 4700, "4.70k"},   {-3, 4700, "4k70"},   {3, 0.00123, "1.23m"}, {3, -4700, "-4.70k"},
      {3, 47, "47.0"},      {-3, 47, "47.0"},     {0, 4700, "5k"},       {2, 0, "0.0"},
      {3, 999.96, "1000"},  // the prefix is chosen before rounding carries into a fourth digit
      {3, 1000, "1.00k"},   {3, 1e6, "1.00M"},    {3, 10, "10.0"},       {3, 0.001, "1.00m"},
      {1, 4700, "5k"},      {-1, 4700, "5k"},     {-2, 4700, "4k7"},     {-2, 47, "47"},
      {12, 1.5, "1.50000000"},                        // precision clamped to 9
      {-12, 1234.5, "1k23450000"},                    // and to -9
      {3, 2.5e15, "2500T"},  {3, 1e18, "1000000T"},   // beyond T the digits grow
      {3, 4.7e-19, "0.470a"}, {3, 4.7e-21, "0.00470a"},  // below a the decimals grow
      {3, 0.5, "500m"},     {3, -0.0, "0.00"},
  };
  for (const Case& C : Cases) EXPECT_EQ(FormatEngineering(C.Precision, C.X), C.Text) << C.Precision << " " << C.X;
}

TEST(FormatEngineering, NonFiniteAndExtremeValuesGiveText) {
  EXPECT_EQ(FormatEngineering(3, NaN), "NAN");
  EXPECT_EQ(FormatEngineering(3, Inf), "INF");
  EXPECT_EQ(FormatEngineering(-3, -Inf), "-INF");
  const std::string Huge = FormatEngineering(3, 1.7e308);
  EXPECT_EQ(Huge.back(), 'T');
  EXPECT_EQ(Huge.size(), 298u);  // 1.7e308 / 1e12: 297 digits, no point, and the letter
  const std::string Tiny = FormatEngineering(3, 4.9e-324);
  EXPECT_EQ(Tiny.back(), 'a');
  // rfind from position 0 is a starts-with test: the smallest subnormal prints only zeros right
  // after the point, under the smallest prefix.
  EXPECT_EQ(Tiny.rfind("0.000", 0), 0u);
}

// Worked: 0.125 is exact in binary, so at two decimals it is a true tie and becomes 0.13, and
// -0.125 becomes -0.13. A result of -0.001 at two decimals has no minus sign, and a negative
// decimal count acts like 0.
TEST(StrFixed, RoundsAndFormatsWithoutLocale) {
  struct Case {
    long double X;
    int Decimals;
    const char* Text;
  };
  const Case Cases[] = {
      {0, 2, "0.00"},
      {2.5L, 0, "3"},          {-2.5L, 0, "-3"},     {0.125L, 2, "0.13"},  {-0.125L, 2, "-0.13"},
      {3.5L, 0, "4"},          {12345.678L, 1, "12345.7"}, {-0.001L, 2, "0.00"}, {1e20L, 0, "100000000000000000000"},
      {7, -3, "7"},            {0.5L, 0, "1"},       {1.5L, 0, "2"},
  };
  for (const Case& C : Cases) EXPECT_EQ(StrFixed(C.X, C.Decimals), C.Text) << static_cast<double>(C.X);
  EXPECT_EQ(StrFixed(NaN, 2), "NAN");
  EXPECT_EQ(StrFixed(-Inf, 2), "-INF");
  // A huge decimal count is capped: the text is "1." followed by MaxStrFixedDecimals digits.
  EXPECT_EQ(StrFixed(1, 1 << 30).size(), 2u + MaxStrFixedDecimals);
  // The largest long double is about 1.19e4932, so at 0 decimals it prints 4933 integer digits and
  // no point.
  EXPECT_EQ(StrFixed(std::numeric_limits<long double>::max(), 0).size(), 4933u);
}

// Exact ties round away from zero at every magnitude, also where one unit of the binary format is
// larger than half a unit of the last decimal.
TEST(StrFixed, ExactTiesRoundAwayFromZeroAtEveryMagnitude) {
  const std::tuple<long double, int, const char*> Cases[] = {
      {17592186044416.0078125L, 6, "17592186044416.007813"},
      {2814820599042.09765625L, 7, "2814820599042.0976563"},
      {-2814820599042.09765625L, 7, "-2814820599042.0976563"},
      {9.5L, 0, "10"},
      {-99.5L, 0, "-100"},
      {0.99951171875L, 10, "0.9995117188"},
  };
  for (const auto& [X, Decimals, Text] : Cases) EXPECT_EQ(StrFixed(X, Decimals), Text) << Text;

  // 2^E + 2^-(D+1) is a tie at D decimals whenever the extended format holds it exactly; its
  // decimals read 5^(D+1) / 10, rounded up.
  for (int D = 0; D <= 20; ++D) {
    // Five is 5^(D+1), and Fraction rounds Five / 10 up. For example, with D = 1, Five is 25 and
    // Fraction is 3, so 2^E + 0.25 is expected to end in ".3"; with D = 0, Fraction is 1 and is
    // added to the integer part.
    uint64_t Five = 1;
    for (int I = 0; I <= D; ++I) Five *= 5;
    const uint64_t Fraction = (Five + 5) / 10;  // D digits, or 1 carried into the integer for D = 0
    // E + D + 1 <= 63 keeps the bits from 2^E down to 2^-(D+1) within a 64-bit significand, so X
    // is exact, and E < 64 keeps the shift defined.
    for (int E = 0; E + D + 1 <= 63 && E < 64; ++E) {
      const uint64_t Whole = (uint64_t{1} << E) + (D == 0 ? Fraction : 0);
      std::string Expected = std::to_string(Whole);
      if (D > 0) {
        const std::string Digits = std::to_string(Fraction);
        // Pads Fraction with leading zeros to D digits: with D = 3, 0.0625 gives Fraction 63 and
        // the decimals ".063".
        Expected += "." + std::string(static_cast<size_t>(D) - Digits.size(), '0') + Digits;
      }
      const long double X = std::ldexp(1.0L, E) + std::ldexp(1.0L, -(D + 1));
      EXPECT_EQ(StrFixed(X, D), Expected) << "E " << E << " D " << D;
      EXPECT_EQ(StrFixed(-X, D), "-" + Expected) << "E " << E << " D " << D;
    }
  }
}

// Every exact power of ten from 1e-300 to 1e300 must floor to its exponent, so a logarithm a hair
// below the integer fails. Log10 of Inf is Inf, while zero, negatives, NaN and -Inf throw
// EMathError.
TEST(Log10, ExactPowersOfTenAndErrors) {
  for (int E = -300; E <= 300; ++E) {
    const double X = std::stod("1e" + std::to_string(E));
    EXPECT_EQ(FloorInt(Log10(X)), E) << X;
  }
  EXPECT_NEAR(Log10(2), 0.30102999566398120, 1e-16);
  EXPECT_EQ(Log10(Inf), Inf);
  for (double Bad : {0.0, -0.0, -1.0, NaN, -Inf}) {
    try {
      Log10(Bad);
      // FAIL ends the test at the first bad argument that does not throw.
      FAIL() << Bad;
    } catch (const EMathError& E) {
      EXPECT_STREQ(E.what(), "logarithm: invalid argument");
    }
  }
}

// Rounds toward minus infinity and saturates at the int32 limits; infinities saturate too, NaN
// gives 0 and -0.0 gives 0.
TEST(FloorInt, Table) {
  struct Case {
    double X;
    int32_t Floor;
  };
  const Case Cases[] = {
      {2.5, 2},   {-2.5, -3}, {3.5, 3},    {-0.5, -1},  {0.0, 0},   {-0.0, 0},    {7.0, 7},
      {-7.0, -7}, {1e-300, 0}, {-1e-300, -1}, {2147483646.7, 2147483646}, {2147483647.0, 2147483647},
      {-2147483648.0, INT32_MIN}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {Inf, INT32_MAX},
      {-Inf, INT32_MIN}, {NaN, 0},
  };
  for (const Case& C : Cases) EXPECT_EQ(FloorInt(C.X), C.Floor) << C.X;
}

// Swaps must move exact bits: -0.0 keeps its sign and NaN stays NaN. The signaling NaN is compared
// byte by byte over the ten bytes of the extended value, because == is false for any NaN.
TEST(Exchange, SwapsEveryBit) {
  int32_t A = 1, B = -2;
  ExchangeInt(A, B);
  EXPECT_EQ(A, -2);
  EXPECT_EQ(B, 1);
  double X = -0.0, Y = NaN;
  ExchangeDouble(X, Y);
  EXPECT_TRUE(std::isnan(X));
  EXPECT_TRUE(std::signbit(Y) && Y == 0);
  long double P = std::numeric_limits<long double>::signaling_NaN(), Q = -0.0L;
  unsigned char Before[10];
  std::memcpy(Before, &P, 10);
  ExchangeExtended(P, Q);
  EXPECT_EQ(std::memcmp(Before, &Q, 10), 0);
  EXPECT_TRUE(std::signbit(P) && P == 0);
}

// Each constant, cut to double, must equal its printed decimals, and exp of cLn10 must give
// exactly 10 in long double.
TEST(Constants, MatchTheirDecimals) {
  EXPECT_EQ(static_cast<double>(cLn10), 2.302585092994046);
  EXPECT_EQ(std::exp(cLn10), 10.0L);
  EXPECT_EQ(static_cast<double>(cLog10of2), 0.3010299956639812);
  EXPECT_EQ(static_cast<double>(cLog10of5), 0.6989700043360189);
}

}  // namespace
