#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/rchart.h"
#include "platform/messages.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A chart whose window exists (painting allowed), sized and with margins as the program's histogram
// chart: 658 x 391, margins 50/16/20/42, shadow 10.
struct ChartTest : ::testing::Test {
  ChartTest() {
    Chart.SetBounds(0, 0, 658, 391);
    Chart.SetMargins(50, 16, 20, 42);
    Chart.SetShadowWidth(10);
    Chart.SetShadowColor(clGray);
    Chart.SetLayerRange(1, -1, 0, 1, 1);
    Chart.CreateWnd();
    Chart.OnScalesRendered = [this](TObject*, TCanvas*&, int, int) { ++Paints; };
  }
  TColor Pixel(int X, int Y) {
    const QRgb P = Chart.ControlBitmap().Image().pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
  }

  struct TMarginsChart : TRChart {
    void SetMargins(int L, int R, int T, int B) {
      SetMarginLeft(L);
      SetMarginRight(R);
      SetMarginTop(T);
      SetMarginBottom(B);
    }
  } Chart;
  int Paints = 0;
};

TEST_F(ChartTest, HistogramRebuildPaintsOnce) {
  Chart.SetAutoRedraw(false);
  Chart.SetDeferPainting(true);
  Chart.ClearItems();
  Chart.SetFillColor(clYellow);
  for (int i = 0; i < 51; ++i) {
    Chart.AddRectangle((i - 25) / 25.0, 0, (i - 24) / 25.0, i % 7);
    Chart.SetLayerRange(1, -1, 0, 1, 1.1 * (i + 1));
  }
  EXPECT_EQ(Paints, 0);
  Chart.SetDeferPainting(false);
  EXPECT_EQ(Paints, 1);
  EXPECT_EQ(Chart.Count(), 51);
  Chart.SetDeferPainting(false);  // unchanged: nothing
  EXPECT_EQ(Paints, 1);
}

TEST_F(ChartTest, RepaintTriggers) {
  Chart.SetAutoRedraw(true);
  Chart.AddRectangle(0, 0, 1, 1);
  Chart.ClearItems();
  Chart.SetDataColor(clRed);
  Chart.SetAllocSize(10);
  EXPECT_EQ(Paints, 0);
  Chart.SetChartColor(clWhite);
  EXPECT_EQ(Paints, 1);
  Chart.SetLayerRange(1, 0, 0, 2, 2);  // restores deferral off (one paint) and paints at the end
  EXPECT_EQ(Paints, 3);
  Chart.ScaleX(1).SetCaption(QStringLiteral("x"));  // settings objects always repaint
  EXPECT_EQ(Paints, 4);
  Chart.SetAutoRedraw(false);
  Chart.SetChartColor(clSilver);
  Chart.SetShadowWidth(5);
  EXPECT_EQ(Paints, 4);
  Chart.SetLayerRange(1, 0, 0, 3, 3);
  EXPECT_EQ(Paints, 5);
  Chart.ScaleY(2).SetVisible(true);
  EXPECT_EQ(Paints, 6);
}

