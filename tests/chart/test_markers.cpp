/*
 * Tests DrawMarker's symbols pixel by pixel, each drawn at the centre of a 41 x 41 bitmap. A
 * drawing is reduced to the set of red pixels as offsets from the centre, then compared with sets
 * built from seven-bit row patterns, from segments and squares, or from a character drawn directly
 * on an identical canvas. Screen canvases are compared with a printer canvas at 600, and after
 * each symbol the test checks that no yellow brush colour is left and that the brush is unchanged.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <utility>

#include "chart/markers.h"
#include "platform/canvas.h"

namespace {

using TOffsets = std::set<std::pair<int, int>>;

// The size is odd so that Centre has 20 pixels on each side, more than the widest symbol needs.
constexpr int Size = 41, Centre = 20;
constexpr TColor Background = clLime;

// A canvas with a green background, a red pen and a yellow brush: no symbol may leave yellow behind.
struct TMarkerCanvas {
  // The background is filled before the pen and brush are set, so afterwards red can only come
  // from the marker's pen and yellow only from its brush.
  explicit TMarkerCanvas(const TCanvasDevice& Device = {}) : Bitmap(Size, Size, Device) {
    TCanvas& C = Bitmap.Canvas();
    C.Brush = {Background, bsSolid};
    C.FillRect({0, 0, Size, Size});
    C.Pen.Color = clRed;
    C.Brush = {clYellow, bsSolid};
  }
  TOffsets Draw(int Mark) {
    // The set of red pixels is the symbol as the pen drew it.
    DrawMarker(Bitmap.Canvas(), Centre, Centre, static_cast<uint8_t>(Mark));
    return PixelsIn(clRed);
  }
  TOffsets PixelsIn(TColor Color) const {
    TOffsets Result;
    for (int Y = 0; Y < Size; ++Y)
      for (int X = 0; X < Size; ++X)
        if (const QRgb P = Bitmap.Image().pixel(X, Y); RGB(qRed(P), qGreen(P), qBlue(P)) == Color) Result.insert({X - Centre, Y - Centre});
    return Result;
  }
  TBitmap Bitmap;
};

TOffsets Segment(int X1, int Y1, int X2, int Y2) {  // end point left out, axis-parallel or diagonal
  TOffsets Result;
  // DX and DY are the signs -1, 0 or 1, and the loop stops on reaching the end point, so
  // Segment(-2, 0, 2, 0) gives x -2..1 only.
  const int DX = (X2 > X1) - (X2 < X1), DY = (Y2 > Y1) - (Y2 < Y1);
  for (int X = X1, Y = Y1; X != X2 || Y != Y2; X += DX, Y += DY) Result.insert({X, Y});
  return Result;
}

TOffsets Join(std::initializer_list<TOffsets> Parts) {
  TOffsets Result;
  for (const TOffsets& P : Parts) Result.insert(P.begin(), P.end());
  return Result;
}

TOffsets Square(int K) {
  // Square(1) is the filled 3 x 3 block, Square(3) the 7 x 7 one.
  TOffsets Result;
  for (int Y = -K; Y <= K; ++Y)
    for (int X = -K; X <= K; ++X) Result.insert({X, Y});
  return Result;
}

TEST(Markers, ScreenPatternsBitForBit) {
  const std::pair<int, std::array<uint8_t, 7>> Patterns[] = {
      {1, {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00}}, {2, {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00}},
      {3, {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08}}, {4, {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00}},
      {5, {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00}}, {6, {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41}},
      {18, {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55}}, {25, {0x63, 0x77, 0x3E, 0x1C, 0x3E, 0x77, 0x63}}};
  // Row 0 of a pattern lies 3 above the centre; mark 1's middle row 0x1C has bits for columns
  // 2..4, that is offsets -1..1.
  for (const auto& [Mark, Rows] : Patterns) {
    SCOPED_TRACE(Mark);
    TOffsets Expected;
    for (int Row = 0; Row < 7; ++Row)
      for (int Column = 0; Column < 7; ++Column)  // the leftmost pixel is the highest of the seven bits
        if (Rows[Row] & (0x40 >> Column)) Expected.insert({Column - 3, Row - 3});
    TMarkerCanvas C;
    EXPECT_EQ(C.Draw(Mark), Expected);
  }
}

// On a printer canvas the dotted pattern 18 is a grid of dots where i + j is even, and the crosses
// and diagonals are lines whose end points are left out.
TEST(Markers, PrinterFormsAreLines) {
  TOffsets Dots;
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j)
      if ((i + j) % 2 == 0) Dots.insert({i - 4, j - 4});
  const std::pair<int, TOffsets> Cases[] = {
      {18, Dots},
      {1, Join({Segment(-2, 0, 2, 0), Segment(0, -2, 0, 2)})},
      {3, Join({Segment(-4, 0, 4, 0), Segment(0, -4, 0, 4)})},
      {5, Join({Segment(-3, -3, 3, 3), Segment(-3, 3, 3, -3)})},
      {25, Join({Segment(-3, -3, 3, 3), Segment(-3, -2, 2, 3), Segment(-2, -3, 3, 2), Segment(-3, 3, 3, -3),
                 Segment(-3, 2, 2, -3), Segment(-2, 3, 3, -2)})},
  };
  for (const auto& [Mark, Expected] : Cases) {
    SCOPED_TRACE(Mark);
    TMarkerCanvas Printer(TCanvasDevice::Printer(600));
    EXPECT_EQ(Printer.Draw(Mark), Expected);
    TMarkerCanvas Screen;
    // For every other mark the screen form must differ from the printer's lines.
    if (Mark != 18) {  // a thin pen's dots are the screen's pattern
      EXPECT_NE(Screen.Draw(Mark), Expected);
    }
  }
}

TEST(Markers, SymbolShapes) {
  const std::pair<int, TOffsets> Cases[] = {
      {0, {{0, 0}}},
      {7, Square(1)},
      {9, Square(3)},
      {10, Join({Segment(-1, -1, -1, 1), Segment(-1, 1, 1, 1), Segment(1, 1, 1, -1), Segment(1, -1, -1, -1)})},
      {13, Join({Segment(-3, 0, 0, 3), Segment(0, 3, 3, 0), Segment(3, 0, 0, -3), Segment(0, -3, -3, 0), {{0, 0}}})},
      {19, Join({Segment(-3, 0, 0, 3), Segment(0, 3, 3, 0), Segment(3, 0, 0, -3), Segment(0, -3, -3, 0)})},
      {20, Join({Segment(0, 0, -3, 3), Segment(0, 0, 3, 3)})},
      {23, Join({Segment(0, 0, -4, -4), Segment(0, 0, 4, -4)})},
      {37, Join({Segment(-3, 0, 4, 0), Segment(0, 0, 0, -8)})},
      {38, Join({Segment(-3, -2, 4, -2), Segment(-3, 2, 4, 2), Segment(0, -2, 0, 2)})},
      {50, Join({Segment(-4, 0, 5, 0), Segment(0, -4, 0, 5), Segment(-3, -3, 4, 4), Segment(-3, 3, 4, -4)})},
      {51, Join({Segment(-4, 0, 5, 0), Segment(0, -4, 0, 5), Segment(-1, -3, 2, -3), Segment(-1, 3, 2, 3),
                 Segment(-3, -1, -3, 2), Segment(3, -1, 3, 2)})},
  };
  for (const auto& [Mark, Expected] : Cases) {
    SCOPED_TRACE(Mark);
    TMarkerCanvas C;
    EXPECT_EQ(C.Draw(Mark), Expected);
  }
}

TEST(Markers, FilledSymbolsTakeThePenOutlinesAClearBrushAndTheBrushIsKept) {
  // Pairs of one shape as outline and filled, with a pixel inside it.
  struct Case {
    int Outline, Filled, InsideX, InsideY;
  };
  // Each outline and filled pair has the same shape: the filled form covers the outline plus a
  // pixel inside that the outline leaves out.
  const Case Cases[] = {{16, 26, 0, 0},  {17, 24, 0, 0},  {31, 29, 0, 1},  {32, 30, 0, 1}, {33, 34, 0, 0},
                        {35, 36, 0, 0},  {40, 41, 1, 0},  {42, 43, 1, 0},  {44, 45, -1, 0}, {46, 47, -1, 0},
                        {19, 15, 0, 1},  {12, 9, 0, 0}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Outline);
    TMarkerCanvas Outline, Filled;
    const TOffsets Ring = Outline.Draw(K.Outline), Solid = Filled.Draw(K.Filled);
    EXPECT_FALSE(Ring.count({K.InsideX, K.InsideY}));
    EXPECT_TRUE(Solid.count({K.InsideX, K.InsideY}));
    EXPECT_TRUE(std::includes(Solid.begin(), Solid.end(), Ring.begin(), Ring.end()));
  }
  // For marks 0..51 nothing may be left in the brush's yellow, and the brush colour and style must
  // be as the canvas had them.
  for (int Mark = 0; Mark <= 51; ++Mark) {
    SCOPED_TRACE(Mark);
    TMarkerCanvas C;
    C.Draw(Mark);
    EXPECT_TRUE(C.PixelsIn(clYellow).empty());
    EXPECT_EQ(C.Bitmap.Canvas().Brush.Color, clYellow);
    EXPECT_EQ(C.Bitmap.Canvas().Brush.Style, bsSolid);
  }
}

TEST(Markers, CharactersCentredInTheCanvasFont) {
  for (const auto& [Mark, Character] : {std::pair<int, QChar>{65, u'A'}, {52, u'4'}, {128, QChar(0x20AC)},
                                         {138, QChar(0x0160)}, {233, QChar(0x00E9)}}) {
    SCOPED_TRACE(Mark);
    // A mark above the symbol range stands for a character, and MarkerCharacter maps the code to
    // it.
    EXPECT_EQ(MarkerCharacter(static_cast<uint8_t>(Mark)), Character);
    TMarkerCanvas Drawn, Expected;
    Drawn.Bitmap.Canvas().Font.Height = -16;
    const TOffsets Pixels = Drawn.Draw(Mark);
    TCanvas& E = Expected.Bitmap.Canvas();
    E.Font.Height = -16;
    E.Font.Color = clRed;
    E.Brush.Style = bsClear;
    const QString Text(Character);
    // The expected character is centred on the marker point by half its width and height, with a
    // clear brush, in the same font as the drawing canvas.
    E.TextOut(Centre - E.TextWidth(Text) / 2, Centre - E.TextHeight(Text) / 2, Text);
    EXPECT_FALSE(Pixels.empty());
    EXPECT_EQ(Pixels, Expected.PixelsIn(clRed));
    EXPECT_TRUE(Drawn.PixelsIn(clYellow).empty());  // no background behind the character
  }
}

}  // namespace
