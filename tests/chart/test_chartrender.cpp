#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "chart/rchart.h"

namespace {

// The program's histogram chart in small: 658 x 391, margins 50/16/20/42, shadow 10, yellow bars
// with black outlines, a caption and scale labels.
struct RenderTest : ::testing::Test {
  RenderTest() {
    Chart.SetBounds(0, 0, 658, 391);
    Chart.SetMarginLeft(50);
    Chart.SetMarginRight(16);
    Chart.SetMarginTop(20);
    Chart.SetMarginBottom(42);
    Chart.SetShadowWidth(10);
    Chart.SetShadowColor(clGray);
    Chart.SetCaption(QStringLiteral("Frequency"));
    Chart.SetLayerRange(1, -1, 0, 1, 10);
    Chart.CreateWnd();
    Chart.SetDeferPainting(true);
    Chart.SetFillColor(clYellow);
    Chart.SetDataColor(clBlack);
    for (int i = 0; i < 20; ++i) Chart.AddRectangle((i - 10) / 10.0, 0, (i - 9) / 10.0, 1 + i % 9);
    Chart.SetDeferPainting(false);
  }
  static QRgb At(const QImage& Image, int X, int Y) { return Image.pixel(X, Y) & 0xFFFFFF; }
  // How many pixels of Image have Colour.
  static long long Count(const QImage& Image, QRgb Colour) {
    long long N = 0;
    for (int y = 0; y < Image.height(); ++y)
      for (int x = 0; x < Image.width(); ++x) N += At(Image, x, y) == Colour;
    return N;
  }
  // The length of the run of Colour down from (X, Y).
  static int RunDown(const QImage& Image, int X, int Y, QRgb Colour) {
    int N = 0;
    while (Y + N < Image.height() && At(Image, X, Y + N) == Colour) ++N;
    return N;
  }
  TRChart Chart;
};

constexpr QRgb Black = 0x000000, Yellow = 0xFFFF00;

TEST_F(RenderTest, APlainScreenGivesTheControlsOwnPicture) {
  const QImage Screen = Chart.ControlBitmap().Image().copy();
  EXPECT_EQ(Chart.RenderPicture(TCanvasDevice()), Screen);
  // Ratios that are no ratio count as a plain screen, as the device keeps them.
  EXPECT_EQ(Chart.RenderPicture(TCanvasDevice::Screen(std::numeric_limits<double>::quiet_NaN())), Screen);
  EXPECT_EQ(Chart.RenderPicture(TCanvasDevice::Screen(0)), Screen);
}

TEST_F(RenderTest, WholeFactorsMultiplyEveryLengthAndLeaveTheScreenPictureAlone) {
  const QImage Screen = Chart.ControlBitmap().Image().copy();
  const int FrameX = 300;  // a column of the data area
  const int Top = RunDown(Screen, FrameX, 20, Black);
  ASSERT_GE(Top, 1);
  for (int Factor : {2, 3}) {
    SCOPED_TRACE(Factor);
    const QImage Picture = Chart.RenderPicture(TCanvasDevice::Screen(Factor));
    ASSERT_EQ(Picture.size(), Screen.size() * Factor);
    // The data frame's top edge, a bar's top outline below it, the shadow: Factor times as thick.
    EXPECT_EQ(RunDown(Picture, FrameX * Factor, 20 * Factor, Black), Top * Factor);
    EXPECT_EQ(At(Picture, (658 - 5) * Factor, 200 * Factor), At(Screen, 658 - 5, 200));
    // Bars cover the same share of the picture, within the rounding of the pixel mapping.
    const double Share = double(Count(Screen, Yellow)) / (658 * 391);
    const double Scaled = double(Count(Picture, Yellow)) / (658.0 * 391 * Factor * Factor);
    EXPECT_NEAR(Scaled, Share, 0.01);
    EXPECT_EQ(Chart.ControlBitmap().Image(), Screen);
    EXPECT_EQ(Chart.Width(), 658);
    EXPECT_EQ(Chart.MarginLeft(), 50);
    EXPECT_EQ(Chart.ShadowWidth(), 10);
  }
}

TEST_F(RenderTest, APrinterPageAt600PerInchHasTheScreensLayoutWithSharpLines) {
  const QImage Screen = Chart.ControlBitmap().Image().copy();
  const TCanvasDevice Printer = TCanvasDevice::Printer(600);
  const QImage Page = Chart.RenderPicture(Printer);
  ASSERT_EQ(Page.size(), QSize(4113, 2444));  // 658 x 391 at 6.25
  const int Line = Printer.Length(1);
  EXPECT_EQ(Line, 6);
  // The frame's top edge at the margin, six pixels thick, with no grey of smoothing next to it.
  EXPECT_EQ(RunDown(Page, 300 * 625 / 100, 125, Black), Line);
  for (int y = 0; y < Page.height(); y += 7)
    for (int x = 0; x < Page.width(); x += 5) {
      const QRgb P = At(Page, x, y);
      ASSERT_TRUE(P == Black || P == Yellow || P == (At(Screen, 1, 1)) || P == 0xFFFFFF || P == 0x808080)
          << "smoothed pixel " << std::hex << P << " at " << std::dec << x << "," << y;
    }
  const double Share = double(Count(Screen, Yellow)) / (658 * 391);
  EXPECT_NEAR(double(Count(Page, Yellow)) / (4113.0 * 2444), Share, 0.01);
  // Labels at their point size: the ink of the texts above the frame grows with the area.
  auto Ink = [](const QImage& Image, int Top, int Bottom) {
    long long N = 0;
    for (int y = Top; y < Bottom; ++y)
      for (int x = 0; x < Image.width(); ++x) N += At(Image, x, y) == Black;
    return N;
  };
  const long long ScreenInk = Ink(Screen, 0, 19), PageInk = Ink(Page, 0, 118);
  ASSERT_GT(ScreenInk, 0);
  EXPECT_GT(PageInk, ScreenInk * 20);
  EXPECT_LT(PageInk, ScreenInk * 60);
  EXPECT_EQ(Chart.ControlBitmap().Image(), Screen);
}

TEST_F(RenderTest, APictureBeyondTheLargestBitmapIsNoneAndHarmsNothing) {
  const QImage Screen = Chart.ControlBitmap().Image().copy();
  EXPECT_TRUE(Chart.RenderPicture(TCanvasDevice::Printer(9600)).isNull());
  EXPECT_TRUE(Chart.RenderPicture(TCanvasDevice::Screen(1e9)).size() == Screen.size() * 8 ||
              Chart.RenderPicture(TCanvasDevice::Screen(1e9)).isNull());
  EXPECT_EQ(Chart.ControlBitmap().Image(), Screen);
}

TEST_F(RenderTest, FractionalScreensAreDrawnWholeAndScaledDownSmoothly) {
  const QImage Shown = ScreenPicture(Chart, 1.5);
  ASSERT_EQ(Shown.size(), QSize(987, 587));
  EXPECT_EQ(Shown.devicePixelRatio(), 1.5);
  // Drawn at 2 and scaled by 3/4 smoothly: the frame's top edge has the same ink at every column.
  auto EdgeInk = [&](int X) {
    int Ink = 0;
    for (int y = 27; y < 36; ++y) Ink += 255 - qGray(Shown.pixel(X, y));
    return Ink;
  };
  for (int X : {301, 450, 451, 452, 600}) EXPECT_EQ(EdgeInk(X), EdgeInk(200)) << X;
}

// The bounds of the pixels of Colour.
QRect Bounds(const QImage& Image, QRgb Colour) {
  QRect Box;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x)
      if ((Image.pixel(x, y) & 0xFFFFFF) == Colour) Box |= QRect(x, y, 1, 1);
  return Box;
}