TEST_F(ChartTest, LayerRanges) {
  Chart.SetLayerRange(1, -1, 0, 1, 0);  // y span 0: widened by MinRange about its value
  EXPECT_EQ(Chart.ScaleY(1).RangeLow(), -5e-11);
  EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 5e-11);
  Chart.SetLayerRange(0, 2, 3, 4, 5);
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(Chart.ScaleX(n).RangeLow(), 2) << n;
    EXPECT_EQ(Chart.ScaleY(n).RangeHigh(), 5) << n;
  }
  Chart.SetLayerRange(1, 0, 0, 1e-11, 1);  // narrower than MinRange: x stays
  EXPECT_EQ(Chart.ScaleX(1).RangeHigh(), 4);
  EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 1);
  Chart.SetLayerRange(1, 5, 0, -5, 1);  // inverted axes are accepted
  EXPECT_EQ(Chart.ScaleX(1).RangeLow(), 5);

  TScalePropsHoriz& X2 = Chart.ScaleX(2);
  X2.SetRangeLow(1);
  X2.SetRangeHigh(10);
  X2.SetLogarithmic(true);
  Chart.SetLayerRange(2, 0, 0, 100, 1);  // a low end of 0 cannot be logarithmic: only the high end moves
  EXPECT_EQ(X2.RangeLow(), 1);
  EXPECT_EQ(X2.RangeHigh(), 100);

  for (double Bad : {NaN, Inf, -Inf}) {  // ends that are not numbers leave the axis as it was
    Chart.SetLayerRange(3, Bad, 0, 1, Bad);
    EXPECT_EQ(Chart.ScaleX(3).RangeLow(), 2);
    EXPECT_EQ(Chart.ScaleY(3).RangeHigh(), 5);
  }
  Chart.SetLayerRange(17, 0, 0, 9, 9);  // no such layer: ignored
  Chart.SetLayerRange(-1, 0, 0, 9, 9);
  EXPECT_EQ(Chart.ScaleX(16).RangeHigh(), 4);
}

