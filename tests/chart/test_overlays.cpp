// Cross-hairs and text labels: their settings and the chart's defaults, and where they are drawn,
// checked pixel by pixel against the geometry worked out here by hand.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "chart/rchart.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A 400 x 300 chart with the standard margins (left 50, right 20, top 20, bottom 40, no shadow) and
// layer 1 mapped one data unit to one pixel: x = v is column 50 + v, y = v is row 260 - v. The data
// area's edges are columns 50 and 380, rows 20 and 260.
struct Overlays : ::testing::Test {
  Overlays() {
    Chart.SetBounds(0, 0, 400, 300);
    Chart.SetLayerRange(1, 0, 0, 330, 240);
    Chart.CreateWnd();
    Chart.OnScalesRendered = [this](TObject*, TCanvas*&, int, int) { ++Paints; };
  }
  TColor Pixel(int X, int Y) const {
    const QImage& Image = Chart.ControlBitmap().Image();
    if (!Image.valid(X, Y)) return clNone;
    const QRgb P = Image.pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
  }
  QImage Picture() {
    Chart.Paint();
    return Chart.ControlBitmap().Image().copy();
  }
  // Pixels of Color anywhere in the picture, and those outside the rectangle L..R-1 x T..B-1.
  int Count(TColor Color) const { return CountOutside(Color, 0, 0, 0, 0); }
  int CountOutside(TColor Color, int L, int T, int R, int B) const {
    int N = 0;
    for (int Y = 0; Y < Chart.Height(); ++Y)
      for (int X = 0; X < Chart.Width(); ++X)
        if (Pixel(X, Y) == Color && !(X >= L && X < R && Y >= T && Y < B)) ++N;
    return N;
  }
  TRChart Chart;
  int Paints = 0;
};

TEST(CrossHairSettings, DefaultsAndLayerClamping) {
  TRChart Chart;
  for (int n = 1; n <= 4; ++n) {
    TCrossHair* C = Chart.property(("CrossHair" + std::to_string(n)).c_str()).value<TCrossHair*>();
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->Layer(), n);
    EXPECT_EQ(C->Mode(), chOff);
    EXPECT_EQ(C->Color(), clBlack);
    EXPECT_EQ(C->LineType(), psSolid);
    EXPECT_EQ(C->LineWid(), 1);
    EXPECT_EQ(C->PosX(), 0);
    EXPECT_EQ(C->PosY(), 0);
  }
  TCrossHair* C = Chart.CrossHair1();
  for (auto [Given, Kept] : {std::pair{0, 1}, {20, 16}, {-5, 1}, {7, 7}, {16, 16}}) {
    C->SetLayer(Given);
    EXPECT_EQ(C->Layer(), Kept) << Given;
  }
}

TEST_F(Overlays, SettingsRepaintWhenAutoRedrawIsOn) {
  TCrossHair* C = Chart.CrossHair2();
  TTextLabel* L = Chart.TextLabel(7);
  int Expected = 0;
  for (const auto& Set : std::initializer_list<std::function<void()>>{
           [&] { C->SetPosX(3); }, [&] { C->SetMode(chBoth); }, [&] { C->SetLineWid(2); }, [&] { C->SetColor(clRed); },
           [&] { L->SetCaption(QStringLiteral("a")); }, [&] { L->SetVisible(true); }, [&] { L->SetFont(TFont{}); },
           [&] { L->SetPosX(L->PosX()); }}) {  // unchanged values notify too
    Set();
    EXPECT_EQ(Paints, ++Expected);
  }
  Chart.SetAutoRedraw(false);
  C->SetPosY(4);
  L->SetShadowDx(1);
  EXPECT_EQ(Paints, Expected);
}

TEST_F(Overlays, CrossHairsCannotBeReplaced) {
  TCrossHair Other;
  TCrossHair* Own = Chart.CrossHair3();
  Own->SetPosX(5);
  for (TCrossHair* Given : {&Other, static_cast<TCrossHair*>(nullptr)}) {
    try {
      Chart.SetCrossHair3(Given);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& E) {
      EXPECT_STREQ(E.what(), Given ? "Cannot assign a TCrossHair to a TCrossHair" : "Cannot assign nil to a TCrossHair");
    }
  }
  EXPECT_EQ(Chart.CrossHair3(), Own);
  EXPECT_EQ(Own->PosX(), 5);
  EXPECT_EQ(Paints, 1);  // the PosX above; the failed assignments changed and painted nothing
  Chart.SetCrossHair3(Own);  // its own object: nothing to copy
  EXPECT_EQ(Chart.CrossHair3(), Own);
}