TEST_F(RenderTest, CrossHairsAndTextLabelsAreDrawnAtTheDevicesScale) {
  constexpr QRgb Red = 0xFF0000, Blue = 0x0000FF, Aqua = 0x00FFFF;
  TCrossHair& Hair = *Chart.CrossHair1();
  Hair.SetColor(clRed);
  Hair.SetPosY(9.5);  // above the bars
  Hair.SetMode(chHoriz);
  TTextLabel& Label = *Chart.TextLabel(1);
  Label.SetAttachToData(tlamNone);  // control pixels
  Label.SetPosX(100);
  Label.SetPosY(120);
  Label.SetCaption(QStringLiteral("Hg"));
  Label.SetAlignment(taLeftJustify);  // the box's left edge then stands by the anchor alone
  Label.SetColorBorder(clBlue);
  Label.SetColorBkg(clAqua);
  Label.SetMode(tlBox);
  Label.SetVisible(true);
  const QImage Screen = Chart.ControlBitmap().Image().copy();
  const QRect Line = Bounds(Screen, Red), Box = Bounds(Screen, Blue), Inside = Bounds(Screen, Aqua);
  ASSERT_EQ(Line.height(), 1);
  ASSERT_FALSE(Box.isEmpty());
  for (int Factor : {2, 3}) {
    SCOPED_TRACE(Factor);
    const QImage Picture = Chart.RenderPicture(TCanvasDevice::Screen(Factor));
    // The cross-hair as thick as a layout pixel, at its value's row, as long as the data area.
    const QRect BigLine = Bounds(Picture, Red);
    EXPECT_EQ(BigLine.height(), Factor);
    EXPECT_NEAR(BigLine.center().y(), Line.center().y() * Factor, Factor);
    EXPECT_NEAR(BigLine.width(), Line.width() * Factor, 2 * Factor);
    // The label's box where its pixel position says, with its border and padding grown and the text
    // in a font Factor times as high.
    const QRect BigBox = Bounds(Picture, Blue);
    EXPECT_EQ(BigBox.left(), Box.left() * Factor);
    EXPECT_NEAR(BigBox.width(), Box.width() * Factor, 2 * Factor);
    EXPECT_NEAR(BigBox.height(), Box.height() * Factor, 2 * Factor);
    const QRgb Border = Picture.pixel(BigBox.left() + Factor - 1, BigBox.center().y()) & 0xFFFFFF;
    const QRgb Within = Picture.pixel(BigBox.left() + Factor, BigBox.center().y()) & 0xFFFFFF;
    EXPECT_EQ(Border, Blue);
    EXPECT_EQ(Within, Aqua);
    EXPECT_NEAR(Bounds(Picture, Aqua).height(), Inside.height() * Factor, 2 * Factor);
  }
  EXPECT_EQ(Chart.ControlBitmap().Image(), Screen);
}

}  // namespace
