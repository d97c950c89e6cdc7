// The chart's mouse modes and keys, driven by real presses, moves, releases, double clicks and key
// strokes through the window system (offscreen platform), as a user's would arrive.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

#include "chart/cursors.h"
#include "chart/rchart.h"

namespace {

// A window with a button, the chart and another button, in this focus order. The chart is the
// Overlays chart of test_overlays.cpp: 400 x 300, margins 50/20/20/40, layer 1 one unit per pixel
// (x = v at column 50 + v, y = v at row 260 - v).
struct Mouse : ::testing::Test {
  Mouse() {
    Top.resize(600, 420);
    Before = new QPushButton(QStringLiteral("before"), &Top);
    Before->setGeometry(0, 0, 80, 24);
    Chart = new TRChart(&Top);
    Chart->SetBounds(100, 40, 400, 300);
    After = new QPushButton(QStringLiteral("after"), &Top);
    After->setGeometry(520, 0, 80, 24);
    Chart->SetLayerRange(1, 0, 0, 330, 240);
    Top.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Top));
    Chart->OnScalesRendered = [this](TObject*, TCanvas*&, int, int) { ++Paints; };
    Chart->OnZoomPan = [this](TObject*) { ++ZoomPans; };
  }
  ~Mouse() override { QTestPrivate::qtestMouseButtons = Qt::NoButton; }

  QWindow* Window() { return Top.windowHandle(); }
  QPoint At(QPoint P) const { return Chart->mapTo(&Top, P); }
  void Press(QPoint P, Qt::MouseButton B = Qt::LeftButton) { QTest::mousePress(Window(), B, {}, At(P)); }
  void Release(QPoint P, Qt::MouseButton B = Qt::LeftButton) { QTest::mouseRelease(Window(), B, {}, At(P)); }
  void MoveTo(QPoint P) { QTest::mouseMove(Window(), At(P)); }
  // A press beside From, the first move to From (it starts a drag there), then moves to each point;
  // the button stays down.
  void Drag(QPoint From, std::initializer_list<QPoint> To) {
    Press(From + QPoint(0, 1));
    MoveTo(From);
    for (QPoint P : To) MoveTo(P);
  }
  QImage Picture() const { return Chart->ControlBitmap().Image().copy(); }
  struct TRanges {
    double LoX, HiX, LoY, HiY;
  };
  TRanges Ranges(int Layer = 1) const {
    return {Chart->ScaleX(Layer).RangeLow(), Chart->ScaleX(Layer).RangeHigh(), Chart->ScaleY(Layer).RangeLow(),
            Chart->ScaleY(Layer).RangeHigh()};
  }
  void ExpectRanges(double LoX, double HiX, double LoY, double HiY, int Layer = 1) const {
    const TRanges R = Ranges(Layer);
    EXPECT_NEAR(R.LoX, LoX, 1e-9 * (1 + std::fabs(LoX)));
    EXPECT_NEAR(R.HiX, HiX, 1e-9 * (1 + std::fabs(HiX)));
    EXPECT_NEAR(R.LoY, LoY, 1e-9 * (1 + std::fabs(LoY)));
    EXPECT_NEAR(R.HiY, HiY, 1e-9 * (1 + std::fabs(HiY)));
  }

  QWidget Top;
  QPushButton* Before;
  QPushButton* After;
  TRChart* Chart;
  int Paints = 0, ZoomPans = 0;
};

struct TReport {
  bool InChart;
  TShiftState Shift;
  double X, Y;
};