TEST_F(ChartTest, JoinedLayersFollowTheirController) {
  Chart.SetLayerRange(1, -3, 0, 3, 1);
  Chart.SetLayerRange(2, 10, 10, 20, 20);
  Chart.JointLayers().SetXControlledBy(2, 1);
  EXPECT_EQ(Chart.ScaleX(2).RangeLow(), -3);
  EXPECT_EQ(Chart.ScaleY(2).RangeLow(), 10);  // the other axis keeps its own range
  Chart.SetLayerRange(2, 50, 50, 60, 60);     // a following axis cannot be set directly
  EXPECT_EQ(Chart.ScaleX(2).RangeLow(), -3);
  EXPECT_EQ(Chart.ScaleY(2).RangeLow(), 50);
  Chart.SetLayerRange(1, -7, 0, 7, 1);  // the controller carries its followers along
  EXPECT_EQ(Chart.ScaleX(2).RangeHigh(), 7);

  struct Case {
    int Layer, Controller;
    const char* Message;
  };
  const Case Cases[] = {
      {1, 3, "Layer 1 is joined by other layers (2)"},
      {3, 2, "Destination layer 2 is already joined"},
      {3, 17, "Destination layer 17 is out of range"},
      {3, 0, "Destination layer 0 is out of range"},
  };
  for (const Case& C : Cases) {
    try {
      Chart.JointLayers().SetXControlledBy(C.Layer, C.Controller);
      ADD_FAILURE() << C.Message;
    } catch (const EOxlanRChartError& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
  }
  EXPECT_EQ(Chart.JointLayers().XControlledBy(1), 1);
  EXPECT_EQ(Chart.JointLayers().XControlledBy(3), 3);
  Chart.JointLayers().SetXControlledBy(4, 1);
  Chart.JointLayers().SetXControlledBy(5, 1);
  try {
    Chart.JointLayers().SetXControlledBy(1, 6);
    ADD_FAILURE();
  } catch (const EOxlanRChartError& E) {
    EXPECT_STREQ(E.what(), "Layer 1 is joined by other layers (2, 4, 5)");
  }
}

TEST_F(ChartTest, ItemListGrowsInStepsAndKeepsItsAttributes) {
  Chart.SetAllocSize(0);
  Chart.SetAllocSize(2000000);
  EXPECT_EQ(Chart.AllocSize(), 1000);
  for (int i = 0; i < 1000; ++i) Chart.AddRectangle(i, 0, i + 1, 1);
  EXPECT_EQ(Chart.Capacity(), 1000);
  Chart.SetDataColor(clRed);
  Chart.SetFillColor(clYellow);
  Chart.SetClassDefault(255);  // ignored
  Chart.SetClassDefault(7);
  Chart.AddRectangle(-1, -2, 3, 4);
  EXPECT_EQ(Chart.Capacity(), 2000);
  EXPECT_EQ(Chart.Item(0).X1, 0);
  const TChartItem& Last = Chart.Item(1000);
  EXPECT_EQ(Last.Kind, ItemKindRectangle);
  EXPECT_EQ(Last.Color, clRed);
  EXPECT_EQ(Last.FillColor, clYellow);
  EXPECT_EQ(Last.ItemClass, 7);
  EXPECT_EQ(Last.Layer, 1);
  EXPECT_EQ(Last.Y2, 4);
  Chart.ClearItems();
  EXPECT_EQ(Chart.Count(), 0);
  EXPECT_EQ(Chart.Capacity(), 0);
}

TEST(ChartSharing, ListsAreSharedAndLimited) {
  std::vector<std::string> Messages;
  ShowMessageHook = [&](const QString& Text) { Messages.push_back(Text.toStdString()); };
  TRChart Source, Users[5];
  Source.AddRectangle(0, 0, 1, 1);
  Users[0].SetUseDataOf(&Source);
  EXPECT_EQ(Users[0].Count(), 1);
  Users[0].AddRectangle(1, 1, 2, 2);  // added through a user: the source and all users see it
  EXPECT_EQ(Source.Count(), 2);
  Users[1].SetUseDataOf(&Users[0]);  // a user's source is taken instead
  EXPECT_EQ(Users[1].UseDataOf(), &Source);
  EXPECT_EQ(Users[1].Count(), 2);
  Users[2].SetUseDataOf(&Source);
  Users[3].SetUseDataOf(&Source);
  Users[4].SetUseDataOf(&Source);
  Source.SetUseDataOf(&Source);
  Source.SetUseDataOf(&Users[4]);
  EXPECT_EQ(Messages, (std::vector<std::string>{"RChart: Max. number of data shares exceeded",
                                                "RChart: Cannot share data with myself",
                                                "RChart: Cannot use foreign data. Other RCharts are using my own data."}));
  EXPECT_EQ(Users[4].UseDataOf(), nullptr);
  Source.ClearItems();
  EXPECT_EQ(Users[3].Count(), 0);
  Users[1].SetUseDataOf(nullptr);
  EXPECT_EQ(Source.DataShareCount(), 3);
  ShowMessageHook = nullptr;
}

TEST_F(ChartTest, MappingOfTheProgramsChart) {
  Chart.Paint();
  EXPECT_EQ(Chart.DataBitmap().Width(), 583);
  EXPECT_EQ(Chart.DataBitmap().Height(), 320);
  int PX, PY;
  Chart.DataToPixel(1, -1, 0, PX, PY);
  EXPECT_EQ(PX, 50);
  EXPECT_EQ(PY, 339);
  Chart.DataToPixel(1, 1, 1, PX, PY);
  EXPECT_EQ(PX, 632);
  EXPECT_EQ(PY, 20);
  double X, Y;
  Chart.PixelToData(1, 341, 20, X, Y);
  EXPECT_NEAR(X, 0, 1e-12);
  EXPECT_NEAR(Y, 1, 1e-12);
  Chart.DataToPixel(0, -1, 0, PX, PY);  // layer numbers are brought into 1..16
  EXPECT_EQ(PX, 50);
  Chart.DataToPixel(1, NaN, Inf, PX, PY);
  EXPECT_EQ(PX, 0);
  EXPECT_EQ(PY, -2147483647);

  TScalePropsHoriz& X3 = Chart.ScaleX(3);
  X3.SetRangeLow(1);
  X3.SetRangeHigh(100);
  X3.SetLogarithmic(true);
  Chart.UpdateScaling();
  Chart.DataToPixel(3, 1e-101, 0, PX, PY);
  EXPECT_EQ(PX, 0);
  Chart.DataToPixel(3, 10, 0, PX, PY);
  EXPECT_EQ(PX, 341);
}

TEST_F(ChartTest, PictureOfBarsFrameAndShadow) {
  Chart.SetFillColor(clYellow);
  Chart.AddRectangle(-0.5, 0, 0, 0.5);
  Chart.AddRectangle(0.3, 0.7, 0.3, 0.7);  // both corners on one pixel: that pixel in the outline colour
  Chart.Paint();
  int L, T, R, B;
  Chart.DataToPixel(1, -0.5, 0.5, L, T);
  Chart.DataToPixel(1, 0, 0, R, B);
  for (int X = L; X <= R; ++X) {
    EXPECT_EQ(Pixel(X, T), clBlack) << X;  // outline, both corner pixels included
    EXPECT_EQ(Pixel(X, B), clBlack) << X;
  }
  EXPECT_EQ(Pixel(L - 1, (T + B) / 2), clWhite);
  EXPECT_EQ(Pixel(R + 1, (T + B) / 2), clWhite);
  EXPECT_EQ(Pixel(L + 1, T + 1), clYellow);
  int PX, PY;
  Chart.DataToPixel(1, 0.3, 0.7, PX, PY);
  EXPECT_EQ(Pixel(PX, PY), clBlack);
  EXPECT_EQ(Pixel(PX + 1, PY), clWhite);
  // Data-area border, window colour around it, the flying shadow and its black front outline.
  EXPECT_EQ(Pixel(632, 100), clBlack);
  EXPECT_EQ(Pixel(633, 100), clSilver);
  EXPECT_EQ(Pixel(655, 100), clGray);      // right shadow band
  EXPECT_EQ(Pixel(655, 2), clSilver);      // its corner square stays button face
  EXPECT_EQ(Pixel(0, 0), clBlack);         // outline of the front face
  EXPECT_EQ(Pixel(648, 200), clBlack);
}

TEST_F(ChartTest, ShadowWidthIsClamped) {
  Chart.SetShadowWidth(40);
  EXPECT_EQ(Chart.ShadowWidth(), 32);
  Chart.SetShadowWidth(0);
  Chart.Paint();
  EXPECT_EQ(Pixel(0, 0), clSilver);  // no shadow, no outline
  EXPECT_EQ(Pixel(657, 390), clSilver);
}

TEST_F(ChartTest, CaptionAtTheChartBottomIgnoresTheShadow) {
  Chart.SetCaption(QStringLiteral("Caption"));
  Chart.SetCaptionAnchorVert(cavChartBottom);
  Chart.SetCaptionAnchorHoriz(cahControlLeft);
  Chart.SetCaptionAlignment(taLeftJustify);
  Chart.SetCaptionPosX(100);
  Chart.SetCaptionPosY(2);
  Chart.Paint();
  int Ink = 0, Top = 1000;
  for (int Y = 345; Y < 391; ++Y)  // below the data area's border and the x ticks
    for (int X = 100; X < 160; ++X)
      if (Pixel(X, Y) == clBlack) {
        ++Ink;
        Top = std::min(Top, Y);
      }
  EXPECT_GT(Ink, 10);
  EXPECT_GE(Top, 391 - 42 + 2);  // the text cell starts at H - MarginBottom + CaptionPosY
}

TEST_F(ChartTest, UnusableInputPaintsWithoutHarm) {
  Chart.AddRectangle(NaN, 0, 1, Inf);
  Chart.AddRectangle(-1e300, -1e300, 1e300, 1e300);
  Chart.Paint();
  Chart.SetMargins(400, 400, 300, 300);  // no data area left
  Chart.Paint();
  EXPECT_EQ(Chart.DataBitmap().Width(), 0);
  int PX, PY;
  Chart.DataToPixel(1, 123, 456, PX, PY);
  EXPECT_EQ(PX, 329);
  EXPECT_EQ(PY, 196);
}

TEST_F(ChartTest, BackgroundImageThatCannotBeReadIsDropped) {
  const QString Missing = QDir::temp().filePath(QStringLiteral("zorbat-no-such-image.bmp"));
  const QString NotAnImage = QDir::temp().filePath(QStringLiteral("zorbat-not-an-image.bmp"));
  QFile File(NotAnImage);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("this is text");
  File.close();
  Chart.BackGroundImg().SetIncludePath(true);
  for (const QString& Name : {Missing, NotAnImage}) {
    Chart.BackGroundImg().SetName(Name);
    Chart.Paint();
    EXPECT_TRUE(Chart.BackGroundImg().Name().isEmpty());
    EXPECT_EQ(Pixel(300, 100), clWhite);
  }
  QFile::remove(NotAnImage);

  Chart.BackGroundImg().SetAreaMode(bamVStripe);  // a stripe from x = -1 to 1: the whole data width
  Chart.BackGroundImg().SetAreaLeft(0);
  Chart.Paint();
  EXPECT_EQ(Pixel(400, 100), 0xDDDDDDu);
  EXPECT_EQ(Pixel(200, 100), clWhite);
}

TEST_F(ChartTest, StandardLayouts) {
  struct Case {
    TrcLayout Layout;
    int Bottom, Top, Left, Right;
    std::vector<int> VisibleY;
  };
  const Case Cases[] = {
      {rcl_X1Bottom_Y1Left, 40, 20, 50, 20, {1}},        {rcl_X1Bottom_Y2Left, 40, 24, 100, 20, {1, 2}},
      {rcl_X1Bottom_Y3Left, 40, 24, 150, 20, {1, 2, 3}}, {rcl_X1Bottom_Y4Left, 40, 24, 200, 20, {1, 2, 3, 4}},
      {rcl_X1Bottom_Y2Both, 40, 24, 50, 50, {1, 2}},     {rcl_X2Bottom_Y2Left, 70, 24, 100, 20, {1, 2}},
      {rcl_X2Both_Y2Both, 40, 48, 50, 50, {1, 2}},
  };
  for (const Case& C : Cases) {
    Chart.SetStandardLayout(C.Layout);
    EXPECT_EQ(Chart.MarginBottom(), C.Bottom);
    EXPECT_EQ(Chart.MarginTop(), C.Top);
    EXPECT_EQ(Chart.MarginLeft(), C.Left);
    EXPECT_EQ(Chart.MarginRight(), C.Right);
    for (int n = 1; n <= 16; ++n) {
      const bool Visible = std::find(C.VisibleY.begin(), C.VisibleY.end(), n) != C.VisibleY.end();
      EXPECT_EQ(Chart.ScaleY(n).Visible(), Visible) << int(C.Layout) << " " << n;
      EXPECT_EQ(Chart.YScale(n).Visible(), Visible) << int(C.Layout) << " " << n;
    }
  }
  EXPECT_EQ(Chart.ScaleY(2).ScaleType(), sctYL);  // the right-hand y scale of the last layout
  EXPECT_EQ(Chart.ScaleX(2).ScaleType(), sctXB);
  EXPECT_EQ(Chart.ScaleY(2).CaptionAlignment(), taLeftJustify);
}

TEST_F(ChartTest, IsometricRecentresTheYRange) {
  Chart.SetIsometric(true);
  Chart.SetLayerRange(1, 0, 0, 10, 1);
  // Half the y span: 10 * (391 - 20 - 42 - 10 + 1) / (658 - 50 - 16 - 10 + 1) / 2 about the centre 0.5.
  const double Half = 10.0 * 320 / 583 / 2;
  EXPECT_NEAR(Chart.ScaleY(1).RangeLow(), 0.5 - Half, 1e-12);
  EXPECT_NEAR(Chart.ScaleY(1).RangeHigh(), 0.5 + Half, 1e-12);
}

TEST_F(ChartTest, BoxShadowAndRenderingEvents) {
  Chart.SetShadowStyle(ssBox);
  std::vector<std::string> Order;
  Chart.OnBeforeRenderData = [&](TObject* Sender, TCanvas*& Canvas, int Top, int Left) {
    EXPECT_EQ(Sender, static_cast<TObject*>(&Chart));
    EXPECT_EQ(Canvas, &const_cast<TBitmap&>(Chart.DataBitmap()).Canvas());
    EXPECT_EQ(Top, 20);  // margins less the data area's place on the canvas (0, 0)
    EXPECT_EQ(Left, 50);
    Order.push_back("before data");
  };
  Chart.OnDataRendered = [&](TObject*, TCanvas*&, int, int) { Order.push_back("data"); };
  Chart.OnScalesRendered = [&](TObject*, TCanvas*&, int Top, int Left) {
    EXPECT_EQ(Top + Left, 0);
    Order.push_back("scales");
  };
  Chart.Paint();
  EXPECT_EQ(Order, (std::vector<std::string>{"scales", "before data", "data"}));
  // A box shadow is outlined in black and starts at the corner, not a shadow's width away.
  EXPECT_EQ(Pixel(657, 200), clBlack);
  EXPECT_EQ(Pixel(652, 5), clGray);
}

TEST(ChartConstruction, DefaultsAndOwnedScales) {
  TRChart Chart;
  EXPECT_TRUE(Chart.DeferPainting());
  EXPECT_EQ(Chart.Width(), 280);
  EXPECT_EQ(Chart.MarginLeft(), 50);
  EXPECT_EQ(Chart.MarginRight(), 20);
  EXPECT_EQ(Chart.MarginTop(), 20);
  EXPECT_EQ(Chart.MarginBottom(), 40);
  EXPECT_EQ(Chart.ScaleX(2).ColorScale(), clMaroon);
  EXPECT_EQ(Chart.ScaleY(16).ColorScale(), clWhite);
  EXPECT_EQ(Chart.XScale(3).objectName(), QStringLiteral("RC_FScale_X_3"));
  EXPECT_TRUE(Chart.XScale(1).InChart());
  EXPECT_FALSE(Chart.XScale(1).isVisible());
  EXPECT_EQ(Chart.ScaleX(1).ScaleType(), sctXT);
  EXPECT_EQ(Chart.ScaleY(1).ScaleType(), sctYR);
  EXPECT_EQ(Chart.ScaleY(7).ScalePos(), 150);
  EXPECT_EQ(Chart.property("Scale1X").value<TScalePropsHoriz*>(), &Chart.ScaleX(1));
  Chart.SetBounds(0, 0, 10, 10);  // kept at the least size the margins need
  EXPECT_EQ(Chart.Width(), 50 + 20 + 0 + 80);
  EXPECT_EQ(Chart.Height(), 20 + 40 + 0 + 20);
}

// On screen, a paint of the chart's own reaches the screen in one copy, without rendering again;
// a repaint the platform asks for (after a resize, or a window uncovered) renders.
TEST(ChartOnScreen, OwnPaintIsShownWithoutRenderingAgain) {
  QWidget Window;
  Window.resize(400, 300);
  auto* Chart = new TRChart(&Window);
  Chart->SetBounds(0, 0, 400, 300);
  int Renders = 0;
  Chart->OnScalesRendered = [&](TObject*, TCanvas*&, int, int) { ++Renders; };
  Window.show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Renders, 1);  // the first paint the platform asked for

  Chart->SetDeferPainting(true);
  Chart->AddRectangle(0, 0, 1, 1);
  Chart->SetDeferPainting(false);
  EXPECT_EQ(Renders, 2);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Renders, 2);

  // A picture taken of the control, like any paint the platform asks for, renders.
  EXPECT_EQ(Chart->grab().toImage().convertToFormat(QImage::Format_RGB32), Chart->ControlBitmap().Image());
  EXPECT_EQ(Renders, 3);
  Chart->repaint();
  EXPECT_EQ(Renders, 4);
  Chart->SetBounds(0, 0, 300, 200);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Renders, 5);
  EXPECT_EQ(Chart->ControlBitmap().Image().size(), QSize(300, 200));
}

}  // namespace