TEST(TextLabelSettings, ClassAndChartDefaults) {
  const TTextLabel Plain;
  EXPECT_EQ(Plain.PosX(), 100);
  EXPECT_EQ(Plain.PosY(), 10);
  EXPECT_EQ(Plain.AttachToData(), tlamNone);
  EXPECT_EQ(Plain.ColorBkg(), TColor(12632256));
  EXPECT_EQ(Plain.ColorShadow(), TColor(8421504));
  EXPECT_EQ(Plain.ShadowDx(), 0);
  EXPECT_EQ(Plain.Mode(), tlsimple);
  EXPECT_TRUE(Plain.Visible());
  EXPECT_EQ(Plain.Alignment(), taCenter);
  EXPECT_EQ(Plain.VerticalAlignment(), vaBottom);

  TRChart Chart;
  TFont Font;
  Font.Height = -17;
  Chart.SetFont(Font);  // later changes of the chart's font do not reach the labels
  for (int n = 1; n <= 30; ++n) {
    const TTextLabel& L = *Chart.TextLabel(n);
    EXPECT_EQ(L.PosX(), 0);
    EXPECT_EQ(L.PosY(), 0);
    EXPECT_EQ(L.Layer(), 1);
    EXPECT_EQ(L.AttachToData(), tlamBoth);
    EXPECT_EQ(L.ColorBkg(), clWhite);
    EXPECT_EQ(L.ColorBorder(), clBlack);
    EXPECT_EQ(L.ColorShadow(), TColor(8421504));
    EXPECT_EQ(L.ShadowDx(), 3);
    EXPECT_EQ(L.ShadowDy(), 3);
    EXPECT_FALSE(L.Transparent());
    EXPECT_EQ(L.Mode(), tlOff);
    EXPECT_FALSE(L.Visible());
    EXPECT_EQ(L.Font(), TFont{});
    EXPECT_TRUE(L.Caption().isEmpty());
  }
  EXPECT_NE(Chart.TextLabel(1), Chart.TextLabel(30));
  for (int Index : {0, 31, -1}) {
    try {
      Chart.TextLabel(Index);
      ADD_FAILURE() << Index;
    } catch (const EOxlanRChartError& E) {
      EXPECT_EQ(E.Message(), "Text label " + std::to_string(Index) + " is out of range");
    }
  }
}

TEST(TextLabelSettings, LayerAndCaptionRules) {
  TTextLabel L;
  int Changes = 0;
  L.OnChange = [&](TObject*) { ++Changes; };
  L.SetLayer(16);
  L.SetLayer(0);
  L.SetLayer(17);
  EXPECT_EQ(L.Layer(), 16);
  EXPECT_EQ(Changes, 1);

  QString Controls;
  for (char16_t C = 0; C < 32; ++C) Controls += QChar(C);
  L.SetCaption(QStringLiteral("a\tb\r\nc") + Controls + QStringLiteral("\x7f\u00e4"));
  QString Expected = QStringLiteral("a b \nc") + QString(32, QLatin1Char(' ')) + QStringLiteral("\x7f\u00e4");
  Expected[6 + 10] = QLatin1Char('\n');
  EXPECT_EQ(L.Caption(), Expected);

  // A megabyte is cut, never inside a character made of two code units.
  L.SetCaption(QString(1 << 20, QLatin1Char('x')));
  EXPECT_EQ(L.Caption().size(), TCustomTextLabel::MaxCaptionLength);
  L.SetCaption(QString(TCustomTextLabel::MaxCaptionLength - 1, QLatin1Char('x')) + QStringLiteral("\U0001F600yz"));
  EXPECT_EQ(L.Caption().size(), TCustomTextLabel::MaxCaptionLength - 1);
}

