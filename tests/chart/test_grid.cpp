#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "chart/gridvalues.h"
#include "chart/rchart.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

std::vector<double> Values(double Low, double High, bool Log, double Step, std::vector<double> Ticks = {}) {
  return GridValues(Low, High, Log, Step, Ticks);
}

void ExpectValues(const std::vector<double>& Got, const std::vector<double>& Want) {
  ASSERT_EQ(Got.size(), Want.size());
  for (size_t i = 0; i < Want.size(); ++i) EXPECT_NEAR(Got[i], Want[i], 1e-9 * std::fabs(Want[i])) << "value " << i;
}

TEST(GridValues, LinearSteps) {
  struct TCase {
    double Low, High, Step;
    std::vector<double> Want;
  };
  const TCase Cases[] = {
      {-1, 1, 0.5, {-1, -0.5, 0, 0.5}},  // the upper end ends the walk
      {-0.9, 1, 0.5, {-0.5, 0, 0.5}},     // the first multiple not below the low end
      {1, -0.9, 0.5, {-0.5, 0, 0.5}},     // the ends are put in order
      {0.3, 2, -0.5, {0, 0.5, 1, 1.5}},   // a negative step starts at or below the low end
      {-0.3, 1, -0.5, {-0.5, 0, 0.5}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Low << ".." << C.High << " step " << C.Step);
    ExpectValues(Values(C.Low, C.High, false, C.Step), C.Want);
  }
}

TEST(GridValues, LogarithmicSteps) {
  struct TCase {
    double Low, High, Step;
    std::vector<double> Want;
  };
  const TCase Cases[] = {
      {1, 1000, -1, {1, 10, 100}},
      {2, 1000, -1, {10, 100}},
      // The decade rule takes log10 unsnapped: 0.001 gives just above -3.
      {0.001, 1, -1, {0.01, 0.1}},
      {1, 100, -2, {2, 5, 10, 20, 50}},  // a mantissa of 1 starts at 2
      {3, 100, -2, {5, 10, 20, 50}},
      {6, 100, -2, {10, 20, 50}},
      {2.4, 30, -2, {2, 5, 10, 20}},  // the rounded mantissa may start below the low end
      {0.02, 0.2, -2, {0.02, 0.05, 0.1}},
      // Exact powers of ten are snapped: after 1000 comes 2000, not 1100.
      {100, 10000, -3, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}},
      {0.26, 0.6, -3, {0.3, 0.4, 0.5}},
      {2.4, 4, -3, {2, 3}},
      {9.6, 30, -3, {10, 20}},
      {1, 10, 2.5, {2.5, 5, 7.5}},      // a positive step is linear on a logarithmic axis too
      {1, 3, -0.5, {1, 1.5, 2, 2.5}},   // so is a negative step that is none of -1, -2, -3
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Low << ".." << C.High << " step " << C.Step);
    ExpectValues(Values(C.Low, C.High, true, C.Step), C.Want);
  }
}

TEST(GridValues, MantissaLogIsSnappedNearIntegersOnly) {
  EXPECT_EQ(GridLog10(1000), 3);  // ln(1000)/ln(10) is 2.9999999999999996 unsnapped
  EXPECT_EQ(GridLog10(1e-3), -3);
  EXPECT_NEAR(GridLog10(2), 0.30102999566398, 1e-13);
  EXPECT_NE(GridLog10(1000 * (1 + 1e-13)), 3);
}

TEST(GridValues, TicksOfThisPaint) {
  ExpectValues(Values(0, 1, false, 0, {0.2, 0.4, 0.6, 0.8}), {0.2, 0.4, 0.6, 0.8});
  // A tick at the upper end ends the walk, and the ticks recorded after it are not used.
  ExpectValues(Values(0, 1, false, 0, {0.5, 1, 0.25, 0.75}), {0.5});
  // No ticks: the low end alone.
  ExpectValues(Values(2, -3, false, 0), {-3});
  ExpectValues(Values(1, 100, true, 0, {1, 10}), {1, 10});
}

TEST(GridValues, WalksAreBounded) {
  EXPECT_EQ(Values(-1, 1, false, 1e-9).size(), 1000u);
  const auto Start = std::chrono::steady_clock::now();
  EXPECT_EQ(Values(-1, 1, false, 1e-300).size(), 1000u);  // the step vanishes in the sum
  EXPECT_EQ(Values(-Inf, Inf, false, 1).size(), 1000u);
  EXPECT_EQ(Values(1e-300, 1e300, true, -3).size(), 1000u);
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(1));
  EXPECT_EQ(Values(-1, 1, false, 0, std::vector<double>(2000, -0.5)).size(), 1000u);
}

