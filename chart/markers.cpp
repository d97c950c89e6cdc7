/*
 * Draws a chart marker centred on a pixel: codes 52 and up as one character in the canvas font,
 * the others as small shapes. DrawMarker sets the brush by the code's class, then draws the
 * patterned codes as a 7 x 7 bit pattern on screen or as a line form on a printer, and any other
 * code as a DrawSymbol shape. TSymbol scales every offset by the device's pixels per layout pixel,
 * except on a printer. Afterwards the brush colour is put back, and an outline code sets the brush
 * style to solid.
 */
#include "chart/markers.h"

#include <QString>

#include "numlib/textfuncs.h"

namespace {

constexpr uint8_t FirstCharacterMarker = 52;

// 7 x 7 pixel patterns, one byte per row from y - 3 down to y + 3; bit 6 is the pixel at x - 3 and
// bit 0 the pixel at x + 3. A printer's pixels are too small for them: it draws lines instead.
struct TPattern {
  uint8_t Mark;
  uint8_t Rows[7];
};
constexpr TPattern Patterns[] = {
    {1, {0x00, 0x00, 0x08, 0x1C, 0x08, 0x00, 0x00}}, {2, {0x00, 0x08, 0x08, 0x3E, 0x08, 0x08, 0x00}},
    {3, {0x08, 0x08, 0x08, 0x7F, 0x08, 0x08, 0x08}}, {4, {0x00, 0x00, 0x14, 0x08, 0x14, 0x00, 0x00}},
    {5, {0x00, 0x22, 0x14, 0x08, 0x14, 0x22, 0x00}}, {6, {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41}},
    {18, {0x55, 0x2A, 0x55, 0x2A, 0x55, 0x2A, 0x55}}, {25, {0x63, 0x77, 0x3E, 0x1C, 0x3E, 0x77, 0x63}},
};

// A null result sends the code to DrawSymbol; codes 1 to 6, 18 and 25 have patterns.
const TPattern* PatternOf(uint8_t Mark) {
  for (const TPattern& P : Patterns)
    if (P.Mark == Mark) return &P;
  return nullptr;
}

// How a symbol uses the brush: not at all (lines and pixels), as a clear inside (outlines), or filled
// in the pen colour.
enum TBrushUse { buNone, buOutline, buFilled };

// Codes not listed leave the brush as the caller set it.
TBrushUse BrushUseOf(uint8_t Mark) {
  switch (Mark) {
    case 7: case 8: case 9: case 14: case 15: case 24: case 26: case 28: case 29: case 30:
    case 34: case 36: case 41: case 43: case 45: case 47:
      return buFilled;
    case 16: case 17: case 27: case 31: case 32: case 33: case 35: case 39: case 40: case 42:
    case 44: case 46: case 48: case 49:
      return buOutline;
    default:
      return buNone;
  }
}

// Shapes relative to the marker's pixel.
class TSymbol {
public:
  // Offsets are layout pixels, drawn at a screen's scale; a printer has its own forms, in its pixels.
  TSymbol(TCanvas& Canvas, int X, int Y) : fCanvas(Canvas), fX(X), fY(Y), fUnit(Canvas.Device().Kind() == dkPrinter ? 1 : Canvas.Device().Length(1)) {}
  // With a unit of 1, one device pixel is set; otherwise a square of fUnit device pixels at the
  // scaled offset is filled in the pen colour, and the brush is restored.
  void Pixel(int DX, int DY) {
    if (fUnit == 1) return fCanvas.SetPixel(fX + DX, fY + DY, fCanvas.Pen.Color);
    const TBrush Kept = fCanvas.Brush;
    fCanvas.Brush = {fCanvas.Pen.Color, bsSolid};
    fCanvas.FillRect({fX + At(DX), fY + At(DY), fX + At(DX) + fUnit, fY + At(DY) + fUnit});
    fCanvas.Brush = Kept;
  }
  void Dot(int DX, int DY) {
    // A wider pen turns the dot into a zero-length line, so the pen's width shapes it.
    if (fCanvas.Pen.Width <= 1) return Pixel(DX, DY);
    Line(DX, DY, DX, DY);
  }
  void Line(int X1, int Y1, int X2, int Y2) {
    fCanvas.MoveTo(fX + At(X1), fY + At(Y1));
    fCanvas.LineTo(fX + At(X2), fY + At(Y2));
  }
  // A closed path through the corners, drawn as lines.
  void Lines(std::initializer_list<QPoint> Corners) {
    // A segment is drawn between each pair of consecutive corners, so the path is closed only when
    // the caller repeats the first corner, as both callers here do.
    const QPoint* Last = Corners.begin();
    for (const QPoint* P = Corners.begin() + 1; P != Corners.end(); Last = P++) Line(Last->x(), Last->y(), P->x(), P->y());
  }
  void Rectangle(int X1, int Y1, int X2, int Y2) {
    // The canvas leaves out the right and bottom edge, so callers pass one more: code 7 gives K =
    // 1 and Rectangle(-1, -1, 2, 2), covering offsets -1 to 1.
    fCanvas.Rectangle(fX + At(X1), fY + At(Y1), fX + At(X2), fY + At(Y2));
  }
  void Ellipse(int X1, int Y1, int X2, int Y2) { fCanvas.Ellipse(fX + At(X1), fY + At(Y1), fX + At(X2), fY + At(Y2)); }
  void Polygon(std::initializer_list<QPoint> Corners) {
    std::vector<QPoint> Points;
    for (const QPoint& P : Corners) Points.emplace_back(fX + At(P.x()), fY + At(P.y()));
    fCanvas.Polygon(Points);
  }
  void Pattern(const TPattern& P) {
    for (int Row = 0; Row < 7; ++Row)
      for (int Bit = 0; Bit < 7; ++Bit)
        if (P.Rows[Row] & (1 << Bit)) Pixel(3 - Bit, Row - 3);
  }

private:
  int At(int D) const { return D * fUnit; }