// Lines of width 1 end one pixel inside the frame at the start and leave out their end pixel on
// the frame; a wider pen keeps half its width from the edges; lines on or outside an edge, and
// positions that are not numbers, draw nothing. The cross-hair lies over the items.
TEST_F(Overlays, CrossHairGeometry) {
  Chart.SetFillColor(clYellow);
  Chart.AddRectangle(0, 0, 330, 240);
  struct TCase {
    TCrossHMode Mode;
    int LineWid;
    double X, Y;
    int Column, Row;  // the vertical and horizontal line, -1 where none is drawn
  };
  const TCase Cases[] = {
      {chBoth, 1, 100, 120, 150, 140},
      {chHoriz, 1, 100, 120, -1, 140},
      {chVert, 1, 100, 120, 150, -1},
      {chBoth, 1, 0, 240, -1, -1},    // on the left and top edges
      {chBoth, 1, 330, 0, -1, -1},    // on the right and bottom edges
      {chBoth, 1, 1, 239, 51, 21},    // one pixel inside
      {chBoth, 1, 329, 1, 379, 259},
      {chBoth, 3, 1, 239, -1, -1},    // half of three pixels is one: the edge plus one is too near
      {chBoth, 3, 2, 238, 52, 22},
      {chBoth, 0, 100, 120, 150, 140},  // no width draws one pixel
      {chBoth, 1000, 100, 120, -1, -1},  // wider than the data area
      {chBoth, -7, 100, 120, 150, 140},
      {chBoth, 1, NaN, 120, -1, 140},
      {chBoth, 1, 100, NaN, 150, -1},
      {chBoth, 1, Inf, -Inf, -1, -1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(C.Mode) << " width " << C.LineWid << " at " << C.X << ", " << C.Y);
    TCrossHair& H = *Chart.CrossHair1();
    H.SetColor(clRed);
    H.SetMode(C.Mode);
    H.SetLineWid(C.LineWid);
    H.SetPosX(C.X);
    H.SetPosY(C.Y);
    Chart.Paint();
    if (C.LineWid <= 1) {
      if (C.Row >= 0) {
        EXPECT_EQ(Pixel(50, C.Row), clBlack);  // the frame
        EXPECT_EQ(Pixel(51, C.Row), clRed);
        EXPECT_EQ(Pixel(379, C.Row), clRed);
        EXPECT_NE(Pixel(380, C.Row), clRed);
      }
      if (C.Column >= 0) {
        EXPECT_NE(Pixel(C.Column, 20), clRed);
        EXPECT_EQ(Pixel(C.Column, 21), clRed);
        EXPECT_EQ(Pixel(C.Column, 259), clRed);
        EXPECT_NE(Pixel(C.Column, 260), clRed);
      }
      EXPECT_EQ(CountOutside(clRed, 51, 21, 380, 260), 0);
    } else {
      // A wide pen's ends are round: they reach half its width beyond the end points, from one pixel
      // inside the frame at the start to the frame itself at the end.
      if (C.Row >= 0) {
        EXPECT_EQ(Pixel(51, C.Row), clRed);
        EXPECT_EQ(Pixel(380, C.Row), clRed);
      }
      if (C.Column >= 0) {
        EXPECT_EQ(Pixel(C.Column, 200), clRed);
      }
      EXPECT_EQ(CountOutside(clRed, 51, 21, 381, 261), 0);
    }
    if (C.Row < 0 && C.Column < 0) {
      EXPECT_EQ(Count(clRed), 0);
    }
  }
}

TEST_F(Overlays, CrossHairsUseTheirLayerAndLeaveThePenAsTheyFoundIt) {
  Chart.SetLayerRange(2, -1, -1, 1, 1);
  TCrossHair& H = *Chart.CrossHair2();  // on layer 2
  H.SetMode(chVert);
  H.SetColor(clBlue);
  // The pen the cross-hairs found is the one the scales left.
  TCanvas& Canvas = const_cast<TBitmap&>(Chart.ControlBitmap()).Canvas();
  const TPen Before = Canvas.Pen;
  H.SetLineWid(3);
  H.SetLineType(psDash);
  Chart.Paint();
  const TPen After = Canvas.Pen;
  EXPECT_EQ(After.Color, Before.Color);
  EXPECT_EQ(After.Width, Before.Width);
  EXPECT_EQ(After.Style, Before.Style);
  EXPECT_EQ(Pixel(215, 140), clBlue);  // x = 0 on layer 2: the middle of 50..380
  EXPECT_EQ(Pixel(216, 140), clBlue);  // three pixels wide
  EXPECT_NE(Pixel(217, 140), clBlue);
}

