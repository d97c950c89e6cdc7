#include "app/artwork.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "platform/color.h"

namespace {

QImage TransparentImage(int Width, int Height) {
  QImage Image(Width, Height, QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::transparent);
  return Image;
}

// Coordinates below are pixel edges: pixel (x, y) covers [x, x+1) x [y, y+1), so a 1-pixel pen
// along x + 0.5 lands on one column without smearing into two.
QPen Pen(const QColor& Color, qreal Width) {
  QPen P(Color, Width);
  P.setJoinStyle(Qt::MiterJoin);
  P.setCapStyle(Qt::FlatCap);
  return P;
}

// --- the button glyphs ---

const QColor DoorFrame(92, 56, 24), DoorLeaf(176, 112, 52), DoorLeafLight(214, 156, 92), Doorway(24, 24, 48);
const QColor ArrowFill(40, 170, 40), ArrowLight(120, 220, 110), ArrowEdge(0, 90, 0);
const QColor StopFill(214, 32, 32), StopLight(246, 104, 96), StopEdge(120, 0, 0);
const QColor InfoFill(32, 84, 200), InfoLight(110, 160, 250), InfoEdge(0, 30, 110);

}  // namespace

QImage GlyphExit() {
  QImage Image = TransparentImage(21, 21);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  // The doorway: dark, framed, standing on the left.
  P.setPen(Pen(DoorFrame, 1));
  P.setBrush(Doorway);
  P.drawRect(QRectF(1.5, 1.5, 10, 18));
  // The leaf, swung open towards the viewer on its left hinge.
  QLinearGradient LeafShade(2, 0, 8, 0);
  LeafShade.setColorAt(0, DoorLeafLight);
  LeafShade.setColorAt(1, DoorLeaf);
  P.setBrush(LeafShade);
  P.drawPolygon(QPolygonF({{1.5, 1.5}, {7.5, 4.5}, {7.5, 16.5}, {1.5, 19.5}}));
  P.setPen(Qt::NoPen);
  P.setBrush(DoorFrame);
  P.drawRect(QRectF(5.5, 10, 1, 2));  // the knob
  // The arrow leaving through the doorway.
  QLinearGradient ArrowShade(0, 5, 0, 16);
  ArrowShade.setColorAt(0, ArrowLight);
  ArrowShade.setColorAt(1, ArrowFill);
  P.setPen(Pen(ArrowEdge, 1));
  P.setBrush(ArrowShade);
  P.drawPolygon(QPolygonF({{8.5, 8.5},
                           {13.5, 8.5},
                           {13.5, 4.5},
                           {20, 10.5},
                           {13.5, 16.5},
                           {13.5, 12.5},
                           {8.5, 12.5}}));
  return Image;
}

QImage GlyphStart() {
  QImage Image = TransparentImage(12, 18);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  QLinearGradient Shade(0, 0, 0, 18);
  Shade.setColorAt(0, ArrowLight);
  Shade.setColorAt(1, ArrowFill);
  P.setPen(Pen(ArrowEdge, 1));
  P.setBrush(Shade);
  P.drawPolygon(QPolygonF({{0.5, 0.5}, {11.5, 9}, {0.5, 17.5}}));
  return Image;
}

QImage GlyphStop() {
  QImage Image = TransparentImage(20, 20);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  // A regular-looking octagon: its straight sides 8 of the 19 pixels across.
  const auto Octagon = [](qreal Lo, qreal Hi, qreal Cut) {
    return QPolygonF({{Lo + Cut, Lo},
                      {Hi - Cut, Lo},
                      {Hi, Lo + Cut},
                      {Hi, Hi - Cut},
                      {Hi - Cut, Hi},
                      {Lo + Cut, Hi},
                      {Lo, Hi - Cut},
                      {Lo, Lo + Cut}});
  };
  QRadialGradient Shade(QPointF(7, 6), 14);
  Shade.setColorAt(0, StopLight);
  Shade.setColorAt(1, StopFill);
  P.setPen(Pen(StopEdge, 1));
  P.setBrush(Shade);
  P.drawPolygon(Octagon(0.5, 19.5, 5.5));
  P.setPen(Pen(Qt::white, 1));
  P.setBrush(Qt::NoBrush);
  P.drawPolygon(Octagon(2.5, 17.5, 4.7));
  return Image;
}

QImage GlyphAbout() {
  QImage Image = TransparentImage(21, 21);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  QRadialGradient Shade(QPointF(7, 6), 15);
  Shade.setColorAt(0, InfoLight);
  Shade.setColorAt(1, InfoFill);
  P.setPen(Pen(InfoEdge, 1));
  P.setBrush(Shade);
  P.drawEllipse(QRectF(0.5, 0.5, 20, 20));
  // The letter from shapes, on whole pixels so it stays sharp: dot, stem, foot and a left serif.
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::white);
  P.drawEllipse(QRectF(8.8, 3.8, 3.4, 3.4));
  P.drawRect(QRectF(9, 8, 3, 8));
  P.drawRect(QRectF(8, 8, 1, 1));
  P.drawRect(QRectF(8, 15, 5, 2));
  return Image;
}