  TCanvas& fCanvas;
  int fX, fY;
  int fUnit;  // device pixels per layout pixel
};

// The printer's forms of the patterned symbols.
void DrawPrinterForm(TSymbol& S, uint8_t Mark) {
  switch (Mark) {
    case 1: case 2: case 3: {
      // Mark 1 gives arms reaching 2 pixels and mark 3 arms reaching 4.
      const int K = Mark + 1;
      S.Line(-K, 0, K, 0);
      S.Line(0, -K, 0, K);
      break;
    }
    case 4: case 5: case 6: {
      // Mark 4 gives diagonals reaching 2 pixels and mark 6 diagonals reaching 4.
      const int K = Mark - 2;
      S.Line(-K, -K, K, K);
      S.Line(-K, K, K, -K);
      break;
    }
    case 18:
      // A line from each point to itself: a printer's pen makes a dot of it, where a one-pixel line
      // without its end point would leave nothing, so a thin pen sets the pixel.
      for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 7; ++j)
          if ((i + j) % 2 == 0) S.Dot(i - 4, j - 4);
      break;
    case 25:
      S.Line(-3, -3, 3, 3);
      S.Line(-3, -2, 2, 3);
      S.Line(-2, -3, 3, 2);
      S.Line(-3, 3, 3, -3);
      S.Line(-3, 2, 2, -3);
      S.Line(-2, 3, 3, -2);
      break;
    default: break;
  }
}