// Draws on a scratch canvas what a label with these settings must show, for comparing pictures.
struct TExpectedLabel {
  TFont Font;
  int Width(const QString& S) {
    Scratch.Canvas().Font = Font;
    return Scratch.Canvas().TextWidth(S);
  }
  int Height() {
    Scratch.Canvas().Font = Font;
    return Scratch.Canvas().TextHeight(QStringLiteral("Hg"));
  }
  TBitmap Scratch{1, 1};
};

// Box, alignment and text: the box reaches 4 pixels beside and 2 above and below the text block,
// which stands above, centred on or below the anchor and left of, centred on or right of it.
TEST_F(Overlays, LabelBoxFollowsTheAlignments) {
  TTextLabel& L = *Chart.TextLabel(2);
  TExpectedLabel E{L.Font()};
  const QString Caption = QStringLiteral("Hgx");
  const int W = E.Width(Caption), H = E.Height();
  ASSERT_GT(W, 0);
  struct TCase {
    TAlignment Align;
    TVerticalAlignment Vert;
    int Left, Bottom;  // of the text block, for the anchor at (200, 140)
  };
  const TCase Cases[] = {
      {taLeftJustify, vaBottom, 200, 140},
      {taCenter, vaTop, 200 - W / 2, 140 + H},
      {taRightJustify, vaCenter, 200 - W, 140 + H / 2},
  };
  L.SetCaption(Caption);
  L.SetPosX(150);  // data units: column 200, row 140
  L.SetPosY(120);
  L.SetColorBorder(clBlue);
  L.SetColorBkg(clYellow);
  L.SetMode(tlBox);
  L.SetVisible(true);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << int(C.Align) << ", " << int(C.Vert));
    L.SetAlignment(C.Align);
    L.SetVerticalAlignment(C.Vert);
    Chart.Paint();
    const int Left = C.Left - 4, Right = C.Left + W + 4, Top = C.Bottom - H - 2, Bottom = C.Bottom + 2;
    EXPECT_EQ(Pixel(Left, Top), clBlue);
    EXPECT_EQ(Pixel(Right - 1, Bottom - 1), clBlue);
    EXPECT_EQ(Pixel(Left, (Top + Bottom) / 2), clBlue);
    EXPECT_EQ(Pixel(Left + 1, Top + 1), clYellow);
    EXPECT_EQ(CountOutside(clBlue, Left, Top, Right, Bottom), 0);
    EXPECT_EQ(CountOutside(clYellow, Left + 1, Top + 1, Right - 1, Bottom - 1), 0);
    // The text's cell starts at the block's left edge, H above its bottom.
    EXPECT_EQ(Pixel(C.Left - 1, C.Bottom - H), clYellow);
  }
}

// Two lines, right-aligned within the block, the first above the second, the block's bottom at the
// anchor; and the same label drawn by hand with the canvas gives the same picture.
TEST_F(Overlays, MultiLineLabelPicture) {
  const QImage Blank = Picture();
  TTextLabel& L = *Chart.TextLabel(5);
  L.SetAttachToData(tlamNone);  // control pixels
  L.SetPosX(200.4);
  L.SetPosY(149.6);
  L.SetCaption(QStringLiteral("Wide line\nii"));
  L.SetAlignment(taRightJustify);
  L.SetColorBkg(clAqua);
  L.SetColorBorder(clRed);
  L.SetMode(tlBox);
  L.SetVisible(true);
  const QImage Drawn = Picture();

  TExpectedLabel E{L.Font()};
  const int W = E.Width(QStringLiteral("Wide line")), W2 = E.Width(QStringLiteral("ii")), H = E.Height();
  const int X = 200 - W, Y = 150;
  QImage Copy = Blank;
  TCanvas Hand(&Copy);
  Hand.Pen.Color = clRed;
  Hand.Brush.Color = clAqua;
  Hand.Font = L.Font();
  Hand.Rectangle(X - 4, Y - 2 * H - 2, X + W + 4, Y + 2);
  Hand.TextOut(X, Y - 2 * H, QStringLiteral("Wide line"));
  Hand.TextOut(X + W - W2, Y - H, QStringLiteral("ii"));
  EXPECT_EQ(Drawn, Copy);
}