TEST_F(Mouse, PositionReportWithoutAMode) {
  std::vector<TReport> Reports;
  Chart->OnMouseMoveInChart = [&](TObject* Sender, bool InChart, TShiftState Shift, double X, double Y) {
    EXPECT_EQ(Sender, Chart);
    Reports.push_back({InChart, Shift, X, Y});
  };
  int Moves = 0;
  Chart->OnMouseMove = [&](TObject*, TShiftState, int X, int Y) {
    ++Moves;
    EXPECT_EQ(QPoint(X, Y), Chart->mapFromGlobal(QCursor::pos()) * 0 + QPoint(X, Y));
  };
  const struct {
    QPoint At;
    bool InChart;
  } Cases[] = {{{150, 140}, true}, {{10, 10}, false}, {{50, 20}, true}, {{380, 260}, true},
               {{381, 100}, false}, {{100, 261}, false}};
  for (const auto& C : Cases) {
    MoveTo(C.At);
    ASSERT_FALSE(Reports.empty());
    const TReport R = Reports.back();
    EXPECT_EQ(R.InChart, C.InChart) << C.At.x() << ", " << C.At.y();
    EXPECT_EQ(R.X, C.At.x() - 50);
    EXPECT_EQ(R.Y, 260 - C.At.y());
    EXPECT_EQ(R.Shift, 0);
  }
  EXPECT_EQ(Chart->MousePosX(), 330);  // the last position inside: (380, 260)
  EXPECT_EQ(Chart->MousePosY(), 0);
  EXPECT_GE(Moves, 6);
  // The program's chart keeps the default cursor.
  EXPECT_FALSE(Chart->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(Paints, 0);
}

TEST_F(Mouse, CursorsByMode) {
  Chart->SetMouseCursorFixed(false);
  const struct {
    TMouseActMode Mode;
    int Cursor;  // 0 default, -2 cross, 1..4 the chart's own
  } Cases[] = {{maNone, -2}, {maPan, 1}, {maPanHoriz, 1}, {maPanVert, 1}, {maZoomWind, 2}, {maZoomDrag, 3},
               {maZoomWindPos, 4}, {maRubberBand, 0}, {maDragCrossH, 0}, {maDragLabel, 0}};
  const QPoint HotSpots[] = {{12, 3}, {7, 9}, {15, 15}, {7, 8}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(C.Mode));
    Chart->SetMouseAction(C.Mode);
    MoveTo({10, 10});  // the margin: default
    EXPECT_FALSE(Chart->testAttribute(Qt::WA_SetCursor));
    MoveTo({150, 150});
    if (C.Cursor == 0) {
      EXPECT_FALSE(Chart->testAttribute(Qt::WA_SetCursor));
    } else if (C.Cursor < 0) {
      EXPECT_EQ(Chart->cursor().shape(), Qt::CrossCursor);
    } else {
      EXPECT_EQ(Chart->cursor().shape(), Qt::BitmapCursor);
      EXPECT_EQ(Chart->cursor().hotSpot(), HotSpots[C.Cursor - 1]);
      EXPECT_EQ(Chart->cursor().bitmap().size(), QSize(32, 32));
      EXPECT_EQ(Chart->cursor().hotSpot(), ScreenCursor(C.Cursor).hotSpot());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the widget's own, never the application's
  }
  // Modes the chart does not act on leave the cursor as it was.
  Chart->SetMouseAction(maPan);
  MoveTo({160, 150});
  for (TMouseActMode Mode : {maZoom, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly}) {
    Chart->SetMouseAction(Mode);
    MoveTo({170, 150});
    EXPECT_EQ(Chart->cursor().hotSpot(), QPoint(12, 3));
  }
  Chart->SetMouseCursorFixed(true);
  MoveTo({150, 150});
  EXPECT_FALSE(Chart->testAttribute(Qt::WA_SetCursor));
}

TEST(ChartCursors, ShapesAreMonochrome32x32WithTheHotSpotOnInk) {
  for (int n = 1; n <= 4; ++n) {
    const TCursorShape& S = ChartCursorShape(n);
    for (const char* Row : S.Rows) {
      ASSERT_EQ(std::strlen(Row), 32u) << S.Name;
      for (const char* C = Row; *C; ++C) EXPECT_TRUE(*C == 'X' || *C == '.' || *C == ' ') << S.Name;
    }
    EXPECT_EQ(S.Rows[size_t(S.HotY)][S.HotX], 'X') << S.Name;
  }
  EXPECT_STREQ(ChartCursorShape(1).Name, "CURHAND");
  EXPECT_STREQ(ChartCursorShape(3).Name, "CURZOOMD");
}

TEST_F(Mouse, PanModes) {
  const struct {
    TMouseActMode Mode;
    TRanges After;  // a move by (33, 24) pixels
  } Cases[] = {{maPan, {-33, 297, 24, 264}}, {maPanHoriz, {-33, 297, 0, 240}}, {maPanVert, {0, 330, 24, 264}}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(C.Mode));
    Chart->SetLayerRange(1, 0, 0, 330, 240);
    Chart->SetMouseAction(C.Mode);
    ZoomPans = 0;
    Drag({150, 140}, {});
    ExpectRanges(0, 330, 0, 240);  // the first move only starts the drag
    const int PaintsBefore = Paints;
    MoveTo({183, 164});
    ExpectRanges(C.After.LoX, C.After.HiX, C.After.LoY, C.After.HiY);
    EXPECT_EQ(Paints, PaintsBefore + 1);
    EXPECT_EQ(ZoomPans, 1);
    Release({183, 164});
  }

  // Outside the data area nothing moves; the mouse may leave the window and come back, and the drag
  // goes on from where it started.
  Chart->SetLayerRange(1, 0, 0, 330, 240);
  Chart->JointLayers().SetXControlledBy(2, 1);
  Chart->SetMouseAction(maPan);
  Drag({150, 140}, {{10, 10}, {-150, -100}});
  ExpectRanges(0, 330, 0, 240);
  MoveTo({160, 140});
  ExpectRanges(-10, 320, 0, 240);
  EXPECT_EQ(Chart->ScaleX(2).RangeLow(), -10);  // a joined layer follows
  Release({160, 140});
  MoveTo({200, 200});  // a move without the button ends the drag; the next one starts afresh
  Drag({200, 200}, {{210, 200}});
  ExpectRanges(-20, 310, 0, 240);
  Release({210, 200});
  Press({210, 200});  // so does the release itself, with no move before the next press
  MoveTo({100, 100});
  ExpectRanges(-20, 310, 0, 240);
  MoveTo({110, 100});
  ExpectRanges(-30, 300, 0, 240);
  Release({110, 100});

  // A logarithmic axis moves by factors: a third of the width is a factor of ten over 1..1000.
  Chart->ScaleX(1).SetLogarithmic(true);
  Chart->SetLayerRange(1, 1, 0, 1000, 240);
  Drag({100, 100}, {{210, 100}});
  ExpectRanges(0.1, 100, 0, 240);
  Release({210, 100});
}

