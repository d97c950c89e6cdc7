/*
 * Checks the teaching view drawn over the histogram chart. The fixture fills a peaked set of class
 * counts and a matching r summary, then builds a scene with n = 10 and the coupled correlation at
 * 0.5. Show redraws the histogram with a given look and returns a copy of the bitmap. The tests
 * compare whole pictures, count pixels of known colours in one column, and read the scale captions
 * and text labels. Separate tests cover the summary text for one sample and for none, and a
 * population correlation of 1, where no density can be drawn.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "app/histogramchart.h"
#include "app/teachingview.h"
#include "chart/rchart.h"
#include "numlib/correlationdensity.h"

namespace {

// A histogram of 2000 samples around 0.7 (the program's pairs at coupling 50, n = 10), in the
// window's chart.
struct TeachingView : ::testing::Test {
  // Classes from 30 up get 100 - 4*|Class - 43|, a peak of 100 at class 43, and class 30 gets 48.
  // Each counted sample adds the middle of its class to the summary, (Class - 25 + 0.5) / 25,
  // capped at 1; class 43 gives 0.74.
  TeachingView() {
    ConfigureHistogramChart(Chart);
    Chart.CreateWnd();
    Counts.fill(0);
    for (int Class = 30; Class < NumClasses; ++Class) Counts[Class] = 100 - 4 * std::abs(Class - 43);
    Samples = 0;
    for (int32_t C : Counts) Samples += C;
    for (int Class = 0; Class < NumClasses; ++Class)
      for (int i = 0; i < Counts[Class]; ++i) Summary.Add(std::min(1.0, (Class - 25 + 0.5) / 25));
    Scene = {10, CoupledCorrelation(0.5), FiguresOf(Summary)};
  }
  QImage Show(const TTeachingLook& Look) {
    ShowHistogram(Chart, Counts, Samples, [&](TRChart& C, double Top) {
      AddTeachingView(C, Look, Scene, Top, UntranslatedText);
    });
    // A deep copy, so the next draw on the same chart cannot change a picture already returned.
    return Chart.ControlBitmap().Image().copy();
  }
  int PixelsOf(const QImage& Image, QRgb Colour, int Column) const {
    int N = 0;
    // Alpha is masked off, so only red, green and blue are compared.
    for (int Y = 0; Y < Image.height(); ++Y) N += (Image.pixel(Column, Y) & 0xFFFFFF) == (Colour & 0xFFFFFF);
    return N;
  }
  QPoint Pixel(double X, double Y) const {
    int PX, PY;
    Chart.DataToPixel(1, X, Y, PX, PY);
    return {PX, PY};
  }
  TRChart Chart;
  std::array<int32_t, NumClasses> Counts;
  int32_t Samples;
  TRSummary Summary;
  TTeachingScene Scene;
};

TEST_F(TeachingView, AllOffIsThePlainHistogramAndTurningOffRestoresIt) {
  ShowHistogram(Chart, Counts, Samples);
  const QImage Plain = Chart.ControlBitmap().Image().copy();
  // Turning every part on and then off again must give back the plain picture and an empty x
  // caption.
  EXPECT_EQ(Show({}), Plain);
  Show({true, true, true, true});
  EXPECT_EQ(Show({}), Plain);
  EXPECT_TRUE(Chart.ScaleX(1).Caption().isEmpty());
}

TEST_F(TeachingView, RhoLineTheoryCurveTitlesAndSummary) {
  const QImage Picture = Show({true, true, true, true});
  // A dashed red line at rho: red pixels in its column, not all of its height.
  const QPoint Rho = Pixel(Scene.Rho, 0);
  const int Red = PixelsOf(Picture, qRgb(255, 0, 0), Rho.x());
  EXPECT_GT(Red, 50);
  // Fewer red pixels than the plot's height between the top margin and y = 0 shows the line is
  // dashed, not solid.
  EXPECT_LT(Red, Pixel(0, 0).y() - Chart.MarginTop());
  // The blue curve passes through the density at a few values of r.
  const double Top = Chart.ScaleY(1).RangeHigh();
  for (double R : {0.0, 0.4, 0.6}) {
    const double F = CorrelationDensity(10, Scene.Rho, R);
    // Densities above the y scale's top lie off the chart and cannot be checked.
    if (F > Top) continue;
    const QPoint P = Pixel(R, F);
    bool Found = false;
    // A search of two pixels up and down allows for rounding of the curve's path.
    for (int DY = -2; DY <= 2; ++DY) Found |= (Picture.pixel(P.x(), P.y() + DY) & 0xFFFFFF) == 0x0000FF;
    EXPECT_TRUE(Found) << R;
  }
  EXPECT_EQ(Chart.ScaleX(1).Caption(), QStringLiteral("r"));
  EXPECT_EQ(Chart.ScaleY(1).Caption(), QStringLiteral("density"));
  const TTextLabel& Box = *Chart.TextLabel(1);
  EXPECT_EQ(Box.Mode(), tlBox);
  EXPECT_EQ(Box.Alignment(), taLeftJustify);  // the peak is on the right
  EXPECT_TRUE(Box.Caption().startsWith(QStringLiteral("Samples: %1\n").arg(Samples)));
  EXPECT_TRUE(Box.Caption().endsWith(QStringLiteral("Correlation of the population: 0.7071")));
  EXPECT_EQ(Chart.TextLabel(2)->Caption().trimmed(), QStringLiteral("normal theory"));
}

TEST(TeachingSummary, FiguresAndTheirEdges) {
  TRSummary One;
  One.Add(0.25);
  const QString Text = SummaryText({5, 0.5, FiguresOf(One)}, UntranslatedText);
  EXPECT_EQ(Text, QStringLiteral("Samples: 1\nMean of r: 0.250\nStandard deviation of r: none for one sample\n"
                                 "Middle 95 % of r: 0.250 to 0.250\nCorrelation of the population: 0.5000"));
  // With no samples, only the count and the population correlation are written.
  EXPECT_EQ(SummaryText({5, -1, FiguresOf(TRSummary())}, UntranslatedText),
            QStringLiteral("Samples: 0\nCorrelation of the population: -1.0000"));
}

TEST(TeachingSummary, NoDensityAtRhoOne) {
  TRChart Chart;
  ConfigureHistogramChart(Chart);
  Chart.CreateWnd();
  std::array<int32_t, NumClasses> Counts{};
  Counts[50] = 10;
  ShowHistogram(Chart, Counts, 10, [](TRChart& C, double Top) {
    AddTeachingView(C, {false, false, false, true}, {10, 1, {}}, Top, UntranslatedText);
  });
  // At rho = 1 the second label is plain text, not a box.
  EXPECT_EQ(Chart.TextLabel(2)->Mode(), tlsimple);
  EXPECT_EQ(Chart.TextLabel(2)->Caption(), QStringLiteral("No normal-theory density at rho = +-1"));
  EXPECT_EQ(Chart.Count(), HistogramBars);  // no curve items
}

}  // namespace