void DrawSymbol(TSymbol& S, uint8_t Mark) {
  switch (Mark) {
    case 0: S.Pixel(0, 0); break;
    case 7: case 8: case 9: {
      // Filled squares: code 7 (K = 1) is 3 pixels wide and code 9 (K = 3) is 7.
      const int K = Mark - 6;
      S.Rectangle(-K, -K, K + 1, K + 1);
      break;
    }
    case 10: case 11: case 12: {
      // Square outlines with half-widths of 1 to 3 for codes 10 to 12.
      const int K = Mark - 9;
      S.Lines({{-K, -K}, {-K, K}, {K, K}, {K, -K}, {-K, -K}});
      break;
    }
    case 13: case 19:
      S.Lines({{-3, 0}, {0, 3}, {3, 0}, {0, -3}, {-3, 0}});
      if (Mark == 13) S.Pixel(0, 0);
      break;
    case 14: case 15: {
      const int K = Mark - 12;
      S.Polygon({{-K, 0}, {0, K}, {K, 0}, {0, -K}});
      break;
    }
    case 16: S.Ellipse(-2, -2, 3, 3); break;
    case 17: case 24: S.Ellipse(-3, -3, 4, 4); break;
    case 20: case 21: case 22: case 23: {
      // Even codes have arms of 3 and odd codes arms of 4; codes 20 and 21 open with positive DY,
      // 22 and 23 with negative.
      const int K = Mark % 2 == 0 ? 3 : 4;
      const int Down = Mark <= 21 ? K : -K;
      S.Line(0, 0, -K, Down);
      S.Line(0, 0, K, Down);
      break;
    }
    case 26: S.Ellipse(-2, -2, 3, 3); break;
    case 27: case 28: S.Ellipse(-2, -2, 2, 2); break;
    case 29: case 30: case 31: case 32: {
      // Odd codes (29, 31) get K = 2 and even ones get 3; BrushUseOf fills 29 and 30 and outlines
      // 31 and 32.
      const int K = Mark % 2 == 1 ? 2 : 3;
      S.Polygon({{-K, 0}, {0, K}, {K, 0}});
      break;
    }
    case 33: case 34: S.Polygon({{-4, -3}, {0, 4}, {4, -3}}); break;
    case 35: case 36: S.Polygon({{-4, 3}, {0, -4}, {4, 3}}); break;
    case 37:
      S.Line(-3, 0, 4, 0);
      S.Line(0, 0, 0, -8);
      break;
    case 38:
      S.Line(-3, -2, 4, -2);
      S.Line(-3, 2, 4, 2);
      S.Line(0, -2, 0, 2);
      break;
    case 39:
      S.Ellipse(-3, -3, 4, 4);
      S.Line(-3, 0, 4, 0);
      S.Line(0, -3, 0, 4);
      break;
    case 40: case 41: S.Polygon({{3, -2}, {-2, 0}, {3, 2}}); break;
    case 42: case 43: S.Polygon({{4, -3}, {-3, 0}, {4, 3}}); break;
    case 44: case 45: S.Polygon({{-3, -2}, {2, 0}, {-3, 2}}); break;
    case 46: case 47: S.Polygon({{-4, -3}, {3, 0}, {-4, 3}}); break;
    case 48:
      S.Rectangle(-3, -3, 4, 4);
      S.Line(-3, 0, 4, 0);
      S.Line(0, -3, 0, 4);
      break;
    case 49:
      S.Rectangle(-2, -2, 3, 3);
      S.Line(-4, 0, 5, 0);
      S.Line(0, -4, 0, 5);
      break;
    case 50:
      S.Line(-4, 0, 5, 0);
      S.Line(0, -4, 0, 5);
      S.Line(-3, -3, 4, 4);
      S.Line(-3, 3, 4, -4);
      break;
    case 51:
      S.Line(-4, 0, 5, 0);
      S.Line(0, -4, 0, 5);
      S.Line(-1, -3, 2, -3);
      S.Line(-1, 3, 2, 3);
      S.Line(-3, -1, -3, 2);
      S.Line(3, -1, 3, 2);
      break;
    default: break;
  }
}

void DrawCharacter(TCanvas& Canvas, int X, int Y, uint8_t Mark) {
  const QString Text(MarkerCharacter(Mark));
  // The style is cleared so the glyph has no background box, and it is put back afterwards; the
  // text colour follows the pen.
  const TBrushStyle Style = Canvas.Brush.Style;
  Canvas.Brush.Style = bsClear;
  Canvas.Font.Color = Canvas.Pen.Color;
  // Half the text's width and height are taken off, so the character is centred on the pixel.
  Canvas.TextOut(X - Canvas.TextWidth(Text) / 2, Y - Canvas.TextHeight(Text) / 2, Text);
  Canvas.Brush.Style = Style;
}

}  // namespace

QChar MarkerCharacter(uint8_t Mark) { return QChar(Windows1252ToUnicode(Mark)); }

void DrawMarker(TCanvas& Canvas, int X, int Y, uint8_t Mark) {
  // Character codes skip the brush handling below; TItemPainter::Draw sets the text font for these
  // codes before calling.
  if (Mark >= FirstCharacterMarker) return DrawCharacter(Canvas, X, Y, Mark);
  // Kept because a filled code overwrites the brush colour with the pen colour.
  const TColor Brush = Canvas.Brush.Color;
  const TBrushUse Use = BrushUseOf(Mark);
  if (Use == buFilled) {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Canvas.Pen.Color;
  } else if (Use == buOutline) {
    Canvas.Brush.Style = bsClear;
  }
  TSymbol Symbol(Canvas, X, Y);
  if (const TPattern* P = PatternOf(Mark))
    Canvas.Device().Kind() == dkPrinter ? DrawPrinterForm(Symbol, Mark) : Symbol.Pattern(*P);
  else
    DrawSymbol(Symbol, Mark);
  if (Use == buOutline) Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = Brush;
}