TEST(GridValues, UnusableRangesGiveNoValues) {
  for (double Step : {-1.0, -2.0, -3.0}) {
    SCOPED_TRACE(Step);
    EXPECT_TRUE(Values(0, 100, true, Step).empty());
    EXPECT_TRUE(Values(-5, -1, true, Step).empty());
    EXPECT_TRUE(Values(NaN, 100, true, Step).empty());
  }
  EXPECT_TRUE(Values(NaN, 1, false, 0.1).empty());
  EXPECT_TRUE(Values(0, NaN, false, 0.1).empty());
  EXPECT_TRUE(Values(0, 1, false, Inf).empty());
  EXPECT_TRUE(Values(0, 1, false, 0, {NaN, 0.5}).empty());
}

// The program's chart size: data area 582 x 319 at (50, 20); layer 1 x -1..1, y 0..1.
struct GridTest : ::testing::Test {
  GridTest() {
    Chart.SetBounds(0, 0, 658, 391);
    Chart.SetMarginLeft(50);
    Chart.SetMarginRight(16);
    Chart.SetMarginTop(20);
    Chart.SetMarginBottom(42);
    Chart.SetShadowWidth(10);
    Chart.SetLayerRange(1, -1, 0, 1, 1);
    Chart.CreateWnd();
    Chart.SetAutoRedraw(false);
    Chart.SetGridColor(clRed);
  }
  // A pixel of the data bitmap.
  TColor At(int X, int Y) const {
    const QRgb P = Chart.DataBitmap().Image().pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
  }
  QPoint DataPixel(double X, double Y) const {
    int PX, PY;
    Chart.DataToPixel(1, X, Y, PX, PY);
    return {PX - Chart.MarginLeft(), PY - Chart.MarginTop()};
  }
  // How many rows of column X, inside the frame, are in the grid colour.
  int GridRows(int X) const {
    int N = 0;
    for (int Y = 1; Y < 319; ++Y) N += At(X, Y) == clRed;
    return N;
  }
  int GridColumns(int Y) const {
    int N = 0;
    for (int X = 1; X < 582; ++X) N += At(X, Y) == clRed;
    return N;
  }
  TRChart Chart;
};

TEST_F(GridTest, LinesRunBetweenTheRangeEnds) {
  Chart.SetGridStyle(gsLines);
  Chart.SetGridDx(0.5);
  Chart.SetGridDy(0.25);
  Chart.Paint();
  const int X0 = DataPixel(0, 0).x(), XHalf = DataPixel(0.5, 0).x(), YQuarter = DataPixel(0, 0.25).y();
  ASSERT_EQ(X0, 291);
  EXPECT_EQ(XHalf, 436);  // 436.5 rounds to even
  for (int X : {DataPixel(-0.5, 0).x(), X0, XHalf}) EXPECT_EQ(GridRows(X), 318) << X;
  EXPECT_EQ(GridRows(X0 + 1), 3);  // the crossings with the lines at y 0.25, 0.5 and 0.75
  EXPECT_EQ(At(X0, 0), clBlack);   // the frame is drawn over both ends
  EXPECT_EQ(At(X0, 319), clBlack);
  EXPECT_EQ(GridColumns(YQuarter), 581);
  EXPECT_EQ(GridColumns(YQuarter - 1), 3);
}

TEST_F(GridTest, EachStyleDrawsItsFamilies) {
  struct TCase {
    GridStyleType Style;
    bool Vertical, Horizontal, Dotted;
  };
  const TCase Cases[] = {
      {gsVertLines, true, false, false},   {gsHorizLines, false, true, false},   {gsLines, true, true, false},
      {gsVertDotLines, true, false, true}, {gsHorizDotLines, false, true, true}, {gsDotLines, true, true, true},
      {gsNone, false, false, false},
  };
  Chart.SetGridDx(0.5);
  Chart.SetGridDy(0.5);
  const int X = DataPixel(0.5, 0).x(), Y = DataPixel(0, 0.5).y();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Style));
    Chart.SetGridStyle(C.Style);
    Chart.Paint();
    // Away from the crossings, so that each family is seen alone. Lines run from the lower end of the
    // range to the upper one, a dotted one 3 pixels on and 3 off from its start.
    for (int k = 1; k < 140; ++k) {
      EXPECT_EQ(At(X, k) == clRed, C.Vertical && (!C.Dotted || (319 - k) % 6 < 3)) << "row " << k;
      EXPECT_EQ(At(k, Y) == clRed, C.Horizontal && (!C.Dotted || k % 6 < 3)) << "column " << k;
    }
  }
}