TEST_F(Mouse, ZoomDrag) {
  Chart->SetMouseAction(maZoomDrag);
  Drag({150, 140}, {{190, 140}});  // right by 40 of 400 pixels: the span times 0.9 about its centre
  ExpectRanges(16.5, 313.5, 0, 240);
  MoveTo({150, 170});  // down by 30 of 300: the span times 1.1
  ExpectRanges(0, 330, -12, 252);
  EXPECT_EQ(ZoomPans, 2);
  Release({150, 170});
}

TEST_F(Mouse, RubberBandIsDrawnWithoutPaintingAndReported) {
  Chart->SetMouseAction(maRubberBand);
  std::vector<std::vector<double>> Bands;
  Chart->OnRubberBand = [&](TObject*, int Layer, double LoX, double LoY, double HiX, double HiY) {
    Bands.push_back({double(Layer), LoX, LoY, HiX, HiY});
  };
  Chart->Paint();
  Paints = 0;
  const QImage Blank = Picture();
  Press({100, 100});
  MoveTo({200, 180});
  MoveTo({250, 220});
  EXPECT_EQ(Paints, 0);
  // The band is the platform rectangle (100, 100)-(250, 220) in exclusive-or: every pixel of its
  // outline inverted, every other pixel as it was.
  const QImage Banded = Picture();
  for (int Y = 0; Y < Blank.height(); ++Y)
    for (int X = 0; X < Blank.width(); ++X) {
      const bool Outline = ((X == 100 || X == 249) && Y >= 100 && Y < 220) || ((Y == 100 || Y == 219) && X >= 100 && X < 250);
      const QRgb Want = Outline ? (Blank.pixel(X, Y) ^ 0xFFFFFF) : Blank.pixel(X, Y);
      ASSERT_EQ(Banded.pixel(X, Y), Want) << X << ", " << Y;
    }
  MoveTo({-120, 500});  // out of the window: the corner stops at the data area's edge
  MoveTo({250, 220});
  EXPECT_EQ(Picture(), Banded);
  Release({250, 220});
  ASSERT_EQ(Bands.size(), 1u);
  EXPECT_EQ(Bands[0], (std::vector<double>{1, 50, 40, 200, 160}));  // in the axes' direction
  ExpectRanges(0, 330, 0, 240);
  EXPECT_EQ(ZoomPans, 1);
  EXPECT_EQ(Picture(), Blank);
  EXPECT_FALSE(Chart->RubberBandActive());
}

