// Pixel tests of the drawing layer: the exact pixels that charts and scales rely on.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>
#include <climits>
#include <limits>
#include <set>
#include <utility>

#include "platform/canvas.h"
#include "platform/screenpicture.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of a bitmap that are not Background.
PixelSet Changed(TBitmap& B, TColor Background = clWhite) {
  // The set is ordered, so EXPECT_EQ compares exact pixel sets whatever order they were drawn in.
  // A new bitmap is expected to be white.
  PixelSet S;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      if (B.Canvas().Pixel(x, y) != Background) S.insert({x, y});
  return S;
}

PixelSet PixelsOf(TBitmap& B, TColor Color) {
  PixelSet S;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      if (B.Canvas().Pixel(x, y) == Color) S.insert({x, y});
  return S;
}

// The box is half-open: X2 and Y2 are left out, as in Rectangle. Box(2, 3, 7, 9) holds 5 × 6 = 30
// pixels.
PixelSet Box(int X1, int Y1, int X2, int Y2) {
  PixelSet S;
  for (int y = Y1; y < Y2; ++y)
    for (int x = X1; x < X2; ++x) S.insert({x, y});
  return S;
}

// A background where every pixel differs, so that an xor pen that misses or doubles a pixel shows.
void Noise(TBitmap& B) {
  // A fixed seed gives the same pattern on each run. Shifting by 8 drops the fast-cycling low bits
  // of the linear congruential step, and the mask keeps 24 bits of RGB.
  uint32_t v = 12345;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) {
      v = v * 1103515245u + 12345u;
      B.Canvas().SetPixel(x, y, (v >> 8) & 0xFFFFFF);
    }
}

}  // namespace

TEST(Colors, SystemAndPlainValues) {
  // Entries with SystemColorFlag map to fixed RGB values, and plain values keep their low 24 bits
  // (0x12345678 gives 0x345678). Red sits in the low byte, so clYellow is 0x00FFFF and becomes
  // QColor(255, 255, 0).
  const std::pair<TColor, TColor> Cases[] = {
      {clBtnFace, 0xC0C0C0},         {clBackground, RGB(0, 128, 128)}, {clActiveCaption, clNavy},
      {clHighlight, clNavy},         {clInfoBk, RGB(255, 255, 225)},   {clWindow, clWhite},
      {clBtnShadow, clGray},         {clInactiveCaptionText, clSilver}, {cl3DDkShadow, clBlack},
      {SystemColorFlag | 25, clBlack}, {clNone, clNone},               {0x12345678, 0x345678},
      {clYellow, 0x00FFFF},
  };
  for (const auto& [In, Out] : Cases) EXPECT_EQ(ColorToRGB(In), Out) << std::hex << In;

  EXPECT_EQ(ToQColor(clYellow), QColor(255, 255, 0));
  EXPECT_EQ(ToQColor(clBackground), QColor(0, 128, 128));
  // clNone becomes a fully transparent QColor.
  EXPECT_EQ(ToQColor(clNone).alpha(), 0);
  EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(FromQColor(QColor(Qt::blue)), clBlue);
}

