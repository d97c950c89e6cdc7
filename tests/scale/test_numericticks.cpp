/*
 * Tests the numeric side of the scale: tick number text, automatic decimal places, unit and
 * user-text labels, and the linear and logarithmic tick walks. Axis and LogAxis build a
 * TTickSettings with every other field at its default, Walk runs the walk that Logarithmic
 * selects, and Values and Labels split the resulting ticks by kind for comparison. The tests fix
 * rounding rules, the slack allowed at range ends, the order of short and long ticks, label hiding
 * and truncation, and the bounds every walk keeps on hostile ranges.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <random>
#include <limits>
#include <string>
#include <vector>

#include "scale/labels.h"
#include "scale/ticks.h"

namespace {

// Non-finite range ends and inputs, used to check that walks and formatters stay bounded.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// MinTicks defaults to 3, the count most tests rely on; 0 selects the fixed step of one and
// negative counts are tried as hostile input.
TTickSettings Axis(double Low, double High, int MinTicks = 3) {
  TTickSettings S;
  S.RangeLow = Low;
  S.RangeHigh = High;
  S.MinTicks = MinTicks;
  return S;
}

// A fresh Out each call keeps ticks from an earlier walk out of the result. The walks' return
// values are ignored here, and LogTickWalk may still report a Linear walk when the range spans
// less than a decade.
TScaleTicks Walk(const TTickSettings& S) {
  TScaleTicks Out;
  if (S.Logarithmic)
    LogTickWalk(S, Out);
  else
    LinearTickWalk(S, Out);
  return Out;
}

// Keeps walk order, so Values(T, false) lists the short ticks and Values(T, true) the long ones as
// they were emitted.
std::vector<double> Values(const TScaleTicks& T, bool Long) {
  std::vector<double> V;
  for (const TScaleTick& Tick : T.Ticks)
    if (Tick.Long == Long) V.push_back(Tick.Value);
  return V;
}

// Only Labelled ticks contribute, so a hidden label shows up as "" only if the tick is still
// marked Labelled; unlabelled ticks are absent altogether.
std::vector<std::string> Labels(const TScaleTicks& T) {
  std::vector<std::string> L;
  for (const TScaleTick& Tick : T.Ticks)
    if (Tick.Labelled) L.push_back(Tick.Label);
  return L;
}

// The tolerance is relative above 1 and absolute below it: 1e-12 near zero, about 1e-6 at a
// million. The ASSERT on sizes leaves only this helper, not the calling test.
void ExpectValues(const std::vector<double>& Actual, const std::vector<double>& Expected) {
  ASSERT_EQ(Actual.size(), Expected.size());
  for (size_t I = 0; I < Actual.size(); ++I) EXPECT_NEAR(Actual[I], Expected[I], 1e-12 * (1 + std::fabs(Expected[I]))) << I;
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(FormatTickNumber, FixedAndExponentForms) {
  // Decimals -1 asks for the eight-character exponent form with a leading sign or space; 0 and
  // above ask for fixed decimals.
  struct Case {
    long double Value;
    int Decimals;
    const char* Text;
  };
  const Case Cases[] = {
      {2500000, -1, " 2.5E+06"},
      {-0.00001L, -1, "-1.0E-05"},
      {0, -1, " 0.0E+00"},
      {1.25L, -1, " 1.3E+00"},      // an exact tie rounds away from zero
      {-1250000, -1, "-1.3E+06"},
      {0.0625L, -1, " 6.3E-02"},
      {1.15, -1, " 1.1E+00"},       // the double 1.15 lies below the tie
      {99.5L, -1, " 1.0E+02"},      // the carry moves the exponent
      {9.94e99L, -1, " 9.9E+99"},
      {9.96e99L, -1, "********"},   // rounds to 1.0E+100
      {1e-99L, -1, " 1.0E-99"},
      {1e-100L, -1, "********"},
      {-1e300L, -1, "********"},
      {1234.5L, 0, "1235"},
      {0.125L, 2, "0.13"},
      {-7.25L, 1, "-7.3"},
      {3, 2, "3.00"},
      {-0.001L, 2, "-0.00"},
      {1e15L, 0, "1000000000000000"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FormatTickNumber(C.Value, C.Decimals), C.Text) << static_cast<double>(C.Value) << " " << C.Decimals;
}

// The exponent form rounds half away from zero on the exact value: checked against the digits of the
// full expansion, for ties, for the extended values next to them, and for values of every magnitude.
TEST(FormatTickNumber, ExponentFormRoundsOnTheExactValue) {
  // Builds the reference text from 150 significant digits of the exact value. In that text
  // Digits[0] is the first digit, Digits[2] the second and Digits[3] the third, which decides
  // rounding on the magnitude, so ties go away from zero. A carry can ripple into the exponent:
  // 9.96e99 becomes 1.0e100, and any exponent outside -99..99 gives the eight asterisks.
  const auto Expected = [](long double V) {
    char Digits[200];
    *std::to_chars(Digits, Digits + sizeof Digits - 1, std::fabs(V), std::chars_format::scientific, 150).ptr = 0;
    int D1 = Digits[0] - '0', D2 = Digits[2] - '0', Exponent = std::atoi(std::strchr(Digits, 'e') + 1);
    if (Digits[3] >= '5' && ++D2 == 10) {
      D2 = 0;
      if (++D1 == 10) D1 = 1, ++Exponent;
    }
    if (Exponent <= -100 || Exponent >= 100) return std::string("********");
    char Text[16];
    std::snprintf(Text, sizeof Text, "%c%d.%dE%c%02d", V < 0 ? '-' : ' ', D1, D2, Exponent < 0 ? '-' : '+',
                  std::abs(Exponent));
    return std::string(Text);
  };
  std::vector<long double> Values;
  for (int E = -6; E <= 32; ++E)
    for (int M = 100; M <= 999; M += 7) {
      // The digits of M followed by a 5: M = 128 and E = 0 give 1285e-3, or 1.285. Both long
      // double neighbours and the negation are added so rounding is checked just below, at and
      // just above the value.
      const long double Tie = std::stold(std::to_string(M) + "5e" + std::to_string(E - 3));
      Values.insert(Values.end(), {Tie, std::nextafter(Tie, 0.0L), std::nextafter(Tie, 1e40L), -Tie});
      // Three significant digits, e.g. 1.28 for M = 128 and E = 0, the shape a tick value usually
      // has, again with its two neighbours.
      const long double Round = std::stold(std::to_string(M) + "e" + std::to_string(E - 2));  // a tick value
      Values.insert(Values.end(), {Round, std::nextafter(Round, 0.0L), std::nextafter(Round, 1e40L)});
    }
  // Hand-picked values: exact binary ties such as 1.25 and 0.0625, and ones such as 99.5 whose
  // rounding carries into the next power of ten.
  for (const long double Exact : {1.25L, 0.0625L, 1250000.0L, 9.95L, 99.5L, 0.0009995L})
    Values.insert(Values.end(), {Exact, std::nextafter(Exact, 0.0L), std::nextafter(Exact, 1e40L)});
  // A fixed seed keeps the random values, and so any failure, the same on every run.
  std::mt19937_64 Random(5);
  for (int I = 0; I < 20000; ++I) {  // all 64 bits of the mantissa random, near 1 and far from it
    // Setting the top bit gives a full 64-bit mantissa in [2^63, 2^64). ldexp then puts the value
    // between 2^k and 2^(k+1), with k from -Spread/2 up to Spread/2 - 1.
    const auto Mantissa = static_cast<long double>(Random() | (uint64_t{1} << 63));
    const int Spread = I % 2 == 0 ? 400 : 32000;
    Values.push_back(std::ldexp(Mantissa, static_cast<int>(Random() % Spread) - Spread / 2 - 63));
  }
  // Every mismatch is counted, but only the first four are reported so that a systematic error
  // does not flood the output.
  int Wrong = 0;
  for (const long double V : Values) {
    if (FormatTickNumber(V, -1) != Expected(V)) {
      if (++Wrong < 5) ADD_FAILURE() << std::setprecision(25) << V << ": " << FormatTickNumber(V, -1) << " not " << Expected(V);
    }
  }
  EXPECT_EQ(Wrong, 0);
}

// DecPlaces -2 and -3 both derive the places from the span here, while -1, 0 and 5 come back
// unchanged. A span of a million or more, one of the extended 0.0001 or less, or a NaN end gives
// -1, the exponent form. The double 0.0001 lies slightly above the extended one and still gets 6.
TEST(AutoDecPlaces, FromTheSpan) {
  struct Case {
    int DecPlaces;
    long double A, B;
    int Result;
  };
  const Case Cases[] = {
      {-2, 0, 2, 2},       {-2, 0, 10, 1},      {-2, 50, 0, 0},     {-2, 0, 0.1L, 3},
      {-2, 0, 0.01L, 4},   {-3, 0, 0.01L, 4},   {-2, 0, 100, 0},    {-2, 0, 99.99L, 0},
      {-2, 0, 999999, 0},  {-2, 0, 1000000, -1}, {-2, 0, 0.0001L, -1},
      {-2, 0, 0.0001, 6},  // the double 0.0001 lies above the extended 0.0001
      {-2, 0, NaN, -1},    {-1, 0, 1, -1},      {0, 0, 1, 0},       {5, 0, 1e9L, 5},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(AutoDecPlaces(C.DecPlaces, C.A, C.B), C.Result)
        << C.DecPlaces << " " << static_cast<double>(C.A) << ".." << static_cast<double>(C.B);
}

// Only the lower end counts, whichever argument holds it: 0.01..10 and 10..0.01 both give 3. Here
// -3 comes back unchanged, and a lower end of 0 has no decade and gives -1.
TEST(AutoDecPlacesLog, FromTheLowerEnd) {
  struct Case {
    int DecPlaces;
    long double Lo, Hi;
    int Result;
  };
  const Case Cases[] = {
      {-2, 0.01L, 10, 3}, {-2, 10, 0.01L, 3}, {-2, 0.5L, 50, 1}, {-2, 1, 1000, 0},
      {-2, 1, 2e6L, -1},  {-2, 1e-5L, 5e-5L, -1}, {-3, 0.01L, 10, -3}, {4, 0.01L, 10, 4},
      {-2, 0, 10, -1},  // no decade below zero
  };
  for (const Case& C : Cases)
    EXPECT_EQ(AutoDecPlacesLog(C.DecPlaces, C.Lo, C.Hi), C.Result)
        << C.DecPlaces << " " << static_cast<double>(C.Lo) << ".." << static_cast<double>(C.Hi);
}

// Only the first '&' is replaced by the number. Text without '&' becomes a prefix, and an empty
// number gives an empty result whatever the inscript.
TEST(ApplyInscript, PrefixOrPlaceholder) {
  EXPECT_EQ(ApplyInscript("50", "&%"), "50%");
  EXPECT_EQ(ApplyInscript("50", "$"), "$50");
  EXPECT_EQ(ApplyInscript("5", "ab&cd&"), "ab5cd&");
  EXPECT_EQ(ApplyInscript("5", ""), "5");
  EXPECT_EQ(ApplyInscript("", "&%"), "");
}

// Items are separated by '|' and counted from one. An index past the end gives the last item, even
// an empty one, K = 0 gives the first, and empty fields are kept as items.
TEST(UserTickItem, ItemsCountedFromOne) {
  struct Case {
    const char* List;
    int K;
    const char* Item;
  };
  const Case Cases[] = {
      {"Mon|Tue|Wed", 1, "Mon"}, {"Mon|Tue|Wed", 3, "Wed"}, {"Mon|Tue|Wed", 4, "Wed"},
      {"Mon|Tue|Wed", 99, "Wed"}, {"A||C", 2, ""},          {"A|B|", 3, ""},
      {"A|B|", 5, ""},          {"", 1, ""},               {"Solo", 2, "Solo"},
      {"A|B", 0, "A"},
  };
  for (const Case& C : Cases) EXPECT_EQ(UserTickItem(C.List, C.K), C.Item) << C.List << " " << C.K;
}

// A finished label is what the unit or user text makes of the number, cut to MaxLabelBytes at a
// character boundary: kilobytes of unit text are not copied once per tick.
TEST(LabelFinisher, AsInscriptAndUserTextButNeverLonger) {
  // The 300-byte inscripts push the full text past MaxLabelBytes from either side of the '&', so
  // truncation is checked with the number both cut off and kept.
  const std::string Inscripts[] = {"&%", "$", "ab&cd&", "", std::string(300, 'u') + "&", "&" + std::string(300, 'v')};
  for (const std::string& Inscript : Inscripts) {
    const TLabelFinisher Finish(ftNum, "", Inscript);
    for (const std::string Number : {"50", "", "-1.0E-05"}) {
      const std::string Full = ApplyInscript(Number, Inscript);
      // The reference is the untruncated ApplyInscript result cut to MaxLabelBytes, so the
      // finisher must match it byte for byte.
      EXPECT_EQ(Finish.Finish(Number, 1), Full.substr(0, MaxLabelBytes)) << Inscript << " " << Number;
    }
  }
  // The cut does not split a character: 255 bytes and a two-byte letter leave 255.
  EXPECT_EQ(TLabelFinisher(ftNum, "", std::string(255, 'x') + "\xC3\xBC&").Finish("1", 1), std::string(255, 'x'));

  // "1|2|...|3000" holds thousands of items. K = 2999 reaches deep into the list and K = 5000 goes
  // past its end.
  std::string Many;
  for (int I = 1; I <= 3000; ++I) Many += (I > 1 ? "|" : "") + std::to_string(I);
  const std::string Lists[] = {"Mon|Tue|Wed", "A||C", "", Many, std::string(400, 'w')};
  for (const std::string& List : Lists) {
    // The "&%" inscript plays no part for user text: the expected label is the user item alone.
    const TLabelFinisher Finish(ftUserText, List, "&%");
    for (int K : {0, 1, 2, 4, 2999, 5000})
      EXPECT_EQ(Finish.Finish("7", K), UserTickItem(List, K).substr(0, MaxLabelBytes)) << K;
  }
}

// ---------------------------------------------------------------------------------------------
// Linear walk

TEST(LinearTickWalk, ShortTicksFirstThenLongTicks) {
  // Over -1..1 with three ticks the long step is 0.5 and the short step 0.1. The 21 short ticks
  // come first, then the 5 long ones, and only the long ones are labelled.
  const TScaleTicks T = Walk(Axis(-1, 1));
  EXPECT_EQ(T.Walk, TTickWalk::Linear);
  ASSERT_EQ(T.Ticks.size(), 26u);
  for (size_t I = 0; I < T.Ticks.size(); ++I) {
    EXPECT_EQ(T.Ticks[I].Long, I >= 21) << I;
    EXPECT_EQ(T.Ticks[I].Labelled, I >= 21) << I;
  }
  std::vector<double> Short;
  for (int K = -10; K <= 10; ++K) Short.push_back(K / 10.0);
  ExpectValues(Values(T, false), Short);
  ExpectValues(Values(T, true), {-1, -0.5, 0, 0.5, 1});
  EXPECT_EQ(Labels(T), (std::vector<std::string>{"-1.00", "-0.50", "0.00", "0.50", "1.00"}));

  // Without short ticks only the five long ticks remain.
  TTickSettings NoShort = Axis(-1, 1);
  NoShort.ShortTicks = false;
  EXPECT_EQ(Walk(NoShort).Ticks.size(), 5u);
}

// A reversed range walks with a negative step, here -2 from 10 down to 0.
TEST(LinearTickWalk, ReversedRangeWalksDownward) {
  TTickSettings S = Axis(10, 0);
  S.ShortTicks = false;
  const TScaleTicks T = Walk(S);
  ExpectValues(Values(T, true), {10, 8, 6, 4, 2, 0});
}

TEST(LinearTickWalk, EndsReachedWithinAThousandthOfAStep) {
  // Step 0.2, substep 0.05: a tick may lie 0.0002 (long) or 0.00005 (short) beyond either end.
  struct Case {
    double Low, High;
    double FirstShort, LastShort, FirstLong, LastLong;
  };
  // With a long slack of 0.0002 and a short one of 0.00005: High 0.99985 lies 0.00015 below 1, so
  // the long tick 1.0 is kept but the last short tick is 0.95. High 0.9997 lies 0.0003 below 1, so
  // the long ticks end at 0.8. Low 0.00007 still admits the long tick 0 but not the short one.
  const Case Cases[] = {
      {0, 0.99985, 0, 0.95, 0, 1.0},
      {0, 0.9997, 0, 0.95, 0, 0.8},
      {0, 0.99997, 0, 1.0, 0, 1.0},
      {0.00003, 1, 0, 1.0, 0, 1.0},
      {0.00007, 1, 0.05, 1.0, 0, 1.0},
      {0.00025, 1, 0.05, 1.0, 0.2, 1.0},
  };
  for (const Case& C : Cases) {
    const TScaleTicks T = Walk(Axis(C.Low, C.High));
    const std::vector<double> Short = Values(T, false), Long = Values(T, true);
    ASSERT_FALSE(Short.empty() || Long.empty());
    EXPECT_NEAR(Short.front(), C.FirstShort, 1e-12) << C.Low << ".." << C.High;
    EXPECT_NEAR(Short.back(), C.LastShort, 1e-12) << C.Low << ".." << C.High;
    EXPECT_NEAR(Long.front(), C.FirstLong, 1e-12) << C.Low << ".." << C.High;
    EXPECT_NEAR(Long.back(), C.LastLong, 1e-12) << C.Low << ".." << C.High;
  }
}

TEST(LinearTickWalk, NumberLabels) {
  struct Case {
    double Low, High;
    int DecPlaces;
    TFigType LabelType;
    const char* Inscript;
    const char* UserText;
    std::vector<std::string> Labels;
  };
  const Case Cases[] = {
      {0, 1, -2, ftNum, "", "", {"0.00", "0.20", "0.40", "0.60", "0.80", "1.00"}},
      {0, 100, -2, ftNum, "", "", {"0", "20", "40", "60", "80", "100"}},
      {0, 2000000, -2, ftNum, "", "", {"0.0", " 5.0E+05", " 1.0E+06", " 1.5E+06", " 2.0E+06"}},
      {0, 0.03, -2, ftNum, "", "", {"0.000", "0.010", "0.020", "0.030"}},  // the double 0.03 counts as 3 x 0.01
      // the zero tick of a wide span reads "0.0" whatever the decimals, "0" with none
      {-200000, 200000, 2, ftNum, "", "", {"-200000.00", "-100000.00", "0.0", "100000.00", "200000.00"}},
      {-20000, 20000, 2, ftNum, "", "", {"-20000.00", "-10000.00", "0.00", "10000.00", "20000.00"}},
      // the zero tick is computed as 2.7e-20, which must not print
      {-0.54, 0.9, -1, ftNum, "", "",
       {"-4.0E-01", "-2.0E-01", " 0.0E+00", " 2.0E-01", " 4.0E-01", " 6.0E-01", " 8.0E-01"}},
      // DecPlaces 0 keeps only the whole numbers
      {0, 1, 0, ftNum, "", "", {"0", "", "", "", "", "1"}},
      {10, 11, 12, ftNum, "&%", "",  // cut to 14 characters before the unit is added
       {"10.00000000000%", "10.20000000000%", "10.40000000000%", "10.60000000000%", "10.80000000000%",
        "11.00000000000%"}},
      {0, 100, -2, ftNum, "$", "", {"$0", "$20", "$40", "$60", "$80", "$100"}},
      {0, 3, -2, ftUserText, "&%", "Mon|Tue|Wed", {"Mon", "Tue", "Wed", "Wed"}},
      {0, 3, -2, ftUserText, "", "A||C", {"A", "", "C", "C"}},
      {0, 0.5, 0, ftUserText, "", "a|b|c|d", {"a", "b", "c", "d", "d", "d"}},  // user texts are never hidden
      {0, 3, -2, ftTime, "s&", "", {"s0.00", "s1.00", "s2.00", "s3.00"}},  // a declined time scale labels numbers
  };
  // Each case sets only the label fields; MinTicks stays 3 and short ticks stay on.
  for (const Case& C : Cases) {
    TTickSettings S = Axis(C.Low, C.High);
    S.DecPlaces = C.DecPlaces;
    S.LabelType = C.LabelType;
    S.ScaleInscript = C.Inscript;
    S.UserTickText = C.UserText;
    EXPECT_EQ(Labels(Walk(S)), C.Labels) << C.Low << ".." << C.High << " DecPlaces " << C.DecPlaces;
  }
}

// DecPlaces 0 hides the labels of ticks that are not whole numbers; a whole tick keeps its label at
// every magnitude, although the walk leaves it a relative error of about 1e-17.
TEST(LinearTickWalk, DecPlacesZeroKeepsWholeTicksAtEveryMagnitude) {
  // DecPlaces 0 makes every label either a whole number or empty.
  auto LabelsOf = [](double Low, double High, int MinTicks) {
    TTickSettings S = Axis(Low, High, MinTicks);
    S.DecPlaces = 0;
    return Labels(Walk(S));
  };
  EXPECT_EQ(LabelsOf(0, 1e12, 3), (std::vector<std::string>{"0", "200000000000", "400000000000", "600000000000",
                                                              "800000000000", "1000000000000"}));
  EXPECT_EQ(LabelsOf(123456789012, 123456799012, 3),
            (std::vector<std::string>{"123456790000", "123456792000", "123456794000", "123456796000",
                                      "123456798000"}));
  // Lows from about 1.23 up to 1.23e19, each with a span of 10^max(E-3, 1), so at every magnitude
  // the walk yields whole ticks that must keep their text.
  for (int E = 0; E <= 19; ++E) {
    const double Low = 1.23456789 * std::pow(10.0, E), Span = std::pow(10.0, std::max(E - 3, 1));
    for (int MinTicks : {2, 3, 5, 7}) {
      TTickSettings S = Axis(Low, Low + Span, MinTicks);
      S.DecPlaces = 0;
      for (const TScaleTick& Tick : Walk(S).Ticks) {
        if (Tick.Labelled) {
          EXPECT_NE(Tick.Label, "") << Tick.Value << " on " << Low << " + " << Span;
        }
      }
    }
  }
  // Ticks that are not whole stay unlabelled, small or large.
  EXPECT_EQ(LabelsOf(1e6, 1e6 + 2, 4),
            (std::vector<std::string>{"1000000", "", "", "", "", "1000001", "", "", "", "", "1000002"}));
  // With four ticks over a span of 2, the steps (0.2 in the 1e6 case) make most ticks fractional.
  // A label must be empty exactly when its value is not whole, and at least two whole ticks must
  // remain.
  for (double Low : {1e9, 1e12, 1e15}) {
    TTickSettings S = Axis(Low, Low + 2, 4);
    S.DecPlaces = 0;
    int Whole = 0;
    for (const TScaleTick& Tick : Walk(S).Ticks) {
      if (!Tick.Labelled) continue;
      EXPECT_EQ(Tick.Label.empty(), Tick.Value != std::nearbyint(Tick.Value)) << Tick.Value;
      Whole += !Tick.Label.empty();
    }
    EXPECT_GE(Whole, 2) << Low;
  }
}

TEST(LinearTickWalk, NoFiguresMeansNoLabels) {
  TTickSettings S = Axis(0, 1);
  S.LabelType = ftNoFigs;
  // ftNoFigs still walks the six long ticks but marks none of them labelled and gives them no
  // text.
  const TScaleTicks T = Walk(S);
  ASSERT_EQ(Values(T, true).size(), 6u);
  for (const TScaleTick& Tick : T.Ticks) {
    EXPECT_FALSE(Tick.Labelled);
    EXPECT_EQ(Tick.Label, "");
  }
}

TEST(LinearTickWalk, FixedStepOfOne) {
  // MinTicks 0 selects the fixed step of 1 with short ticks every 0.2, giving 51 short ticks over
  // 0..10.
  const TScaleTicks Forward = Walk(Axis(0, 10, 0));
  EXPECT_EQ(Values(Forward, false).size(), 51u);
  ExpectValues(Values(Forward, true), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

  // A reversed range gets the mirror image: step -1 from the first whole number at or below RangeLow.
  const TScaleTicks Reversed = Walk(Axis(10.5, 0, 0));
  ExpectValues(Values(Reversed, true), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  ASSERT_FALSE(Values(Reversed, false).empty());
  EXPECT_DOUBLE_EQ(Values(Reversed, false).front(), 10.0);
  EXPECT_DOUBLE_EQ(Values(Reversed, false).back(), 0.0);
}

TEST(TickWalks, AnyRangeEndsBounded) {
  struct Case {
    double Low, High;
    int MinTicks;
    bool Logarithmic;
  };
  // Mixes non-finite ends, zero and subnormal spans, spans of 1e300, negative MinTicks, and log
  // ranges that touch or cross zero.
  const Case Cases[] = {
      {NaN, 1, 3, false},      {0, NaN, 3, false},     {0, Inf, 3, false},     {-Inf, Inf, 0, false},
      {0, 1e300, 0, false},    {-1e300, 1e300, 3, false}, {1e300, 0, 0, false}, {0, 1e-300, 3, false},
      {1, 1 + 2.2e-16, 3, false}, {5, 5, 3, false},    {1e20, 1e20 + 16384, 0, false}, {0, 1, -3, false},
      {NaN, 10, 3, true},      {1, Inf, 3, true},      {0, 1000, 3, true},     {-10, -1000, 3, true},
      {-1, 1000, 3, true},     {1e-300, 1e300, 10, true}, {5e-324, 1.7e308, 10, true},
  };
  // These cases only check that the tick count stays within MaxWalkTicks and that no tick is NaN;
  // the tick values themselves are not checked.
  for (const Case& C : Cases) {
    TTickSettings S = Axis(C.Low, C.High, C.MinTicks);
    S.Logarithmic = C.Logarithmic;
    const TScaleTicks T = Walk(S);
    EXPECT_LE(T.Ticks.size(), MaxWalkTicks) << C.Low << ".." << C.High;
    for (const TScaleTick& Tick : T.Ticks) EXPECT_FALSE(std::isnan(Tick.Value)) << C.Low << ".." << C.High;
  }
  // Ranges that cannot be walked give no ticks at all.
  for (const Case& C : {Case{NaN, 1, 3, false}, Case{0, Inf, 3, false}, Case{5, 5, 3, false},
                        Case{NaN, 10, 3, true}, Case{0, 1000, 3, true}, Case{-10, -1000, 3, true}}) {
    TTickSettings S = Axis(C.Low, C.High, C.MinTicks);
    S.Logarithmic = C.Logarithmic;
    EXPECT_TRUE(Walk(S).Ticks.empty()) << C.Low << ".." << C.High;
  }
  // The fixed step over 1e300 stops at the walk limit; beyond the resolution it stops at once.
  EXPECT_EQ(Walk(Axis(0, 1e300, 0)).Ticks.size(), MaxWalkTicks);
  // Adjacent doubles near 1e20 are 16384 apart, so this range is a single representable gap and a
  // step of 1 cannot move.
  EXPECT_EQ(Walk(Axis(1e20, 1e20 + 16384, 0)).Ticks.size(), 2u);
  // The log walk of 600 decades labels each one.
  TTickSettings Wide = Axis(1e-300, 1e300, 3);
  Wide.Logarithmic = true;
  // 1e-300..1e300 is 600 decades, so 601 decade ticks with both ends included.
  EXPECT_EQ(Walk(Wide).Ticks.size(), 601u);
}

// ---------------------------------------------------------------------------------------------
// Logarithmic walk

TTickSettings LogAxis(double Low, double High, int MinTicks = 3) {
  // Same defaults as Axis with the logarithmic walk selected.
  TTickSettings S = Axis(Low, High, MinTicks);
  S.Logarithmic = true;
  return S;
}

TEST(LogTickWalk, DecadesOnly) {
  // With three ticks over three decades only the decades are drawn and there are no short ticks.
  const TScaleTicks T = Walk(LogAxis(1, 1000));
  EXPECT_EQ(T.Walk, TTickWalk::Logarithmic);
  ExpectValues(Values(T, true), {1, 10, 100, 1000});
  EXPECT_TRUE(Values(T, false).empty());
  EXPECT_EQ(Labels(T), (std::vector<std::string>{"1", "10", "100", "1000"}));
  // a reversed range is walked from its lower end as well
  ExpectValues(Values(Walk(LogAxis(1000, 1)), true), {1, 10, 100, 1000});
}

TEST(LogTickWalk, ManyTicksPerDecade) {
  // With four ticks each decade gets short ticks at 1..9 times the decade. Only mantissas 1, 2 and
  // 5 become long and labelled.
  const TScaleTicks T = Walk(LogAxis(1, 1000, 4));
  std::vector<double> All;
  for (const TScaleTick& Tick : T.Ticks) All.push_back(Tick.Value);
  std::vector<double> Expected;
  for (double Decade : {1.0, 10.0, 100.0})
    for (int X = 1; X <= 9; ++X) Expected.push_back(X * Decade);
  Expected.push_back(1000);
  ExpectValues(All, Expected);
  for (const TScaleTick& Tick : T.Ticks) {
    // The 1e-9 nudge keeps an exact power of ten whose log10 lands just below an integer in its
    // own decade.
    const double Mantissa = Tick.Value / std::pow(10.0, std::floor(std::log10(Tick.Value) + 1e-9));
    const bool Marked = std::fabs(Mantissa - 1) < 1e-9 || std::fabs(Mantissa - 2) < 1e-9 || std::fabs(Mantissa - 5) < 1e-9;
    EXPECT_EQ(Tick.Long, Marked) << Tick.Value;
    EXPECT_EQ(Tick.Labelled, Marked) << Tick.Value;
  }
  EXPECT_EQ(Labels(T), (std::vector<std::string>{"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"}));

  TTickSettings NoShort = LogAxis(1, 1000, 4);
  NoShort.ShortTicks = false;
  EXPECT_EQ(Walk(NoShort).Ticks.size(), 10u);
}

TEST(LogTickWalk, RangeEndsWidenedByOneBillionth) {
  // An end within one billionth of a decade still admits that decade tick; at two billionths the
  // end decades 1 and 1000 drop out.
  ExpectValues(Values(Walk(LogAxis(1 + 0.5e-9, 1000 * (1 - 0.5e-9))), true), {1, 10, 100, 1000});
  ExpectValues(Values(Walk(LogAxis(1 + 2e-9, 1000 * (1 - 2e-9))), true), {10, 100});
}

TEST(LogTickWalk, LessThanADecadeIsWalkedLinearly) {
  // Two to eight spans less than a decade, so the walk falls back to linear ticks labelled with
  // one decimal.
  const TScaleTicks T = Walk(LogAxis(2, 8));
  EXPECT_EQ(T.Walk, TTickWalk::Linear);
  ExpectValues(Values(T, true), {2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(Labels(T).front(), "2.0");
}

TEST(LogTickWalk, Labels) {
  struct Case {
    double Low, High;
    int MinTicks, DecPlaces;
    TFigType LabelType;
    const char* UserText;
    std::vector<std::string> Labels;
  };
  // DecPlaces -3 labels the decade exponent instead of the value, and with four ticks only the
  // decades get text: the 2 and 5 ticks stay labelled but empty.
  const Case Cases[] = {
      {1, 1000, 3, -3, ftNum, "", {"0", "1", "2", "3"}},
      {0.01, 10, 3, -3, ftNum, "", {"-2", "-1", "0", "1"}},
      {1, 1000, 4, -3, ftNum, "", {"0", "", "", "1", "", "", "2", "", "", "3"}},
      {0.01, 10, 3, -2, ftNum, "", {"0.01", "0.1", "1", "10"}},  // trailing zeros go with -2 only
      {0.01, 10, 3, 3, ftNum, "", {"0.010", "0.100", "1.000", "10.000"}},
      {1, 1e7, 3, -2, ftNum, "", {" 1.0E+00", " 1.0E+01", " 1.0E+02", " 1.0E+03", " 1.0E+04", " 1.0E+05",
                                  " 1.0E+06", " 1.0E+07"}},
      {1, 1000, 4, -2, ftUserText, "a|b|c|d|e", {"a", "b", "c", "d", "e", "e", "e", "e", "e", "e"}},
      {1, 1000, 4, -2, ftNoFigs, "", {}},
  };
  for (const Case& C : Cases) {
    TTickSettings S = LogAxis(C.Low, C.High, C.MinTicks);
    S.DecPlaces = C.DecPlaces;
    S.LabelType = C.LabelType;
    S.UserTickText = C.UserText;
    EXPECT_EQ(Labels(Walk(S)), C.Labels) << C.Low << ".." << C.High << " DecPlaces " << C.DecPlaces;
  }
  TTickSettings Unit = LogAxis(1, 100);  // two decades: 3 > 2.5 asks for the 2 and 5 ticks
  Unit.ScaleInscript = "&%";
  EXPECT_EQ(Labels(Walk(Unit)), (std::vector<std::string>{"1%", "2%", "5%", "10%", "20%", "50%", "100%"}));
}

}  // namespace
