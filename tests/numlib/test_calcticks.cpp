#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numlib/calcticks.h"

namespace {

struct TSpacing {
  long double First = 0, Step = 0;
  uint16_t NumSub = 0;
};

TSpacing Spacing(int MinTicks, long double RangeLow, long double RangeHigh) {
  TSpacing S;
  CalcTicks(MinTicks, S.First, S.Step, S.NumSub, RangeHigh, RangeLow);
  return S;
}

TEST(CalcTicks, StepsFirstTicksAndSubdivisions) {
  struct Case {
    int MinTicks;
    long double Low, High;
    double Step, First;
    int NumSub;
  };
  const Case Cases[] = {
      {3, -1, 1, 0.5, -1, 5},
      {3, 0, 1, 0.2, 0, 4},
      {3, 0, 100, 20, 0, 4},
      {3, 10, 0, -2, 10, 4},          // reversed: the step carries the direction
      {3, -7.3L, -1.2L, 2, -6, 4},    // Int truncates toward zero, First still the first multiple above
      {3, 0, 2e6L, 5e5, 0, 5},
      {3, 0, 6, 1, 0, 5},             // ratio exactly 2: the lower mantissa
      {3, 0, 6.3L, 2, 0, 4},
      {3, 0, 15, 2, 0, 4},            // ratio exactly 5
      {3, 0, 30, 10, 0, 5},           // ratio exactly 10
      {3, 0, 6 * (1 + 1e-11L), 1, 0, 5},   // within 1e-10 decades of 2 still counts as 2
      {3, 0, 6 * (1 + 1e-9L), 2, 0, 4},
      {3, 0, 30 * (1 - 1e-11L), 10, 0, 5},  // just below a power of ten snaps up to it
      {3, 0, 0.3L * (1 - 1e-11L), 0.1, 0, 5},  // also below 1, where G is negative
      {3, 0, 0.029L, 0.005, 0, 5},
      {10, 0, 1, 0.1, 0, 5},
      {3, 2.0015L, 10, 2, 2, 4},      // First may lie a thousandth of a step below RangeLow
      {3, 2.0025L, 10, 2, 4, 4},      // but no more
      {0, 0, 10, 1, 0, 5},
      {0, 0, 11, 1, 0, 1},
      {0, -2.5L, 3, 1, -2, 5},
      {0, 10.5L, 0, 1, 9, 1},         // the fixed step stays +1 on a reversed range
  };
  for (const Case& C : Cases) {
    const TSpacing S = Spacing(C.MinTicks, C.Low, C.High);
    const std::string Where = std::to_string(C.MinTicks) + ": " + std::to_string(static_cast<double>(C.Low)) +
                              ".." + std::to_string(static_cast<double>(C.High));
    EXPECT_DOUBLE_EQ(static_cast<double>(S.Step), C.Step) << Where;
    EXPECT_NEAR(static_cast<double>(S.First), C.First, 1e-12 * std::fabs(C.Step)) << Where;
    EXPECT_EQ(S.NumSub, C.NumSub) << Where;
  }
}

TEST(CalcTicks, EqualEndsGiveNoStep) {
  const TSpacing S = Spacing(3, 5, 5);
  EXPECT_EQ(S.Step, 0);
  EXPECT_EQ(S.First, 5);
  EXPECT_EQ(S.NumSub, 1);
}

TEST(CalcTicks, ExtremeRangesReturn) {
  const long double Inf = std::numeric_limits<long double>::infinity();
  const long double NaN = std::numeric_limits<long double>::quiet_NaN();

  EXPECT_FALSE(std::isfinite(Spacing(3, 0, NaN).Step));
  EXPECT_FALSE(std::isfinite(Spacing(3, NaN, 1).Step));
  EXPECT_FALSE(std::isfinite(Spacing(3, 0, Inf).Step));
  EXPECT_FALSE(std::isfinite(Spacing(-3, 0, 1).Step));

  EXPECT_DOUBLE_EQ(static_cast<double>(Spacing(3, -1e300L, 1e300L).Step), 5e299);
  EXPECT_DOUBLE_EQ(static_cast<double>(Spacing(3, 0, 1e-300L).Step), 2e-301);
  EXPECT_EQ(Spacing(0, 1e300L, 2e300L).First, 1e300L);

  // A step far below the resolution of RangeLow cannot move First; it stays where it is.
  const TSpacing Tiny = Spacing(3, 1, 1 + 1e-18L);
  EXPECT_GT(Tiny.Step, 0);
  EXPECT_NEAR(static_cast<double>(Tiny.First), 1.0, 1e-15);
}

}  // namespace