TEST_F(GridTest, GridIsBehindTheItems) {
  Chart.SetGridStyle(gsVertLines);
  Chart.SetGridDx(0.5);
  Chart.SetFillColor(clYellow);
  Chart.AddRectangle(-0.2, 0.2, 0.2, 0.8);
  Chart.Paint();
  const QPoint Mid = DataPixel(0, 0.5);
  EXPECT_EQ(At(Mid.x(), Mid.y()), clYellow);
  EXPECT_EQ(At(Mid.x(), 5), clRed);

  TBitmap Picture(583, 320);
  Chart.RenderItems(Picture.Canvas(), 0, 0, false, true);  // a caller may leave the grid out
  const QRgb P = Picture.Image().pixel(Mid.x(), 5);
  EXPECT_EQ(RGB(qRed(P), qGreen(P), qBlue(P)), clWhite);
}

TEST_F(GridTest, PointsAtCrossingsXOuterAndAtMost1000) {
  Chart.SetGridStyle(gsPoints);
  Chart.SetGridDx(1.0 / 128);  // 256 x values
  Chart.SetGridDy(0.125);      // 8 y values: 2048 crossings, of which the first 1000 have the 125 lowest x
  Chart.Paint();
  const double LastX = -1 + 124.0 / 128;
  for (double X : {-1 + 1.0 / 128, -0.5, LastX}) {
    SCOPED_TRACE(X);
    const QPoint P = DataPixel(X, 0.875), Beside = DataPixel(X, 0.9);
    EXPECT_EQ(At(P.x(), P.y()), clRed);
    EXPECT_EQ(At(Beside.x(), Beside.y()), clWhite);
  }
  for (double X : {LastX + 1.0 / 128, 0.5}) {
    SCOPED_TRACE(X);
    const QPoint P = DataPixel(X, 0.125);
    EXPECT_EQ(At(P.x(), P.y()), clWhite);
  }
}

TEST_F(GridTest, StepZeroFollowsTheTicksOfThisPaint) {
  Chart.SetGridStyle(gsVertLines);
  Chart.SetGridDx(0);
  Chart.Paint();
  const TScale& Scale = Chart.XScale(1);
  ASSERT_GT(Scale.NumTicks(), 2);
  std::vector<int> Want;
  for (int k = 1; k <= Scale.NumTicks() && Scale.TickValue(k) < 1; ++k) Want.push_back(DataPixel(Scale.TickValue(k), 0).x());
  std::vector<int> Got;
  for (int X = 1; X < 582; ++X)
    if (At(X, 100) == clRed) Got.push_back(X);
  std::sort(Want.begin(), Want.end());
  Want.erase(std::unique(Want.begin(), Want.end()), Want.end());
  if (!Want.empty() && Want.front() == 0) Want.erase(Want.begin());  // under the frame
  EXPECT_EQ(Got, Want);
}

TEST_F(GridTest, DecadesOnALogarithmicAxis) {
  Chart.SetLayerRange(1, 1, 0, 1000, 1);
  Chart.ScaleX(1).SetLogarithmic(true);
  ASSERT_TRUE(Chart.ScaleX(1).Logarithmic());
  Chart.SetGridStyle(gsVertLines);
  Chart.SetGridDx(-1);
  Chart.Paint();
  std::vector<int> Got;
  for (int X = 0; X < 583; ++X)
    if (At(X, 100) == clRed) Got.push_back(X);
  EXPECT_EQ(Got, (std::vector<int>{194, 388}));  // 1 and 1000 lie under the frame
}

TEST_F(GridTest, BadStepsAndRanges) {
  Chart.SetGridStyle(gsLines);
  Chart.SetGridDx(0.5);
  Chart.SetGridDx(-3.0001);  // below -3: ignored
  Chart.SetGridDy(-4);
  Chart.SetGridDy(NaN);
  EXPECT_EQ(Chart.GridDx(), 0.5);
  EXPECT_EQ(Chart.GridDy(), 0);
  Chart.SetGridDx(-3);
  EXPECT_EQ(Chart.GridDx(), -3);
  Chart.setProperty("GridDy", -3.5);  // the published property goes through the same check
  EXPECT_EQ(Chart.GridDy(), 0);
  Chart.setProperty("GridDy", 0.25);
  EXPECT_EQ(Chart.GridDy(), 0.25);

  const auto Start = std::chrono::steady_clock::now();
  Chart.SetGridDx(1e-300);
  Chart.SetGridDy(1e-300);
  Chart.Paint();
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(2));
  // All 1000 lines of each family lie on the low end, under the frame.
  EXPECT_EQ(GridRows(100), 0);
  EXPECT_EQ(GridColumns(100), 0);
}

}  // namespace