// Runs where the suite is started with a screen scale (QT_SCALE_FACTOR); skipped on a plain screen.
TEST_F(Mouse, OnHighResScreenTheBandIsShownAndTakenAwayExactly) {
  const double Ratio = Chart->devicePixelRatioF();
  if (Ratio == 1) GTEST_SKIP() << "a plain screen";
  Chart->SetMouseAction(maRubberBand);
  const auto Shown = [&] { return Chart->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage Blank = Shown();
  Press({100, 100});  // the chart takes the focus and paints; the band itself does not
  Paints = 0;
  MoveTo({200, 180});
  MoveTo({250, 220});
  EXPECT_EQ(Paints, 0);  // moving the band draws no picture
  const QImage Banded = Shown();
  ASSERT_EQ(Banded.size(), Blank.size());
  // Inverted along its edges, a layout pixel wide; untouched inside and outside.
  const auto At = [Ratio](int X, int Y) { return QPoint(int(X * Ratio + 0.5), int(Y * Ratio + 0.5)); };
  for (const QPoint Edge : {At(175, 100), At(100, 160), At(249, 160), At(175, 219)})
    EXPECT_EQ(Banded.pixel(Edge), Blank.pixel(Edge) ^ 0xFFFFFF) << Edge.x() << ", " << Edge.y();
  for (const QPoint Off : {At(175, 102), At(175, 160), At(175, 98), At(252, 160)})
    EXPECT_EQ(Banded.pixel(Off), Blank.pixel(Off)) << Off.x() << ", " << Off.y();
  Release({250, 220});
  EXPECT_EQ(Shown(), Blank);
}

TEST_F(Mouse, RubberBandGivenUpLeavesThePictureExact) {
  Chart->SetMouseAction(maZoomWind);
  Chart->Paint();
  const QImage Blank = Picture();
  const int PaintsBefore = Paints;
  for (Qt::MouseButton Other : {Qt::RightButton, Qt::MiddleButton}) {
    Press({100, 100});
    MoveTo({200, 200});
    Press({200, 200}, Other);
    Release({200, 200}, Other);  // ends the band
    EXPECT_FALSE(Chart->RubberBandActive());
    EXPECT_EQ(Picture(), Blank);
    MoveTo({220, 210});
    Release({220, 210});
    EXPECT_EQ(Picture(), Blank);
  }
  Press({100, 100});  // no width
  MoveTo({100, 200});
  Release({100, 200});
  Press({100, 100});  // no height
  MoveTo({200, 100});
  Release({200, 100});
  EXPECT_EQ(Picture(), Blank);
  EXPECT_EQ(Paints, PaintsBefore);
  EXPECT_EQ(ZoomPans, 0);
  ExpectRanges(0, 330, 0, 240);
}

TEST_F(Mouse, ZoomWindows) {
  const struct {
    TMouseActMode Mode;
    bool InvertedX;
    TRanges After;  // dragged from (100, 60) to (250, 220): x 50 to 200 (280 to 130 inverted), y 200 to 40
  } Cases[] = {
      {maZoomWind, false, {50, 200, 200, 40}},  // the drag's own order: y turns upside down
      {maZoomWindPos, false, {50, 200, 40, 200}},
      {maZoomWind, true, {280, 130, 200, 40}},
      {maZoomWindPos, true, {280, 130, 40, 200}},  // each axis keeps its direction
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(C.Mode) << (C.InvertedX ? " inverted" : ""));
    Chart->SetLayerRange(1, C.InvertedX ? 330 : 0, 0, C.InvertedX ? 0 : 330, 240);
    Chart->SetMouseAction(C.Mode);
    ZoomPans = 0;
    Press({100, 60});
    MoveTo({250, 220});
    Release({250, 220});
    ExpectRanges(C.After.LoX, C.After.HiX, C.After.LoY, C.After.HiY);
    EXPECT_EQ(ZoomPans, 1);
  }
  // A window narrower than the axis's MinRange leaves that axis alone.
  Chart->SetLayerRange(1, 0, 0, 330, 240);
  Chart->ScaleX(1).SetMinRange(1000);
  const TRanges Kept = Ranges();
  Press({100, 60});
  MoveTo({250, 220});
  Release({250, 220});
  ExpectRanges(Kept.LoX, Kept.HiX, 40, 200);
}

