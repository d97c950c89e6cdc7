/*
 * Tests how a chart records drawing items and how it paints them into its data bitmap. Most tests
 * add items through the chart's Add, MoveTo, LineTo and relative calls, paint, and compare the set
 * of non-white pixels inside the frame with a picture drawn directly on a blank canvas of the same
 * size. Others drive a TItemPainter by hand to read the polyline pieces it sends and the pen
 * position it ends at. The fixture's layer maps one data unit to one pixel, with y flipped by Row,
 * so expected shapes can be written in pixel terms. A counter hooked to OnScalesRendered shows
 * whether a call repainted.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "chart/itemgeometry.h"
#include "chart/itempainter.h"
#include "chart/rchart.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The data area in pixels; with margins of 10 on every side, the chart's bounds are 20 larger each
// way, and the data bitmap is AreaWidth + 1 wide.
constexpr int AreaWidth = 380, AreaHeight = 280;

// A chart whose layer 1 maps data x to column x and data y to row AreaHeight - y of its data bitmap,
// so that items can be placed at pixels. The data area is white within a black frame.
struct ItemsTest : ::testing::Test {
  // Automatic redraw is turned off before anything else so that the setup calls do not paint;
  // tests that need it switch it back on.
  ItemsTest() {
    Chart.SetAutoRedraw(false);
    Chart.SetBounds(0, 0, AreaWidth + 20, AreaHeight + 20);
    Chart.SetMarginLeft(10);
    Chart.SetMarginRight(10);
    Chart.SetMarginTop(10);
    Chart.SetMarginBottom(10);
    // The layer spans exactly the data area's pixel size, so x 30 lands on column 30 and y 30 on
    // row AreaHeight - 30.
    Chart.SetLayerRange(1, 0, 0, AreaWidth, AreaHeight);
    Chart.CreateWnd();
    // Each paint bumps Paints, so a test can tell whether a setter or an Add call repainted by
    // comparing the count before and after.
    Chart.OnScalesRendered = [this](TObject*, TCanvas*&, int, int) { ++Paints; };
  }
  // Example: Row(20) is 260, because rows count down from the top while data y counts up from the
  // bottom.
  static double Row(int Y) { return AreaHeight - Y; }  // the data y of a pixel row
  TColor At(int X, int Y) const {
    const QRgb P = Chart.DataBitmap().Image().pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
  }
  // The pixels inside the frame that are not white.
  std::set<std::pair<int, int>> Ink(TColor Color = clNone) const {
    // Rows and columns 0 and AreaHeight or AreaWidth are skipped because the black frame covers
    // them; clNone means any colour other than white.
    std::set<std::pair<int, int>> Result;
    for (int Y = 1; Y < AreaHeight; ++Y)
      for (int X = 1; X < AreaWidth; ++X) {
        const TColor C = At(X, Y);
        if (C != clWhite && (Color == clNone || C == Color)) Result.insert({X, Y});
      }
    return Result;
  }
  // The same for a picture drawn by Draw on a white canvas of the data bitmap's size.
  static std::set<std::pair<int, int>> Reference(const std::function<void(TCanvas&)>& Draw,
                                                 TColor Color = clNone) {
    // The canvas is filled white first so that only what Draw puts down is counted, and it is
    // scanned over the same window as Ink so the two sets compare directly.
    TBitmap B(AreaWidth + 1, AreaHeight + 1);
    B.Canvas().Brush = {clWhite, bsSolid};
    B.Canvas().FillRect({0, 0, B.Width(), B.Height()});
    Draw(B.Canvas());
    std::set<std::pair<int, int>> Result;
    for (int Y = 1; Y < AreaHeight; ++Y)
      for (int X = 1; X < AreaWidth; ++X) {
        const TColor C = B.Canvas().Pixel(X, Y);
        if (C != clWhite && (Color == clNone || C == Color)) Result.insert({X, Y});
      }
    return Result;
  }
  std::set<std::pair<int, int>> Painted(TColor Color = clNone) {
    // A full paint of the chart, which also counts in Paints.
    Chart.Paint();
    return Ink(Color);
  }
  TRChart Chart;
  int Paints = 0;
};

TEST_F(ItemsTest, AddOperationsStampTheAttributesAndDoNotPaint) {
  // With automatic redraw on, the Add calls below must still leave Paints at 0, while the setters
  // here stamp their values into every item added afterwards.
  Chart.SetAutoRedraw(true);
  Chart.SetDataColor(clRed);
  Chart.SetFillColor(clBlue);
  Chart.SetPenStyle(psDash);
  Chart.SetLineWidth(3);
  Chart.SetClassDefault(7);
  Chart.SetCurrentLayer(2);
  Chart.SetFillTransparent(true);
  TRChart User;
  // User reads Chart's item list, so its Count and Item follow each addition made through Chart.
  User.SetUseDataOf(&Chart);
  struct Case {
    std::function<void()> Add;
    uint8_t Kind;
    double X1, Y1, X2, Y2;
  };
  const Case Cases[] = {
      {[&] { Chart.AddMarker(1, 2, 24); }, ItemKindMarker, 1, 2, 0, 0},
      {[&] { Chart.AddLine(1, 2, 3, 4); }, ItemKindLine, 1, 2, 3, 4},
      {[&] { Chart.MoveTo(1, 2); }, ItemKindMoveTo, 1, 2, 0, 0},
      {[&] { Chart.LineTo(1, 2); }, ItemKindLineTo, 1, 2, 0, 0},
      {[&] { Chart.AddFramedRect(1, 2, 3, 4, fsRaised, clAqua, clNavy); }, ItemKindFramedRect, 1, 2, 3, 4},
      {[&] { Chart.Add3DBar(1, 2, 3, 4, 9, 30); }, ItemKind3DBar, 1, 2, 3, 4},
      {[&] { Chart.AddText(1, 2, QStringLiteral("abc"), 12, taCenter); }, ItemKindText, 1, 2, 0, 0},
      {[&] { Chart.AddEllipse(1, 2, 3, 4); }, ItemKindEllipse, 1, 2, 3, 4},
      {[&] { Chart.MoveRelative(-5, 6); }, ItemKindMoveRelative, -5, 6, 0, 0},
      {[&] { Chart.LineRelative(5, -6); }, ItemKindLineRelative, 5, -6, 0, 0},
      {[&] { Chart.AddArrow(1, 2, 3, 4, 8); }, ItemKindArrow, 1, 2, 3, 4},
      {[&] { Chart.AddTextOffset(1, 2, -3, 4, QStringLiteral("x"), 8, taRightJustify); }, ItemKindOffsetText, 1, 2, -3, 4},
      {[&] { Chart.AddPixelRect(1, 2, 3, 4); }, ItemKindPixelRect, 1, 2, 3, 4},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Kind);
    K.Add();
    ASSERT_EQ(User.Count(), Chart.Count());
    // The newest item is read through User, which checks the shared list as well as the stamped
    // fields.
    const TChartItem& Item = User.Item(Chart.Count() - 1);
    EXPECT_EQ(Item.Kind, K.Kind);
    EXPECT_EQ(Item.X1, K.X1);
    EXPECT_EQ(Item.Y1, K.Y1);
    EXPECT_EQ(Item.X2, K.X2);
    EXPECT_EQ(Item.Y2, K.Y2);
    EXPECT_EQ(Item.Color, clRed);
    EXPECT_EQ(Item.FillColor, clBlue);
    EXPECT_EQ(Item.PenStyle, psDash);
    EXPECT_EQ(Item.LineWidth, 3);
    EXPECT_EQ(Item.ItemClass, 7);
    EXPECT_EQ(Item.Layer, 2);
    EXPECT_TRUE(Item.Transparent);
  }
  EXPECT_EQ(Paints, 0);
  // The items sit next to each other in Cases order: 0 is the marker, 4 the framed rectangle, 5
  // the 3D bar, 6 the text, 10 the arrow and 11 the offset text; a text keeps its size in Size and
  // its alignment in Mark.
  const TChartItem* Items = &Chart.Item(0);
  EXPECT_EQ(Items[0].Mark, 24);
  EXPECT_EQ(Items[4].FrameStyle, fsRaised);
  EXPECT_EQ(Items[4].FrameColorA, clAqua);
  EXPECT_EQ(Items[4].FrameColorB, clNavy);
  EXPECT_EQ(Items[5].Depth, 9);
  EXPECT_EQ(Items[5].Size, 30);
  EXPECT_EQ(Items[6].Size, 12);
  EXPECT_EQ(Items[6].Mark, taCenter);
  EXPECT_EQ(QString::fromUtf16(Items[6].Text.Chars, Items[6].Text.Length), QStringLiteral("abc"));
  EXPECT_EQ(Items[10].Size, 8);
  EXPECT_EQ(Items[11].Mark, taRightJustify);

  // Out of range: no marker code above 255, no layer outside 1..16.
  const int Before = Chart.Count();
  Chart.AddMarker(0, 0, 256);
  Chart.AddMarker(0, 0, -1);
  // Neither rejected marker adds an item.
  EXPECT_EQ(Chart.Count(), Before);
  Chart.SetCurrentLayer(17);
  Chart.SetCurrentLayer(0);
  // Both out-of-range layers are refused, so the layer set earlier stays.
  EXPECT_EQ(Chart.CurrentLayer(), 2);
}

TEST_F(ItemsTest, TextsAreCutAfter17Characters) {
  // 26 letters are kept to 17 UTF-16 units.
  Chart.AddText(0, 0, QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 10, taLeftJustify);
  EXPECT_EQ(Chart.Item(0).Text.Length, 17);
  // A character outside the basic plane is not split at the cut.
  Chart.AddText(0, 0, QStringLiteral("0123456789abcdef") + QString::fromUcs4(U"\U0001D400z"), 10, taLeftJustify);
  EXPECT_EQ(Chart.Item(1).Text.Length, 16);
  // Here 15 characters plus the pair end exactly at 17 units, so the whole pair is kept.
  Chart.AddText(0, 0, QStringLiteral("012345678901234") + QString::fromUcs4(U"\U0001D400"), 10, taLeftJustify);
  EXPECT_EQ(Chart.Item(2).Text.Length, 17);
}

TEST_F(ItemsTest, TextSettingsRepaintUnderTheAutoRedrawRule) {
  // Each of the four text setters repaints once while automatic redraw is on; with it off the
  // value still changes but Paints stays at 4.
  Chart.SetAutoRedraw(true);
  Chart.SetTextFontStyle(fsBold | fsItalic);
  Chart.SetTextBkStyle(tbSolid);
  Chart.SetTextBkColor(clYellow);
  Chart.SetTextAlignment(taLeftJustify);
  EXPECT_EQ(Paints, 4);
  Chart.SetAutoRedraw(false);
  Chart.SetTextAlignment(taRightJustify);
  EXPECT_EQ(Paints, 4);
  EXPECT_EQ(Chart.TextFontStyle(), fsBold | fsItalic);
  EXPECT_EQ(Chart.TextBkStyle(), tbSolid);
  EXPECT_EQ(Chart.TextBkColor(), clYellow);
  EXPECT_EQ(Chart.TextAlignment(), taRightJustify);
  // A fresh chart shows the defaults: no font style, clear background, white background colour,
  // centred text.
  TRChart Fresh;
  EXPECT_EQ(Fresh.TextFontStyle(), 0);
  EXPECT_EQ(Fresh.TextBkStyle(), tbClear);
  EXPECT_EQ(Fresh.TextBkColor(), clWhite);
  EXPECT_EQ(Fresh.TextAlignment(), taCenter);
}

TEST_F(ItemsTest, LineToItemsMakePolylinesOfAtMost200Points) {
  // 251 points in all: the MoveTo and 250 LineTo items, with y zig-zagging through (i * 37) % 200.
  std::vector<QPoint> Points{{10, 20}};
  Chart.MoveTo(10, Row(20));
  for (int i = 1; i <= 250; ++i) {
    const QPoint P(10 + i, 20 + (i * 37) % 200);
    Points.push_back(P);
    Chart.LineTo(P.x(), Row(P.y()));
  }
  TBitmap Bitmap(AreaWidth + 1, AreaHeight + 1);
  // The painter draws on a spare bitmap so that its record of polyline pieces and its pen position
  // can be read afterwards.
  TItemPainter Painter(Bitmap.Canvas(), Chart, 0, 0, clWhite, 1, {});
  for (int i = 0; i < Chart.Count(); ++i) Painter.Draw(Chart.Item(i), clBlue, clSilver);
  Painter.Finish();
  // 200 + 52 is 252, one more than the 251 points, because the second piece starts again at the
  // last point of the first.
  EXPECT_EQ(Painter.PolylineSizes(), (std::vector<int>{200, 52}));
  EXPECT_EQ(Painter.PenPosition(), Points.back());
  // The pieces join into the one line through all points.
  EXPECT_EQ(Painted(), Reference([&](TCanvas& C) {
              C.Pen.Color = clBlue;
              C.Polyline(Points);
            }));
}

TEST_F(ItemsTest, PendingPolylineIsDrawnBeforeOtherKindsAndOnChanges) {
  Chart.SetDataColor(clRed);
  // Expected pieces {3, 2, 2, 2}: the red MoveTo and two LineTo give 3 points; the colour change
  // flushes them and the blue piece runs from (50, 50) to (90, 50); the width change gives (90,
  // 50) to (90, 90); the relative line flushes again, and the last LineTo starts from its end at
  // (110, 90).
  Chart.MoveTo(10, Row(10));
  Chart.LineTo(50, Row(10));
  Chart.LineTo(50, Row(50));
  Chart.SetDataColor(clBlue);  // a new colour: the red part is drawn, the blue one goes on from it
  Chart.LineTo(90, Row(50));
  Chart.SetLineWidth(3);  // a new width: the same
  Chart.LineTo(90, Row(90));
  Chart.SetLineWidth(1);
  Chart.LineRelative(20, 0);  // another kind: from the polyline's last point
  Chart.LineTo(110, Row(120));
  TBitmap Bitmap(AreaWidth + 1, AreaHeight + 1);
  TItemPainter Painter(Bitmap.Canvas(), Chart, 0, 0, clWhite, 1, {});
  // Each item is drawn in its own stamped colour.
  for (int i = 0; i < Chart.Count(); ++i) Painter.Draw(Chart.Item(i), Chart.Item(i).Color, clSilver);
  Painter.Finish();
  EXPECT_EQ(Painter.PolylineSizes(), (std::vector<int>{3, 2, 2, 2}));
  EXPECT_EQ(Painter.PenPosition(), QPoint(110, 120));

  // Only the red part is compared with a reference, since the wider and relative parts differ from
  // a plain polyline.
  EXPECT_EQ(Painted(clRed), Reference([](TCanvas& C) {
              C.Pen.Color = clRed;
              C.Polyline({{10, 10}, {50, 10}, {50, 50}});
            }));
  EXPECT_EQ(At(110, 90), clBlue);  // the end pixel of the relative line is set
  EXPECT_EQ(At(110, 119), clBlue);
  // Column 91 is one to the right of the vertical line at x 90 drawn with width 3.
  EXPECT_EQ(At(91, 70), clBlue);  // three pixels wide
}

TEST_F(ItemsTest, EachKindDrawsItsShape) {
  struct Case {
    const char* Name;
    std::function<void(TRChart&)> Add;
    std::function<void(TCanvas&)> Expected;
  };
  // In the references right and bottom are exclusive. The rectangle's corners come in either
  // order. The ellipse takes a centre and half axes, so (50, 40) with 20 and 10 covers 30..70 by
  // 30..50. The pixel rectangle takes half sizes in pixels: 6 and 3 around (50, 40) cover 44..56
  // by 37..43. A line from 10 to 10.2 lands on one pixel and is drawn as that pixel.
  const Case Cases[] = {
      {"line, end point left out", [](TRChart& C) { C.AddLine(10, Row(10), 40, Row(25)); },
       [](TCanvas& C) { C.MoveTo(10, 10); C.LineTo(40, 25); }},
      {"line of one pixel", [](TRChart& C) { C.AddLine(10, Row(10), 10.2, Row(10)); },
       [](TCanvas& C) { C.SetPixel(10, 10, clBlack); }},
      {"rectangle with both corners", [](TRChart& C) { C.AddRectangle(40, Row(10), 10, Row(30)); },
       [](TCanvas& C) { C.Rectangle(10, 10, 41, 31); }},
      {"ellipse over its half axes", [](TRChart& C) { C.AddEllipse(50, Row(40), 20, 10); },
       [](TCanvas& C) { C.Ellipse(30, 30, 71, 51); }},
      {"ellipse of one pixel", [](TRChart& C) { C.AddEllipse(50, Row(40), 0, 0); },
       [](TCanvas& C) { C.SetPixel(50, 40, clBlack); }},
      {"pixel-size rectangle", [](TRChart& C) { C.AddPixelRect(50, Row(40), 6, 3); },
       [](TCanvas& C) { C.Rectangle(44, 37, 57, 44); }},
      {"relative move and line",
       [](TRChart& C) { C.MoveTo(20, Row(20)); C.MoveRelative(5, 5); C.LineRelative(10, -4); },
       [](TCanvas& C) { C.MoveTo(25, 25); C.LineTo(35, 21); C.SetPixel(35, 21, clBlack); }},
      {"arrow without head", [](TRChart& C) { C.AddArrow(10, Row(10), 60, Row(30), 0); },
       [](TCanvas& C) { C.MoveTo(10, 10); C.LineTo(60, 30); }},
      {"arrow with a filled head",
       [](TRChart& C) { C.AddArrow(10, Row(50), 60, Row(50), 10); },
       [](TCanvas& C) {
         C.MoveTo(10, 50); C.LineTo(60, 50);
         // A filled head is a polygon through the tip and the two corners that ArrowHeadCorners
         // gives for size 10.
         C.Polygon({{60, 50}, {51, 47}, {51, 53}});
       }},
      {"arrow with an open head",
       [](TRChart& C) { C.SetFillTransparent(true); C.AddArrow(60, Row(50), 10, Row(50), 10); },
       [](TCanvas& C) {
         C.MoveTo(60, 50); C.LineTo(10, 50);
         // With a transparent fill the head is two strokes from the tip, with nothing filled
         // between them.
         C.MoveTo(10, 50); C.LineTo(19, 53);
         C.MoveTo(10, 50); C.LineTo(19, 47);
       }},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    // Items and fill settings are reset for each case, because the open-head case leaves the fill
    // transparent.
    Chart.ClearItems();
    Chart.SetFillTransparent(false);
    Chart.SetFillColor(clYellow);
    K.Add(Chart);
    EXPECT_EQ(Painted(), Reference([&](TCanvas& C) {
                // The reference pen is black because no data colour is set in these cases.
                C.Pen.Color = clBlack;
                C.Brush = {clYellow, bsSolid};
                K.Expected(C);
              }));
  }
}

TEST_F(ItemsTest, CodesWithoutADrawing) {
  TBitmap Bitmap(AreaWidth + 1, AreaHeight + 1);
  TCanvas& C = Bitmap.Canvas();
  C.Brush = {clWhite, bsSolid};
  C.FillRect({0, 0, Bitmap.Width(), Bitmap.Height()});
  TItemPainter Painter(C, Chart, 0, 0, clWhite, 1, {});
  // These codes name no drawing: none of them may put a pixel down or move the pen from (0, 0).
  for (int Code : {0, 10, 11, 17, 100, 255}) {
    TChartItem Item;
    Item.Kind = static_cast<uint8_t>(Code);
    Item.X1 = Item.X2 = 50;
    Item.Y1 = Item.Y2 = Row(50);
    Item.Size = Item.Depth = 10;
    Painter.Draw(Item, clBlack, clBlack);
  }
  Painter.Finish();
  EXPECT_EQ(Painter.PenPosition(), QPoint(0, 0));
  // The whole bitmap is checked, frame rows and columns included.
  for (int Y = 0; Y < Bitmap.Height(); ++Y)
    for (int X = 0; X < Bitmap.Width(); ++X) ASSERT_EQ(C.Pixel(X, Y), clWhite) << X << "," << Y;
}

TEST_F(ItemsTest, FramedRectangles) {
  // The box covers (10, 10) to (40, 30). The edges lie on it; the embossed and engraved outlines one
  // pixel outside it, to the lower right and to the upper left.
  struct Case {
    TFrameStyle Style;
    QPoint UpperLeft, LowerRight;
    TColor AtUpperLeft, AtLowerRight;
  };
  // Lowered puts colour A (red) on the upper left and B (blue) on the lower right, raised swaps
  // them; embossed and engraved do the same one pixel outside the box. None and simple leave the
  // corners in the fill colour.
  const Case Cases[] = {{fsNone, {10, 10}, {40, 30}, clYellow, clYellow},
                        {fsSimple, {10, 10}, {40, 30}, clYellow, clYellow},
                        {fsLowered, {10, 10}, {40, 30}, clRed, clBlue},
                        {fsRaised, {10, 10}, {40, 30}, clBlue, clRed},
                        {fsEmbossed, {9, 9}, {41, 31}, clBlue, clRed},
                        {fsEngraved, {9, 9}, {41, 31}, clRed, clBlue}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Style);
    Chart.ClearItems();
    Chart.SetFillColor(clYellow);
    Chart.AddFramedRect(10, Row(10), 40, Row(30), K.Style, clRed, clBlue);
    Chart.Paint();
    EXPECT_EQ(At(25, 20), clYellow);
    EXPECT_EQ(At(K.UpperLeft.x(), K.UpperLeft.y()), K.AtUpperLeft);
    EXPECT_EQ(At(K.LowerRight.x(), K.LowerRight.y()), K.AtLowerRight);
    if (K.Style == fsLowered) {
      EXPECT_EQ(At(40, 10), clBlue);  // the far corners belong to the lower right edge
      EXPECT_EQ(At(10, 30), clBlue);
      EXPECT_EQ(At(10, 29), clRed);
      // A lowered frame draws nothing outside the box.
      EXPECT_EQ(At(41, 31), clWhite);
    }
    if (K.Style == fsEmbossed) {
      EXPECT_EQ(At(41, 11), clRed);  // whole outlines: all four sides of each
      EXPECT_EQ(At(9, 29), clBlue);
      // The box's own corner keeps the fill, since the outlines lie outside it.
      EXPECT_EQ(At(10, 10), clYellow);
    }
  }
}

TEST_F(ItemsTest, ThreeDBarFaces) {
  // Depth 10 at 45 degrees gives 10 * cos 45 = 7.07, rounded to 7; y is negative because rows grow
  // downwards. A negative depth at 0 degrees points left.
  EXPECT_EQ(BarDisplacement(10, 45), QPoint(7, -7));
  EXPECT_EQ(BarDisplacement(10, 135), QPoint(-7, -7));
  EXPECT_EQ(BarDisplacement(10, 90), QPoint(0, -10));
  EXPECT_EQ(BarDisplacement(10, 270), QPoint(0, 10));
  EXPECT_EQ(BarDisplacement(-10, 0), QPoint(-10, 0));
  Chart.SetFillColor(clYellow);
  // The bar spans columns 20..40 and rows 40..100; at 45 degrees the top face is shifted by (7,
  // -7), so its far corner is (47, 33) and the right side face reaches column 47, while at 135
  // degrees the side face lies to the left, down to column 113.
  Chart.Add3DBar(20, Row(40), 40, Row(100), 10, 45);
  Chart.Add3DBar(120, Row(40), 140, Row(100), 10, 135);
  Chart.Paint();
  EXPECT_EQ(At(30, 70), clYellow);                       // the front
  EXPECT_EQ(At(47, 33), clBlack);                        // the far corner of the top face
  EXPECT_EQ(At(30, 37), clYellow);                       // inside the top face
  EXPECT_EQ(At(44, 70), clYellow);                       // the side face on the right
  EXPECT_EQ(At(116, 70), clYellow);                      // and on the left at 135 degrees
  EXPECT_EQ(At(144, 70), clWhite);
}

TEST_F(ItemsTest, TextItems) {
  Chart.SetFont([] {
    TFont F;
    F.Name = QStringLiteral("Arial");
    return F;
  }());
  Chart.SetTextBkStyle(tbSolid);
  Chart.SetTextBkColor(clAqua);
  Chart.SetTextFontStyle(fsBold);
  Chart.SetDataColor(clRed);
  const QString Text = QStringLiteral("Mg");
  // Left text starts at x, right text ends at x and centred text straddles it; each is centred on
  // y by half its height. The offset text moves by (30, 80) pixels, with the 80 going down the
  // rows, to (130, 130).
  for (const TAlignment Alignment : {taLeftJustify, taRightJustify, taCenter}) {
    SCOPED_TRACE(Alignment);
    Chart.ClearItems();
    Chart.AddText(100, Row(50), Text, 14, Alignment);
    Chart.AddTextOffset(100, Row(50), 30, 80, Text, 14, Alignment);
    const auto Drawn = Painted();
    EXPECT_EQ(Drawn, Reference([&](TCanvas& C) {
                C.Font.Name = QStringLiteral("Arial");
                C.Font.SetSize(14);
                C.Font.Style = fsBold;
                C.Font.Color = clRed;
                C.Brush = {clAqua, bsSolid};
                const int W = C.TextWidth(Text), H = C.TextHeight(Text);
                const int Shift = Alignment == taRightJustify ? W : Alignment == taCenter ? W / 2 : 0;
                C.TextOut(100 - Shift, 50 - H / 2, Text);
                C.TextOut(130 - Shift, 130 - H / 2, Text);
              }));
    // The solid background shows as aqua next to the glyphs.
    EXPECT_FALSE(Ink(clAqua).empty());
  }
  Chart.SetTextBkStyle(tbClear);
  // With a clear background no aqua is left.
  EXPECT_TRUE(Painted(clAqua).empty());
}

TEST_F(ItemsTest, MonochromeDrawsBlackOnSilver) {
  Chart.SetDataColor(clRed);
  Chart.SetFillColor(clYellow);
  Chart.AddRectangle(10, Row(10), 40, Row(30));
  Chart.AddMarker(100, Row(100), 24);
  TBitmap Bitmap(AreaWidth + 1, AreaHeight + 1);
  // The true argument gives the monochrome picture: outlines and markers are black and the fill is
  // silver, whatever colours were set.
  Chart.RenderItems(Bitmap.Canvas(), 0, 0, true, false);
  EXPECT_EQ(Bitmap.Canvas().Pixel(10, 10), clBlack);
  EXPECT_EQ(Bitmap.Canvas().Pixel(25, 20), clSilver);
  EXPECT_EQ(Bitmap.Canvas().Pixel(100, 100), clBlack);
}

TEST(ArrowHead, CornersAre20DegreesOffTheShaft) {
  struct Case {
    QPoint From, Tip;
    QPoint First, Second;
  };
  // Size 10: cos 20 degrees gives 9.4, sin 3.4.
  const Case Cases[] = {
      {{0, 0}, {100, 0}, {91, -3}, {91, 3}},      // to the right
      {{100, 0}, {0, 0}, {9, 3}, {9, -3}},        // to the left
      {{0, 0}, {0, 100}, {3, 91}, {-3, 91}},      // down
      {{0, 100}, {0, 0}, {-3, 9}, {3, 9}},        // up
      {{0, 0}, {0, 0}, {-3, 9}, {3, 9}},          // no shaft: as up
      {{0, 0}, {100, 100}, {96, 91}, {91, 96}},   // diagonal
  };
  for (const Case& K : Cases) {
    // Size 10 puts the corners 9.4 back along the shaft and 3.4 across it, which round to 9 and 3;
    // a shaft of zero length is taken as pointing up.
    const auto Corners = ArrowHeadCorners(K.From, K.Tip, 10);
    EXPECT_EQ(Corners[0], K.First) << K.Tip.x() << "," << K.Tip.y();
    EXPECT_EQ(Corners[1], K.Second) << K.Tip.x() << "," << K.Tip.y();
  }
}

TEST_F(ItemsTest, UnusableValuesPaintWithoutHarm) {
  // NaN, infinite and huge coordinates reach every kind of item; painting must neither fail nor
  // change the bitmap's size.
  for (double V : {NaN, Inf, -Inf, 1e300}) {
    Chart.AddMarker(V, V, 3);
    Chart.AddMarker(V, 5, 200);
    Chart.AddLine(V, 0, 5, V);
    Chart.MoveTo(V, V);
    Chart.LineTo(5, V);
    Chart.AddRectangle(V, 0, 5, V);
    Chart.AddFramedRect(V, 0, 5, V, fsEmbossed, clRed, clBlue);
    Chart.AddEllipse(5, 5, V, V);
    Chart.AddArrow(V, V, 5, 5, 10);
    Chart.AddText(V, V, QStringLiteral("t"), 10, taCenter);
    Chart.AddTextOffset(5, 5, 0, 0, QStringLiteral("t"), 10, taCenter);
    Chart.AddPixelRect(V, V, 3, 3);
  }
  // The extreme integers also go in as depth, angle, text size, arrow size, pixel-rectangle size
  // and relative steps.
  for (int Huge : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -5, 0}) {
    Chart.Add3DBar(10, 10, 20, 20, Huge, Huge);
    Chart.Add3DBar(10, 10, 20, 20, 10, 90);
    Chart.Add3DBar(10, 10, 20, 20, 10, 270);
    Chart.AddText(50, 50, QStringLiteral("size"), Huge, taLeftJustify);
    Chart.AddArrow(50, 50, 60, 60, Huge);
    Chart.AddPixelRect(50, 50, Huge, Huge);
    Chart.MoveRelative(Huge, Huge);
    Chart.LineRelative(Huge, 7);
  }
  Chart.Paint();
  EXPECT_EQ(Chart.DataBitmap().Width(), AreaWidth + 1);
  // Far relative moves stay at the pixel limit instead of overflowing.
  TBitmap Bitmap(AreaWidth + 1, AreaHeight + 1);
  TItemPainter Painter(Bitmap.Canvas(), Chart, 0, 0, clWhite, 1, {});
  // Five moves of 2e9 and -2e9 would overflow an int when summed; the position is held at
  // ChartPixelLimit instead.
  for (int i = 0; i < 5; ++i) {
    TChartItem Far;
    Far.Kind = ItemKindMoveRelative;
    Far.X1 = 2e9;
    Far.Y1 = -2e9;
    Painter.Draw(Far, clBlack, clSilver);
  }
  EXPECT_EQ(Painter.PenPosition(), QPoint(ChartPixelLimit, -ChartPixelLimit));
}

}  // namespace