QImage GlyphOK() {
  QImage Image = TransparentImage(21, 21);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  QPainterPath Check;
  Check.moveTo(3, 11);
  Check.lineTo(8, 16);
  Check.lineTo(18, 4);
  QPen Edge(ArrowEdge, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  P.strokePath(Check, Edge);
  QPen Body(ArrowFill, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  P.strokePath(Check, Body);
  return Image;
}

// --- the icons: a histogram of the correlation coefficient ---

namespace {

// Bar heights as fractions of the tallest: the long tail on the left and the peak near the right
// end are what the coefficient's distribution looks like for a positive coupling.
constexpr std::array<double, 4> Bars4 = {0.24, 0.48, 1.00, 0.64};
constexpr std::array<double, 6> Bars6 = {0.12, 0.24, 0.42, 0.70, 1.00, 0.56};
constexpr std::array<double, 8> Bars8 = {0.08, 0.14, 0.23, 0.36, 0.56, 0.84, 1.00, 0.48};

std::span<const double> BarHeights(int Size) {
  if (Size < 24) return Bars4;
  if (Size < 48) return Bars6;
  return Bars8;
}

struct TIconColors {
  QColor FieldTop, FieldBottom, Frame, Bar, Outline, Curve;
};

// Everything lies on whole pixels so that the bars stay sharp at 16 pixels; only the field's
// rounded frame and the curve are antialiased, and not at all when Antialiased is false.
void PaintHistogramIcon(QImage& Image, const TIconColors& Colors, bool Antialiased, bool WithCurve) {
  const int Size = Image.width();
  const int Line = std::max(1, (Size + 16) / 40);    // outline width: 1 up to 63 pixels, 6 at 256
  const int Gap = Size < 24 ? 1 : Size / 16;         // air between frame and bars
  // At the smallest size a column of air beside the bars would leave them one yellow pixel wide.
  const int SideGap = Size < 24 ? 0 : Gap;
  const int Radius = std::max(2, Size / 8);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing, Antialiased);

  QLinearGradient Field(0, 0, 0, Size);
  Field.setColorAt(0, Colors.FieldTop);
  Field.setColorAt(1, Colors.FieldBottom);
  P.setPen(Pen(Colors.Frame, Line));
  P.setBrush(Field);
  const qreal Half = Line / 2.0;
  P.drawRoundedRect(QRectF(Half, Half, Size - Line, Size - Line), Radius, Radius);

  const std::span<const double> Heights = BarHeights(Size);
  const int Count = int(Heights.size());
  const int Inner = Size - 2 * (Line + SideGap);
  const int Pitch = (Inner - Line) / Count;
  const int Left = (Size - (Count * Pitch + Line)) / 2;
  const int Bottom = Size - Line - Gap;               // first row below the bars
  const int Top = Line + Gap + std::max(1, Size / 16);
  const int Tallest = Bottom - Top;
  std::array<QPointF, Bars8.size()> Tops{};
  for (int I = 0; I < Count; ++I) {
    const int Height = std::max(2 * Line + 1, int(std::lround(Tallest * Heights[I])));
    const int X = Left + I * Pitch;
    P.fillRect(X, Bottom - Height, Pitch + Line, Height, Colors.Outline);
    P.fillRect(X + Line, Bottom - Height + Line, Pitch - Line, Height - 2 * Line, Colors.Bar);
    Tops[I] = QPointF(X + (Pitch + Line) / 2.0, Bottom - Height + Line / 2.0);
  }
  if (!WithCurve) return;
  // The density the bars estimate: a smooth curve through the tops of the bars (Catmull-Rom).
  const int Last = Count - 1;
  QPainterPath Curve(Tops[0]);
  for (int I = 0; I < Last; ++I) {
    const QPointF Before = Tops[std::max(0, I - 1)], After = Tops[std::min(Last, I + 2)];
    Curve.cubicTo(Tops[I] + (Tops[I + 1] - Before) / 6, Tops[I + 1] - (After - Tops[I]) / 6, Tops[I + 1]);
  }
  QPen CurvePen(Colors.Curve, std::max(1.0, Size / 32.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  P.strokePath(Curve, CurvePen);
}

}  // namespace

QImage AppIconImage(int Size) {
  Size = std::clamp(Size, AppIconMinSize, AppIconMaxSize);
  QImage Image = TransparentImage(Size, Size);
  const TIconColors Colors{QColor(255, 255, 255), QColor(206, 226, 250), QColor(70, 86, 110),
                           QColor(255, 214, 0),   QColor(0, 0, 0),       QColor(210, 20, 20)};
  PaintHistogramIcon(Image, Colors, true, Size >= 48);
  return Image;
}

QImage AboutIconImage() {
  QImage Image = TransparentImage(32, 32);
  const TIconColors Colors{ToQColor(clWhite),  ToQColor(clWhite), ToQColor(clGray),
                           ToQColor(clYellow), ToQColor(clBlack), ToQColor(clRed)};
  PaintHistogramIcon(Image, Colors, false, false);
  return Image;
}