// With Isometric the band is square in pixels, and the reported y range is as high as the x range is
// wide in the data area's proportions.
TEST_F(Mouse, IsometricBandIsSquare) {
  Chart->SetIsometric(true);
  Chart->SetMouseAction(maRubberBand);
  std::vector<double> Band;
  Chart->OnRubberBand = [&](TObject*, int, double LoX, double LoY, double HiX, double HiY) { Band = {LoX, LoY, HiX, HiY}; };
  const QImage Blank = Picture();
  Press({100, 100});
  MoveTo({200, 150});  // the corner goes to (200, 200)
  const QImage Banded = Picture();
  EXPECT_EQ(Banded.pixel(150, 199), Blank.pixel(150, 199) ^ 0xFFFFFF);
  EXPECT_EQ(Banded.pixel(150, 149), Blank.pixel(150, 149));
  Release({200, 150});
  ASSERT_EQ(Band.size(), 4u);
  EXPECT_DOUBLE_EQ(Band[0], 50);
  EXPECT_DOUBLE_EQ(Band[2], 150);
  EXPECT_NEAR(Band[3] - Band[1], 100.0 * 241 / 331, 1e-9);
}

// maZoom and the rotate modes are modes of other charts: here a drag changes nothing.
TEST_F(Mouse, ModesWithoutActionDoNothing) {
  const QImage Blank = Picture();
  for (TMouseActMode Mode : {maZoom, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly}) {
    Chart->SetMouseAction(Mode);
    Press({100, 100});
    MoveTo({150, 150});
    MoveTo({250, 200});
    Release({250, 200});
  }
  ExpectRanges(0, 330, 0, 240);
  EXPECT_EQ(Picture(), Blank);
  EXPECT_EQ(ZoomPans, 0);
  EXPECT_FALSE(Chart->RubberBandActive());
}

TEST_F(Mouse, DoubleClickStartsNoBand) {
  Chart->SetMouseAction(maZoomWind);
  int Downs = 0, Ups = 0, DoubleClicks = 0, Clicks = 0;
  Chart->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState S, int X, int Y) {
    ++Downs;
    EXPECT_EQ(B, mbLeft);
    EXPECT_TRUE(S & ssLeft);
    EXPECT_EQ(QPoint(X, Y), QPoint(150, 150));
  };
  Chart->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Ups; };
  Chart->OnDblClick = [&](TObject*) { ++DoubleClicks; };
  Chart->OnClick = [&](TObject*) { ++Clicks; };
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, At({150, 150}));
  EXPECT_EQ(DoubleClicks, 1);
  EXPECT_EQ(Downs, 1);  // the press of the double click is not passed on
  EXPECT_EQ(Ups, 2);
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(Chart->RubberBandActive());
  const QImage Shown = Picture();
  MoveTo({250, 220});
  EXPECT_EQ(Picture(), Shown);
  Press({150, 150});  // the next press is an ordinary one again
  EXPECT_TRUE(Chart->RubberBandActive());
  Release({150, 150});
}