TEST(Fonts, SizeAndQtFont) {
  // Each pair fits minus the points × 4/3, rounded: 8 × 4/3 = 10.67 gives -11, and 10 gives
  // -13.33, so -13.
  const std::pair<int, int> Sizes[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {7, -9}};
  for (const auto& [Points, Height] : Sizes) {
    TFont F;
    F.SetSize(Points);
    EXPECT_EQ(F.Height, Height) << Points;
  }
  TFont F;
  F.Height = -13;
  EXPECT_EQ(F.Size(), 10);  // 9.75 points: the size is rounded, not truncated
  F.Height = -11;
  EXPECT_EQ(F.Size(), 8);

  // A positive Height is taken as the pixel size as it is, and a Height of 0 becomes 1.
  // Antialiasing is off. Courier New resolves to Liberation Mono through the registered
  // substitutions.
  F.Name = "Courier New";
  F.Height = 15;
  F.Style = fsBold | fsUnderline;
  QFont Q = F.ToQFont();
  EXPECT_EQ(Q.family(), "Courier New");
  EXPECT_EQ(Q.pixelSize(), 15);
  EXPECT_TRUE(Q.bold());
  EXPECT_FALSE(Q.italic());
  EXPECT_TRUE(Q.underline());
  EXPECT_FALSE(Q.strikeOut());
  EXPECT_EQ(Q.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
  EXPECT_EQ(QFontInfo(Q).family(), "Liberation Mono");
  F.Height = 0;
  EXPECT_EQ(F.ToQFont().pixelSize(), 1);
}

TEST(Fonts, SubstitutionAndMeasures) {
  RegisterFontSubstitutions();  // a second registration changes nothing
  // Exactly one Liberation Sans entry proves that registering twice added no duplicate.
  EXPECT_EQ(QFont::substitutes("MS Sans Serif").filter("Liberation Sans", Qt::CaseInsensitive).size(), 1);

  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  C.Font.Name = "MS Sans Serif";
  C.Font.Height = -13;
  const QFont Q = C.Font.ToQFont();
  EXPECT_EQ(QFontInfo(Q).family(), "Liberation Sans");
  const QFontMetrics M(Q);

  const int W0 = C.TextWidth("0");
  EXPECT_GT(W0, 0);
  // Three digits measure exactly three times one digit, so digit widths add up with no rounding
  // drift. TextHeight is ascent plus descent.
  EXPECT_EQ(C.TextWidth("000"), 3 * W0);
  EXPECT_EQ(C.TextWidth(""), 0);
  EXPECT_EQ(C.TextHeight("0"), M.ascent() + M.descent());
  EXPECT_GE(C.TextHeight("0"), 13);
  EXPECT_LT(C.TextHeight("0"), 20);

  // The cached font follows every change of Font.
  C.Font.Height = -26;
  EXPECT_GT(C.TextWidth("0"), W0);
  C.Font.Style = fsBold;
  EXPECT_EQ(C.TextWidth("0"), QFontMetrics(C.Font.ToQFont()).horizontalAdvance("0"));
}

// LineTo draws the start pixel but not the end pixel, and leaves the pen at the end. In the steep
// case (0,0)→(2,5), row y gets x = round(2y/5): 0, 0, 1, 1, 2. A zero-length line draws nothing
// but still moves the pen.
TEST(Lines, EndPixelLeftOut) {
  struct Case {
    QPoint From, To;
    PixelSet Expected;
  };
  const Case Cases[] = {
      {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {{6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
      {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
      {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},  // steep
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},  // shallow
      {{3, 3}, {3, 3}, {}},
  };
  for (const Case& K : Cases) {
    TBitmap B(10, 10);
    B.Canvas().MoveTo(K.From.x(), K.From.y());
    B.Canvas().LineTo(K.To.x(), K.To.y());
    EXPECT_EQ(Changed(B), K.Expected) << K.From.x() << "," << K.From.y() << " -> " << K.To.x() << "," << K.To.y();
    EXPECT_EQ(B.Canvas().PenPos(), K.To);
  }
}

TEST(Lines, PolylineSetsInnerVerticesOnce) {
  // A white xor pen on white turns a pixel black once and back to white a second time.
  TBitmap B(12, 12);
  TCanvas& C = B.Canvas();
  C.Pen.Color = clWhite;
  C.Pen.Mode = pmXor;
  C.MoveTo(1, 1);
  // The last segment ends at (2,2), and that end pixel is left out, so the start corner is touched
  // once. The result is the 7×7 ring minus its 5×5 inside: 24 pixels. Polyline does not move the
  // pen, which stays at (1,1).
  C.Polyline({{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}});
  PixelSet Outline = Box(2, 2, 9, 9);
  for (const auto& P : Box(3, 3, 8, 8)) Outline.erase(P);
  EXPECT_EQ(PixelsOf(B, clBlack), Outline);
  EXPECT_EQ(C.PenPos(), QPoint(1, 1));

  TBitmap Open(12, 12);
  // An open polyline leaves out its last point (5,4), as LineTo does.
  Open.Canvas().Polyline({{1, 1}, {5, 1}, {5, 4}});
  EXPECT_EQ(Changed(Open), PixelSet({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
}

TEST(Lines, StyledAndClearPens) {
  TBitmap B(40, 3);
  TCanvas& C = B.Canvas();
  // Only the bounds of the dot pattern are tested: a dot at the first pixel and between 5 and 35
  // of the 40 lit.
  C.Pen.Style = psDot;
  C.MoveTo(0, 1);
  C.LineTo(40, 1);
  const PixelSet Dots = Changed(B);
  EXPECT_TRUE(Dots.count({0, 1}));
  EXPECT_GT(Dots.size(), 5u);
  EXPECT_LT(Dots.size(), 35u);

  // A clear pen draws nothing but still moves the pen position.
  C.Pen.Style = psClear;
  C.MoveTo(0, 0);
  C.LineTo(40, 0);
  EXPECT_EQ(Changed(B), Dots);
  EXPECT_EQ(C.PenPos(), QPoint(40, 0));
}

TEST(Lines, FarAwayCoordinatesDrawOnlyTheVisiblePart) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  // Only the diagonal through the 10×10 bitmap shows: 10 pixels.
  C.MoveTo(INT_MIN / 2, INT_MIN / 2);
  C.LineTo(INT_MAX / 2, INT_MAX / 2);
  EXPECT_EQ(Changed(B).size(), 10u);
  EXPECT_EQ(C.Pixel(5, 5), clBlack);
  C.Pen.Width = 3;
  // (0,0) lies deep inside the huge ellipse and triangle, far from their width-3 outlines, so it
  // shows the white brush.
  C.Ellipse(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
  C.Polygon({{INT_MIN / 2, -5}, {INT_MAX / 2, -5}, {0, INT_MAX / 2}});
  EXPECT_EQ(C.Pixel(0, 0), clWhite);  // deep inside both: the brush

  TBitmap Red(2, 2);
  Red.Canvas().Brush.Color = clRed;
  Red.Canvas().FillRect({0, 0, 2, 2});
  const QImage Before = B.Image().copy();
  // Text, a copy, and a rectangle placed wholly outside near the int limits must leave the image
  // unchanged.
  C.TextOut(INT_MAX - 1, INT_MAX - 1, "far");
  C.TextOut(INT_MIN, 0, "far");
  C.Draw(INT_MAX, INT_MAX, Red);
  C.Rectangle(INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX);
  EXPECT_EQ(B.Image(), Before);
  // A destination spanning the whole int range stretches the 2×2 red source over every pixel.
  C.CopyRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Red.Canvas(), {0, 0, 2, 2});
  EXPECT_EQ(C.Pixel(0, 0), clRed);
}

// Drawing twice restores the picture only if each shape touches each pixel exactly once. The noise
// background shows a miss or a double. The polyline repeats the vertex (3,20), and the dash-dot
// style is set back to solid so the second pass repeats the first.
TEST(Xor, DrawingTwiceRestoresThePicture) {
  for (TPenMode Mode : {pmXor, pmNotXor}) {
    for (int Width : {1, 3}) {
      TBitmap B(30, 30);
      Noise(B);
      const QImage Before = B.Image().copy();
      TCanvas& C = B.Canvas();
      C.Pen.Mode = Mode;
      C.Pen.Width = Width;
      C.Pen.Color = RGB(0x5A, 0xA5, 0x3C);
      C.Brush.Color = RGB(0x81, 0x42, 0x18);
      const auto DrawAll = [&] {
        C.MoveTo(1, 1);
        C.LineTo(25, 13);
        C.Polyline({{3, 20}, {10, 25}, {10, 5}, {3, 20}, {28, 28}});
        C.Rectangle(4, 4, 15, 12);
        C.Ellipse(12, 14, 27, 26);
        C.Polygon({{15, 2}, {28, 8}, {20, 16}, {16, 10}});
        C.Pen.Style = psDashDot;
        C.Rectangle(2, 2, 28, 28);
        C.Pen.Style = psSolid;
      };
      DrawAll();
      EXPECT_NE(B.Image(), Before);
      DrawAll();
      EXPECT_EQ(B.Image(), Before) << "mode " << int(Mode) << " width " << Width;
    }
  }
}

TEST(Xor, ShapesTouchEachPixelOnce) {
  // A white xor pen and brush on white blacken exactly the pixels that copy mode paints: a pixel
  // reached twice would turn white again.
  using Shape = void (*)(TCanvas&);
  const Shape Shapes[] = {
      [](TCanvas& C) { C.Rectangle(3, 4, 15, 12); },
      [](TCanvas& C) { C.Ellipse(2, 3, 17, 14); },
      [](TCanvas& C) { C.Polygon({{2, 2}, {16, 6}, {9, 15}, {5, 9}}); },
      [](TCanvas& C) { C.Polyline({{1, 1}, {15, 4}, {4, 15}}); },
  };
  for (int Width : {1, 4}) {
    for (const Shape& Draw : Shapes) {
      TBitmap Copy(18, 18), Xor(18, 18);
      Copy.Canvas().Pen.Width = Xor.Canvas().Pen.Width = Width;
      Copy.Canvas().Brush.Color = clBlack;
      Draw(Copy.Canvas());
      // The braces fill Color, Width, Style and Mode in that order.
      Xor.Canvas().Pen = {clWhite, Width, psSolid, pmXor};
      Xor.Canvas().Brush.Color = clWhite;
      Draw(Xor.Canvas());
      // The copy uses a black brush, so its changed pixels equal the whole painted area.
      EXPECT_EQ(PixelsOf(Xor, clBlack), Changed(Copy)) << "width " << Width;
    }
  }
}

TEST(Xor, CombinesWithThePixel) {
  TBitmap B(3, 1);
  TCanvas& C = B.Canvas();
  C.SetPixel(0, 0, 0x123456);
  C.SetPixel(1, 0, 0x123456);
  C.Pen.Color = 0x0F0F0F;
  C.Pen.Mode = pmXor;
  C.MoveTo(0, 0);
  // The first line xors only pixel 0, because its end is left out. The not-xor line from 1 to 2
  // changes only pixel 1, and its result is kept to 24 bits.
  C.LineTo(1, 0);
  C.Pen.Mode = pmNotXor;
  C.LineTo(2, 0);
  EXPECT_EQ(C.Pixel(0, 0), 0x123456u ^ 0x0F0F0Fu);
  EXPECT_EQ(C.Pixel(1, 0), ~(0x123456u ^ 0x0F0F0Fu) & 0xFFFFFF);
}

// The outline covers x 2–6 and y 3–8, leaving out the right and bottom edges. The brush fills
// inside that, and swapped corners are put in order first.
TEST(Shapes, RectangleLeavesOutRightAndBottomEdge) {
  for (bool Swapped : {false, true}) {
    TBitmap B(12, 12);
    TCanvas& C = B.Canvas();
    C.Brush.Color = clRed;
    if (Swapped) C.Rectangle(7, 9, 2, 3);
    else C.Rectangle(2, 3, 7, 9);
    EXPECT_EQ(Changed(B), Box(2, 3, 7, 9));
    EXPECT_EQ(PixelsOf(B, clRed), Box(3, 4, 6, 8));
    EXPECT_EQ(C.Pixel(6, 8), clBlack);
  }

  TBitmap B(12, 12);
  TCanvas& C = B.Canvas();
  C.Brush.Color = clRed;
  C.Pen.Style = psClear;
  // With a clear pen the brush fills the whole half-open box. The total of 7 is that 3×2 fill plus
  // the one-pixel outline at (8,8).
  C.Rectangle(1, 1, 4, 3);
  EXPECT_EQ(PixelsOf(B, clRed), Box(1, 1, 4, 3));
  C.Rectangle(6, 6, 6, 9);  // no width: nothing
  C.Pen.Style = psSolid;
  C.Rectangle(8, 8, 9, 9);  // one pixel: the outline
  EXPECT_EQ(Changed(B).size(), 7u);
  EXPECT_EQ(C.Pixel(8, 8), clBlack);
}

TEST(Shapes, ClearBrushLeavesTheInside) {
  TBitmap B(12, 12);
  Noise(B);
  const QImage Before = B.Image().copy();
  TCanvas& C = B.Canvas();
  C.Brush.Style = bsClear;
  C.Pen.Color = clLime;
  // The inside pixels x 5–7, y 4–5 lie within all three shapes. The rectangle's last outline pixel
  // is (10,10), so (11,11) stays as it was.
  C.Rectangle(1, 1, 11, 11);
  C.Ellipse(2, 2, 10, 10);
  C.Polygon({{3, 3}, {9, 3}, {6, 9}});
  for (int y = 4; y < 6; ++y)
    for (int x = 5; x < 8; ++x) EXPECT_EQ(B.Image().pixel(x, y), Before.pixel(x, y)) << x << "," << y;
  EXPECT_EQ(C.Pixel(10, 10), clLime);
  EXPECT_EQ(B.Image().pixel(11, 11), Before.pixel(11, 11));
}

TEST(Shapes, FillRectBounds) {
  TBitmap B(8, 8);
  TCanvas& C = B.Canvas();
  C.Brush.Color = clBlue;
  C.FillRect({2, 1, 5, 4});
  // A reversed rect is empty. Below, a clear brush fills nothing.
  C.FillRect({7, 7, 6, 6});  // reversed: empty
  EXPECT_EQ(Changed(B), Box(2, 1, 5, 4));
  C.Brush.Style = bsClear;
  C.FillRect({0, 0, 8, 8});
  EXPECT_EQ(Changed(B), Box(2, 1, 5, 4));
}

TEST(Shapes, EllipseRowsInTheBox) {
  struct Case {
    int Size;
    std::vector<int> RowWidths;
  };
  // Each case lists the pixels per row of a filled ellipse of that side, and no pixel may fall
  // outside the box.
  const Case Cases[] = {{4, {2, 4, 4, 2}}, {5, {3, 5, 5, 5, 3}}, {7, {3, 5, 7, 7, 7, 5, 3}}, {1, {1}}};
  for (const Case& K : Cases) {
    TBitmap B(10, 10);
    TCanvas& C = B.Canvas();
    C.Brush.Color = clRed;
    C.Ellipse(1, 2, 1 + K.Size, 2 + K.Size);
    const PixelSet S = Changed(B);
    std::vector<int> Widths(K.Size, 0);
    for (const auto& [x, y] : S) {
      ASSERT_TRUE(x >= 1 && x < 1 + K.Size && y >= 2 && y < 2 + K.Size) << x << "," << y;
      ++Widths[y - 2];
    }
    EXPECT_EQ(Widths, K.RowWidths) << K.Size;
  }
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  C.Brush.Color = clRed;
  C.Ellipse(1, 1, 8, 8);
  // The red inside of the 7×7 ellipse is rows 3–5 across x 2–6 plus x 3–5 on rows 2 and 6. The
  // rest of the shape is black outline.
  PixelSet Inside = Box(2, 3, 7, 6);
  Inside.insert({{3, 2}, {4, 2}, {5, 2}, {3, 6}, {4, 6}, {5, 6}});
  EXPECT_EQ(PixelsOf(B, clRed), Inside);
}

TEST(Shapes, PolygonFillAndOutline) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  C.Pen.Color = clRed;
  C.Brush.Color = clBlue;
  C.Polygon({{2, 5}, {5, 8}, {8, 5}, {5, 2}});
  // The outline and fill together cover the points where |x−5|+|y−5| ≤ 3, so a polygon includes
  // its vertices, unlike LineTo. The red outline is that diamond's 4 × 3 = 12 edge pixels.
  PixelSet Diamond;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (std::abs(x - 5) + std::abs(y - 5) <= 3) Diamond.insert({x, y});
  EXPECT_EQ(Changed(B), Diamond);
  EXPECT_EQ(C.Pixel(5, 5), clBlue);
  EXPECT_EQ(C.Pixel(5, 8), clRed);
  EXPECT_EQ(PixelsOf(B, clRed).size(), 12u);
}

TEST(Clipping, EveryOperationStaysInside) {
  TBitmap Other(4, 4);
  Other.Canvas().Brush.Color = clRed;
  Other.Canvas().FillRect({0, 0, 4, 4});
  TBitmap B(20, 20);
  TCanvas& C = B.Canvas();
  // The clip is half-open: x 5–11 and y 6–13. Each kind of drawing, including text and copies,
  // must stay inside it.
  C.SetClipRect({5, 6, 12, 14});
  C.Brush.Color = clGreen;
  C.MoveTo(0, 10);
  C.LineTo(20, 10);
  C.Rectangle(0, 0, 20, 20);
  C.Pen.Width = 4;
  C.MoveTo(0, 0);
  C.LineTo(19, 19);
  C.FillRect({0, 15, 20, 20});
  C.Ellipse(0, 0, 20, 20);
  C.SetPixel(2, 2, clRed);
  C.SetPixel(6, 7, clRed);
  C.TextOut(0, 5, "MMMMMMMM");
  C.Draw(10, 10, Other);
  C.StretchDraw({0, 0, 20, 20}, Other);
  PixelSet S = Changed(B);
  EXPECT_FALSE(S.empty());
  for (const auto& [x, y] : S) EXPECT_TRUE(x >= 5 && x < 12 && y >= 6 && y < 14) << x << "," << y;

  // An empty clip rect blocks all drawing, and ClearClipRect lets the full 20 × 20 = 400 pixels be
  // filled again.
  C.SetClipRect({5, 5, 5, 10});  // empty: clips all
  C.FillRect({0, 0, 20, 20});
  EXPECT_EQ(Changed(B), S);
  C.ClearClipRect();
  C.FillRect({0, 0, 20, 20});
  EXPECT_EQ(PixelsOf(B, clGreen).size(), 400u);
}

TEST(Text, SolidAndClearBackground) {
  for (TBrushStyle Style : {bsSolid, bsClear}) {
    TBitmap B(80, 30);
    TCanvas& C = B.Canvas();
    C.Brush.Color = clYellow;
    C.Brush.Style = Style;
    C.Font.Height = -13;
    C.Font.Color = clBlue;
    C.TextOut(5, 4, "Hg08");
    const int W = C.TextWidth("Hg08"), H = C.TextHeight("Hg08");
    // TextOut leaves the pen at the text's right end on the same y. A solid brush fills the cell
    // of TextWidth × TextHeight, and a clear brush leaves the background as it was.
    EXPECT_EQ(C.PenPos(), QPoint(5 + W, 4));
    const PixelSet Cell = Box(5, 4, 5 + W, 4 + H);
    const PixelSet Ink = PixelsOf(B, clBlue);
    EXPECT_GT(Ink.size(), 20u);
    // Ink in the first rows (a capital's top) and in the last (a descender), none outside the cell.
    int Top = 100, Bottom = -1;
    for (const auto& P : Ink) {
      EXPECT_TRUE(Cell.count(P)) << P.first << "," << P.second;
      Top = std::min(Top, P.second);
      Bottom = std::max(Bottom, P.second);
    }
    EXPECT_LE(Top, 4 + 3);
    EXPECT_GE(Bottom, 4 + H - 4);
    PixelSet Background = Style == bsSolid ? Cell : Box(0, 0, 80, 30);
    for (const auto& P : Ink) Background.erase(P);
    EXPECT_EQ(PixelsOf(B, Style == bsSolid ? clYellow : clWhite), Background);
    EXPECT_EQ(Changed(B).size(), Style == bsSolid ? Cell.size() : Ink.size());
  }
  TBitmap B(10, 10);
  B.Canvas().TextOut(1, 1, "");
  EXPECT_TRUE(Changed(B).empty());
}

TEST(Copies, DrawStretchAndOverlap) {
  TBitmap Src(2, 2);
  TCanvas& S = Src.Canvas();
  S.SetPixel(0, 0, clRed);
  S.SetPixel(1, 0, clLime);
  S.SetPixel(0, 1, clBlue);
  S.SetPixel(1, 1, clBlack);

  TBitmap B(8, 8);
  TCanvas& C = B.Canvas();
  // Only the source's top row lands, at y 7; the row below falls off the bitmap.
  C.Draw(6, 7, Src);  // partly outside
  EXPECT_EQ(C.Pixel(6, 7), clRed);
  EXPECT_EQ(C.Pixel(7, 7), clLime);

  // Stretching 2×2 to 4×4 makes each source pixel a 2×2 block.
  C.StretchDraw({0, 0, 4, 4}, Src);
  PixelSet Red = Box(0, 0, 2, 2);
  Red.insert({6, 7});
  EXPECT_EQ(PixelsOf(B, clRed), Red);
  EXPECT_EQ(C.Pixel(3, 3), clBlack);
  EXPECT_EQ(C.Pixel(0, 3), clBlue);

  // Mirrored: the destination runs right to left.
  C.CopyRect({6, 0, 4, 2}, S, {0, 0, 2, 2});
  EXPECT_EQ(C.Pixel(4, 0), clLime);
  EXPECT_EQ(C.Pixel(5, 0), clRed);

  // Overlapping copy within one canvas reads the pixels as they were.
  C.CopyRect({1, 0, 5, 4}, C, {0, 0, 4, 4});
  EXPECT_EQ(C.Pixel(1, 0), clRed);
  EXPECT_EQ(C.Pixel(2, 0), clRed);
  EXPECT_EQ(C.Pixel(3, 0), clLime);
  EXPECT_EQ(C.Pixel(4, 3), clBlack);
}

TEST(Bitmaps, SizeKeepsPixelsAndLoadKeepsOnFailure) {
  // An empty bitmap ignores drawing, and Pixel answers clNone anywhere, as it also does outside a
  // sized bitmap.
  TBitmap B;
  EXPECT_EQ(B.Width(), 0);
  B.Canvas().Rectangle(0, 0, 5, 5);  // nothing to draw on
  EXPECT_EQ(B.Canvas().Pixel(0, 0), clNone);
  B.SetSize(4, 3);
  EXPECT_EQ(Changed(B).size(), 0u);
  B.Canvas().SetPixel(3, 2, clRed);
  B.Canvas().SetPixel(1, 1, clBlue);
  // Resizing keeps pixels in the overlap: (1,1) stays and (3,2) is cut off. A negative size
  // empties the bitmap. A side over MaxBitmapSide is refused and keeps the 5×5 bitmap.
  B.SetSize(6, 2);
  EXPECT_EQ(Changed(B), PixelSet({{1, 1}}));
  B.SetSize(-1, 5);
  EXPECT_EQ(B.Width(), 0);
  B.SetSize(5, 5);
  B.Canvas().SetPixel(4, 4, clRed);
  B.SetSize(MaxBitmapSide + 1, 2);
  EXPECT_EQ(B.Width(), 5);
  EXPECT_EQ(B.Canvas().Pixel(-1, 0), clNone);
  EXPECT_EQ(B.Canvas().Pixel(5, 0), clNone);

  QTemporaryDir Dir;
  const QString Png = Dir.filePath("b.png"), Text = Dir.filePath("t.png");
  ASSERT_TRUE(B.Image().save(Png));
  {
    QFile F(Text);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("not an image");
  }
  TBitmap L(2, 2);
  EXPECT_FALSE(L.LoadFromFile(Dir.filePath("missing.png")));
  // A failed load keeps the old 2×2 bitmap.
  EXPECT_FALSE(L.LoadFromFile(Text));
  EXPECT_EQ(L.Width(), 2);
  ASSERT_TRUE(L.LoadFromFile(Png));
  EXPECT_EQ(L.Width(), 5);
  EXPECT_EQ(L.Canvas().Pixel(4, 4), clRed);

  // A moved bitmap's canvas draws on the new owner's image.
  TBitmap M(std::move(L));
  M.Canvas().SetPixel(0, 0, clBlue);
  EXPECT_EQ(M.Canvas().Pixel(0, 0), clBlue);
  // The moved-from bitmap is left empty.
  EXPECT_EQ(L.Width(), 0);
}

// Text drawn from the remembered ink of a label is the text Qt draws at that place.
TEST(TextInk, SameAsDrawingTheTextDirectly) {
  for (const char* Face : {"MS Sans Serif", "Courier New"})
    for (int Height : {-11, -13, -20})
      for (uint8_t Style : {uint8_t(0), uint8_t(fsBold | fsItalic)}) {
        TBitmap Bitmap(120, 60);
        TCanvas& C = Bitmap.Canvas();
        C.Font.Name = QString::fromLatin1(Face);
        C.Font.Height = Height;
        C.Font.Style = Style;
        C.Font.Color = clRed;
        C.Brush.Style = bsClear;
        QImage Direct = Bitmap.Image().copy();
        const QFont Font = C.Font.ToQFont();
        const QString Text = QStringLiteral("-0.50 Wg");
        for (QPoint At : {QPoint(3, 4), QPoint(17, 21), QPoint(-5, 40)}) {
          C.TextOut(At.x(), At.y(), Text);
          C.TextOut(At.x(), At.y(), Text);  // the second time from the remembered ink
          QPainter P(&Direct);
          P.setRenderHint(QPainter::TextAntialiasing, false);
          P.setFont(Font);
          P.setPen(QColor(255, 0, 0));
          // Qt draws text at its baseline, so the direct reference adds the ascent to the top y
          // that TextOut takes, with antialiasing off.
          P.drawText(QPoint(At.x(), At.y() + QFontMetrics(Font).ascent()), Text);
        }
        EXPECT_EQ(Bitmap.Image(), Direct) << Face << " " << Height << " " << int(Style);
      }
}

TEST(CanvasDevice, PlainScreenUnlessTold) {
  const TCanvasDevice Plain;
  EXPECT_EQ(Plain.Kind(), dkScreen);
  // With no device given, a canvas is a screen at ratio 1 and scale 1, whether it draws on a
  // bitmap or a bare QImage.
  EXPECT_EQ(Plain.PixelsPerInch(), ScreenPixelsPerInch);
  EXPECT_EQ(Plain.PixelRatio(), 1.0);
  EXPECT_EQ(Plain.Scale(), 1.0);
  EXPECT_EQ(TCanvasDevice::Screen(1), Plain);
  TBitmap B(4, 4);
  EXPECT_EQ(B.Canvas().Device(), Plain);
  QImage Image(4, 4, QImage::Format_RGB32);
  EXPECT_EQ(TCanvas(&Image).Device(), Plain);
  EXPECT_EQ(TCanvas(&Image, TCanvasDevice::Screen(2)).Device().PixelRatio(), 2.0);
}

// Resolutions and ratios out of range, as a broken printer driver or screen setting may report them.
TEST(CanvasDevice, ValuesKeptInRange) {
  const struct {
    int Asked, PixelsPerInch;
    double Scale;
  } Printers[] = {
      {600, 600, 6.25}, {72, 72, 0.75}, {0, MinPixelsPerInch, 0.75}, {-300, MinPixelsPerInch, 0.75},
      {INT_MIN, MinPixelsPerInch, 0.75}, {INT_MAX, MaxPixelsPerInch, 100.0},
  };
  for (const auto& P : Printers) {
    const TCanvasDevice D = TCanvasDevice::Printer(P.Asked);
    EXPECT_EQ(D.Kind(), dkPrinter) << P.Asked;
    EXPECT_EQ(D.PixelsPerInch(), P.PixelsPerInch) << P.Asked;
    EXPECT_EQ(D.PixelRatio(), 1.0) << P.Asked;
    EXPECT_DOUBLE_EQ(D.Scale(), P.Scale) << P.Asked;
  }
  const double Inf = std::numeric_limits<double>::infinity();
  // A ratio below 1, NaN or minus infinity becomes 1, and a ratio above MaxPixelRatio is capped. A
  // screen's Scale always equals its ratio.
  const std::pair<double, double> Screens[] = {
      {2, 2},   {1.5, 1.5}, {0.5, 1}, {0, 1}, {-2, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
      {Inf, MaxPixelRatio}, {-Inf, 1}, {100, MaxPixelRatio},
  };
  for (const auto& [Asked, Ratio] : Screens) {
    const TCanvasDevice D = TCanvasDevice::Screen(Asked);
    EXPECT_EQ(D.Kind(), dkScreen) << Asked;
    EXPECT_EQ(D.PixelsPerInch(), ScreenPixelsPerInch) << Asked;
    EXPECT_EQ(D.PixelRatio(), Ratio) << Asked;
    EXPECT_EQ(D.Scale(), Ratio) << Asked;
  }
}

// A screen's picture is drawn at the next whole ratio and made smaller to the screen's own pixels;
// ratios out of range are taken as the device takes them.
TEST(CanvasDevice, ScreenPicturesAreDrawnAtWholeRatios) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Asked, Whole;
    QSize Shown;
  } Cases[] = {{1, 1, {10, 6}},  {1.0000000001, 1, {10, 6}}, {1.25, 2, {13, 8}},           {1.5, 2, {15, 9}},
               {2, 2, {20, 12}}, {2.5, 3, {25, 15}},         {NaN, 1, {10, 6}},             {0.5, 1, {10, 6}},
               {100, 8, {80, 48}}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Asked);
    EXPECT_EQ(WholePixelRatio(C.Asked), C.Whole);
    double Drawn = 0;
    const QImage Picture = ScreenPicture(QSize(10, 6), C.Asked, [&](const TCanvasDevice& Device) {
      Drawn = Device.PixelRatio();
      QImage Image(QSize(10, 6) * Device.PixelRatio(), QImage::Format_RGB32);
      Image.fill(Qt::black);
      return Image;
    });
    EXPECT_EQ(Drawn, C.Whole);
    EXPECT_EQ(Picture.size(), C.Shown);
    EXPECT_EQ(Picture.devicePixelRatio(), TCanvasDevice::Screen(C.Asked).PixelRatio());
  }
  // If the draw function returns a null image, the picture is null.
  EXPECT_TRUE(ScreenPicture(QSize(10, 6), 1.5, [](const TCanvasDevice&) { return QImage(); }).isNull());
}

// A printer's page is drawn in its own pixels exactly as a screen bitmap is, and keeps its device
// through resizing and moving.
TEST(CanvasDevice, PrinterBitmapDrawsInItsOwnPixels) {
  const TCanvasDevice Printer = TCanvasDevice::Printer(600);
  TBitmap Page(120, 80, Printer), Screen(120, 80);
  EXPECT_EQ(Page.Width(), 120);
  EXPECT_EQ(Page.Height(), 80);
  EXPECT_EQ(Page.Canvas().Device(), Printer);
  for (TBitmap* B : {&Page, &Screen}) {
    TCanvas& C = B->Canvas();
    C.Pen.Width = 3;
    C.Brush.Color = clYellow;
    C.Rectangle(10, 10, 60, 40);
    C.Ellipse(50, 30, 110, 75);
    C.MoveTo(0, 79);
    C.LineTo(119, 0);
    C.TextOut(20, 50, QStringLiteral("1.25 kg"));
  }
  // The printer device does not change the pixels drawn, so the page matches the screen bitmap
  // exactly.
  EXPECT_EQ(Page.Image(), Screen.Image());

  // The device survives SetSize, the move constructor and move assignment.
  Page.SetSize(200, 100);
  EXPECT_EQ(Page.Canvas().Device(), Printer);
  TBitmap Moved(std::move(Page));
  EXPECT_EQ(Moved.Canvas().Device(), Printer);
  TBitmap Assigned;
  Assigned = std::move(Moved);
  EXPECT_EQ(Assigned.Canvas().Device(), Printer);
}