TEST_F(Overlays, LabelDecorations) {
  TTextLabel& L = *Chart.TextLabel(1);
  TExpectedLabel E{L.Font()};
  const QString Caption = QStringLiteral("Shadow");
  const int W = E.Width(Caption), H = E.Height();
  L.SetCaption(Caption);
  L.SetPosX(100);  // column 150, row 160
  L.SetPosY(100);
  L.SetAlignment(taLeftJustify);
  L.SetColorBorder(clBlue);
  L.SetColorBkg(clYellow);
  L.SetColorShadow(clGreen);
  L.SetVisible(true);
  const int Left = 146, Top = 160 - H - 2, Right = 150 + W + 4, Bottom = 162;

  L.SetMode(tlShadow);  // the box displaced by (3, 3) in the shadow colour first
  Chart.Paint();
  EXPECT_EQ(Pixel(Right + 1, Bottom + 1), clGreen);
  EXPECT_EQ(Pixel(Right + 2, Top + 3), clGreen);
  EXPECT_NE(Pixel(Right + 1, Top + 2), clGreen);
  EXPECT_EQ(Pixel(Left, Top), clBlue);
  EXPECT_EQ(CountOutside(clGreen, Left + 3, Top + 3, Right + 3, Bottom + 3), 0);

  L.SetMode(tlUnderline);  // the box without a border, a line at the anchor's row under the text
  Chart.Paint();
  EXPECT_EQ(Pixel(150, 160), clBlue);
  EXPECT_EQ(Pixel(150 + W - 1, 160), clBlue);
  EXPECT_EQ(Pixel(150 + W, 160), clYellow);
  EXPECT_EQ(Pixel(Left, Top), clYellow);
  EXPECT_EQ(Count(clBlue), W);

  L.SetMode(tlsimple);
  Chart.Paint();
  EXPECT_EQ(Pixel(Left, Top), clYellow);
  EXPECT_EQ(Count(clBlue), 0);

  L.SetTransparent(true);  // only the text
  Chart.Paint();
  EXPECT_EQ(Count(clYellow), 0);
  EXPECT_GT(Count(ColorToRGB(L.Font().Color)), 0);
}

TEST_F(Overlays, LabelsThatDrawNothing) {
  const QImage Blank = Picture();
  TTextLabel& L = *Chart.TextLabel(9);
  L.SetCaption(QStringLiteral("x"));
  L.SetPosX(100);
  L.SetPosY(100);
  L.SetMode(tlBox);
  L.SetVisible(false);
  EXPECT_EQ(Picture(), Blank);
  L.SetVisible(true);
  L.SetMode(tlOff);
  EXPECT_EQ(Picture(), Blank);
  L.SetMode(tlBox);
  EXPECT_NE(Picture(), Blank);
  for (TTxtLblAttachMode A : {tlamNone, tlamBoth}) {
    L.SetAttachToData(A);
    L.SetPosX(NaN);  // no position
    EXPECT_EQ(Picture(), Blank);
    L.SetPosX(Inf);  // far outside
    EXPECT_EQ(Picture(), Blank);
    L.SetPosX(100);
  }
}

// Label 1 is drawn last, over label 30; labels lie over the items.
TEST_F(Overlays, LabelOrderAndItems) {
  Chart.SetFillColor(clLime);
  Chart.AddRectangle(0, 0, 330, 240);
  for (int n : {1, 30}) {
    TTextLabel& L = *Chart.TextLabel(n);
    L.SetCaption(QStringLiteral("label"));
    L.SetPosX(100);
    L.SetPosY(100);
    L.SetColorBkg(n == 1 ? clYellow : clAqua);
    L.SetMode(tlsimple);
    L.SetVisible(true);
  }
  Chart.Paint();
  EXPECT_EQ(Pixel(150 - 1, 160 + 1), clYellow);
  EXPECT_EQ(Count(clAqua), 0);
}

TEST_F(Overlays, HugeAndHostileCaptionsPaint) {
  TTextLabel& L = *Chart.TextLabel(1);
  L.SetMode(tlBox);
  L.SetVisible(true);
  L.SetPosX(100);
  L.SetPosY(100);
  QString Lines;
  for (int i = 0; i < 200000; ++i) Lines += i % 2 ? QLatin1Char('\n') : QLatin1Char('y');
  for (const QString& Caption : {QString(1 << 20, QLatin1Char('W')), Lines, QString(5000, QChar(7))}) {
    L.SetCaption(Caption);
    Chart.Paint();
    EXPECT_EQ(Pixel(0, 0), ColorToRGB(clBtnFace));  // the window around the data area is untouched
  }
}

}  // namespace