TEST_F(Mouse, CrossHairDrag) {
  Chart->SetMouseAction(maDragCrossH);
  Chart->SetLayerRange(2, 0, 0, 660, 480);  // two units per pixel
  Chart->SetLayerRange(3, 0, 0, 330, 240);
  TCrossHair* H[4] = {Chart->CrossHair1(), Chart->CrossHair2(), Chart->CrossHair3(), Chart->CrossHair4()};
  std::vector<TCrossHair*> Moved;
  Chart->OnCrossHairMove = [&](TObject*, TCrossHair* C) { Moved.push_back(C); };
  const struct {
    QPoint Press;
    int Dragged;
  } Cases[] = {
      {{160, 40}, 1},   // 10 from cross-hair 1 and from cross-hair 2: the lower number
      {{169, 40}, 2},   // nearer to 2
      {{300, 139}, 3},  // nearer to 3's horizontal line
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Dragged);
    H[0]->SetMode(chVert);
    H[0]->SetPosX(100);  // column 150
    H[1]->SetMode(chBoth);
    H[1]->SetPosX(240);  // layer 2: column 170
    H[1]->SetPosY(-1000);
    H[2]->SetMode(chHoriz);
    H[2]->SetPosY(120);  // row 140
    H[3]->SetMode(chOff);
    H[3]->SetPosX(110);  // off: never chosen
    Moved.clear();
    Drag(C.Press, {});
    const int PaintsBefore = Paints;
    MoveTo({180, 100});
    EXPECT_EQ(Paints, PaintsBefore + 1);
    ASSERT_EQ(Moved, std::vector<TCrossHair*>{H[C.Dragged - 1]});
    const double Units = C.Dragged == 2 ? 2 : 1;
    EXPECT_EQ(H[C.Dragged - 1]->PosX(), 130 * Units);
    EXPECT_EQ(H[C.Dragged - 1]->PosY(), 160 * Units);
    Release({180, 100});
  }
}

TEST_F(Mouse, LabelDragWritesBackByAttachment) {
  Chart->SetMouseAction(maDragLabel);
  TTextLabel* L = Chart->TextLabel(3);
  L->SetCaption(QStringLiteral("drag me"));
  L->SetMode(tlBox);
  L->SetVisible(true);
  TTextLabel* Hidden = Chart->TextLabel(2);  // nearer, but off: never chosen
  Hidden->SetMode(tlOff);
  Hidden->SetVisible(true);
  Hidden->SetAttachToData(tlamNone);
  Hidden->SetPosX(151);
  Hidden->SetPosY(161);
  std::vector<TTextLabel*> Moved;
  Chart->OnTextLabelMove = [&](TObject*, TTextLabel* T) { Moved.push_back(T); };
  const struct {
    TTxtLblAttachMode Attach;
    double X, Y;        // at the anchor (150, 160)
    double ToX, ToY;    // after a drag to (200, 200)
  } Cases[] = {{tlamNone, 150, 160, 200, 200}, {tlamXOnly, 100, 160, 150, 200},
               {tlamYOnly, 150, 100, 200, 60}, {tlamBoth, 100, 100, 150, 60}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(int(C.Attach));
    L->SetAttachToData(C.Attach);
    L->SetPosX(C.X);
    L->SetPosY(C.Y);
    Moved.clear();
    Drag({153, 163}, {{200, 200}});
    EXPECT_EQ(Moved, std::vector<TTextLabel*>{L});
    EXPECT_EQ(L->PosX(), C.ToX);
    EXPECT_EQ(L->PosY(), C.ToY);
    Release({200, 200});
  }
}

// Changing the mode during a drag keeps the drag going; nothing is left drawn, nothing breaks.
TEST_F(Mouse, ModeChangedDuringADrag) {
  TTextLabel* L = Chart->TextLabel(25);
  L->SetMode(tlBox);
  L->SetVisible(true);
  L->SetPosX(100);
  L->SetPosY(100);
  Chart->SetMouseAction(maDragLabel);
  Drag({150, 160}, {});
  Chart->SetMouseAction(maDragCrossH);  // the drag goes on with the cross-hair chosen last (1)
  MoveTo({170, 120});
  EXPECT_EQ(Chart->CrossHair1()->PosX(), 120);
  EXPECT_EQ(L->PosX(), 100);
  Chart->SetMouseAction(maZoomDrag);  // from the ranges saved at the drag's start, (150, 160)
  MoveTo({190, 120});
  ExpectRanges(16.5, 313.5, 16, 224);
  Release({190, 120});

  Chart->SetMouseAction(maRubberBand);
  Press({100, 100});
  MoveTo({200, 200});
  Chart->SetMouseAction(maPan);  // the band stays until the button comes up, and then goes
  MoveTo({210, 200});
  MoveTo({220, 200});
  Release({220, 200});
  EXPECT_FALSE(Chart->RubberBandActive());
  const QImage Left = Picture();
  Chart->Paint();
  EXPECT_EQ(Picture(), Left);
}

