#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scale/axismap.h"

namespace {

using TForm = TAxisMap::TFactorForm;

// The scale's recipe: the ends land on the margin and Extent pixels further, in either direction,
// and factor and offset are what doubles can hold.
TEST(AxisMap, ScaleRecipePutsTheEndsOnTheirPixels) {
  const struct {
    Extended Start, End;
    int Margin, Extent;
    bool Log;
  } Cases[] = {{-1, 1, 50, 582, false}, {11, 0, 20, 319, false}, {1, 100000, 0, 599, true}, {100, 0.01L, 7, 300, true}};
  for (const auto& C : Cases) {
    const TAxisMap Map = TAxisMap::FromExtent(C.Start, C.End, C.Margin, C.Extent, C.Log);
    EXPECT_EQ(Map.Factor(), Extended(double(Map.Factor())));
    EXPECT_EQ(Map.Offset(), Extended(double(Map.Offset())));
    EXPECT_EQ(Map.ScalePixel(double(C.Start), -1), C.Margin) << double(C.Start);
    EXPECT_EQ(Map.ScalePixel(double(C.End), -1), C.Margin + C.Extent) << double(C.End);
  }
}

TEST(AxisMap, ChartRecipePutsTheEndsOnTheirPixelsInBothForms) {
  for (const TForm Form : {TForm::TimesReciprocal, TForm::Quotient}) {
    const TAxisMap Across = TAxisMap::Spanning(-1, 1, 50, 632, false, Form);
    EXPECT_EQ(Across.ChartPixel(-1, -7), 50);
    EXPECT_EQ(Across.ChartPixel(1, -7), 632);
    const TAxisMap Down = TAxisMap::Spanning(0, 11, 339, 20, false, Form);
    EXPECT_EQ(Down.ChartPixel(0, -7), 339);
    EXPECT_EQ(Down.ChartPixel(11, -7), 20);
    EXPECT_EQ(Down.ChartPixel(5, -7), 194);
  }
  // The two forms are the chart's across and down recipes; they may differ in the last bit.
  const TAxisMap Times = TAxisMap::Spanning(0, 3, 0, 583, false, TForm::TimesReciprocal);
  const TAxisMap Quotient = TAxisMap::Spanning(0, 3, 0, 583, false, TForm::Quotient);
  EXPECT_EQ(Times.Factor(), 583 * (1 / Extended(3)));
  EXPECT_EQ(Quotient.Factor(), 583 / Extended(3));
}

// Where a careless map differs: values without a place, not-a-number, huge values, and the two
// roundings (the chart's goes through a double first, so 2.5 plus a little is 2 there and 3 for the
// scale; exact halves go to even in both).
TEST(AxisMap, RoundingAndLimits) {
  const TAxisMap Log = TAxisMap::FromExtent(1, 100, 0, 200, true);
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  for (const double Value : {0.0, -5.0, 1e-100, NaN}) {
    EXPECT_EQ(Log.ScalePixel(Value, 77), 77) << Value;
    EXPECT_EQ(Log.ChartPixel(Value, 77), 77) << Value;
  }
  EXPECT_EQ(Log.ScalePixel(10, 77), 100);

  const TAxisMap Linear(1, 0.5, false);
  EXPECT_EQ(Linear.ScalePixel(NaN, 77), 0);
  EXPECT_EQ(Linear.ChartPixel(NaN, 77), 0);
  EXPECT_EQ(Linear.ScalePixel(1e300, 0), 2147483647);
  EXPECT_EQ(Linear.ChartPixel(-1e300, 0), -2147483647);
  EXPECT_EQ(Linear.ScalePixel(2, 0), 2);  // 2.5 to even
  EXPECT_EQ(Linear.ChartPixel(3, 0), 4);  // 3.5 to even

  const TAxisMap JustAboveHalf(1, 2.5L + 0x1p-62L, false);
  EXPECT_EQ(JustAboveHalf.ScalePixel(0, 0), 3);
  EXPECT_EQ(JustAboveHalf.ChartPixel(0, 0), 2);
}

TEST(AxisMap, InverseAndCollapsedMaps) {
  const TAxisMap Log = TAxisMap::Spanning(std::log(Extended(1)), std::log(Extended(1000)), 0, 300, true,
                                          TForm::TimesReciprocal);
  EXPECT_NEAR(Log.ValueAt(200, -1), 100, 1e-9);
  const TAxisMap Linear = TAxisMap::Spanning(-1, 1, 50, 632, false, TForm::TimesReciprocal);
  EXPECT_NEAR(Linear.ValueAt(341, -1), 0, 0.002);

  const TAxisMap Collapsed = TAxisMap::Collapsed(329, false);
  EXPECT_EQ(Collapsed.ChartPixel(-1e9, 0), 329);
  EXPECT_EQ(Collapsed.ScalePixel(42, 0), 329);
  EXPECT_EQ(Collapsed.ValueAt(10, -3.5), -3.5);  // no inverse: the caller's fallback

  // A kind set before there is a range keeps the factors.
  TAxisMap Changed = Linear;
  Changed.SetLogarithmic(true);
  EXPECT_EQ(Changed.Factor(), Linear.Factor());
  EXPECT_TRUE(Changed.Logarithmic());
}

}  // namespace