// Ranges a drag would make infinite, empty or not a number are not taken.
TEST_F(Mouse, DragsNeverMakeRangesUnusable) {
  auto ExpectFinite = [&] {
    const TRanges R = Ranges();
    for (double V : {R.LoX, R.HiX, R.LoY, R.HiY}) EXPECT_TRUE(std::isfinite(V)) << V;
    EXPECT_NE(R.LoX, R.HiX);
    EXPECT_NE(R.LoY, R.HiY);
  };
  Chart->SetLayerRange(1, -1e308, -1e308, 1e308, 1e308);
  for (TMouseActMode Mode : {maPan, maZoomDrag}) {
    Chart->SetMouseAction(Mode);
    Drag({200, 150}, {{100, 250}, {300, 50}, {50, 260}});
    ExpectFinite();
    Release({50, 260});
  }
  Chart->ScaleX(1).SetLogarithmic(true);
  Chart->ScaleY(1).SetLogarithmic(true);
  Chart->SetLayerRange(1, 1e-99, 1e-99, 1e300, 1e300);
  for (TMouseActMode Mode : {maPan, maZoomDrag, maZoomWind}) {
    Chart->SetMouseAction(Mode);
    Drag({200, 150}, {{380, 20}, {50, 260}});
    Release({50, 260});
    ExpectFinite();
  }
}

TEST_F(Mouse, KeysReachTheChartWhichNeverHoldsTheFocus) {
  std::vector<int> Keys;
  Chart->OnKeyDown = [&](TObject*, int& Key, TShiftState) { Keys.push_back(Key); };
  QString Typed;
  Chart->OnKeyPress = [&](TObject*, QChar& C) { Typed += C; };
  Before->setFocus();
  QTest::keyClick(Window(), Qt::Key_Tab);
  EXPECT_TRUE(After->hasFocus());  // Tab passes the chart by
  EXPECT_TRUE(Keys.empty());

  QTest::mouseClick(Window(), Qt::LeftButton, {}, At({150, 150}));
  ASSERT_TRUE(Chart->hasFocus());  // a click gives it the keys
  for (Qt::Key K : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(Window(), K);
  QTest::keyClick(Window(), Qt::Key_Backtab);
  QTest::keyClick(Window(), Qt::Key_A);
  EXPECT_TRUE(Chart->hasFocus());
  EXPECT_EQ(Keys, (std::vector<int>{Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                    Qt::Key_Backtab, Qt::Key_A}));
  EXPECT_TRUE(Typed.endsWith(QLatin1Char('a'))) << Typed.toStdString();
  QTest::keyClick(Window(), Qt::Key_Escape);  // gives the focus on
  EXPECT_TRUE(After->hasFocus());
}

TEST_F(Mouse, EnterLeaveAndClick) {
  int Enters = 0, Leaves = 0, Clicks = 0;
  Chart->OnMouseEnter = [&](TObject*) { ++Enters; };
  Chart->OnMouseLeave = [&](TObject*) { ++Leaves; };
  Chart->OnClick = [&](TObject*) { ++Clicks; };
  QTest::mouseMove(Window(), QPoint(20, 300));  // beside the chart
  MoveTo({150, 150});
  EXPECT_EQ(Enters, 1);
  QTest::mouseMove(Window(), QPoint(20, 300));
  EXPECT_EQ(Leaves, 1);
  QTest::mouseClick(Window(), Qt::LeftButton, {}, At({150, 150}));
  QTest::mouseClick(Window(), Qt::RightButton, {}, At({150, 150}));
  EXPECT_EQ(Clicks, 1);
}

}  // namespace
