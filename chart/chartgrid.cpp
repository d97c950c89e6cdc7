// The chart's grid: lines or points at the grid values of the current layer, behind the items.
#include <vector>

#include "chart/gridvalues.h"
#include "chart/rchart.h"

namespace {

// The values of one axis of the grid, with the tick list the scale recorded in this paint for a step
// of 0.
std::vector<double> AxisGridValues(const TScaleProps& Props, const TScale& Scale, double Step) {
  std::vector<double> Ticks;
  // With a step of 0, the scale's ticks 1..NumTicks are handed to GridValues. Any other step
  // leaves the list empty, so the step alone decides the values.
  if (Step == 0)
    for (int k = 1; k <= Scale.NumTicks(); ++k) Ticks.push_back(Scale.TickValue(k));
  return GridValues(Props.RangeLow(), Props.RangeHigh(), Props.Logarithmic(), Step, Ticks);
}

}  // namespace

void TCustomRChart::DrawGrid(TCanvas& Canvas, int Left, int Top) {
  const int Layer = fCurrentLayer;
  const TLayer& L = fLayers[LayerIndex(Layer)];
  // Low and high are sorted here so that a line drawn from Low to High spans the whole range even
  // when RangeLow is above RangeHigh.
  const double LowX = std::min(L.XProps->RangeLow(), L.XProps->RangeHigh());
  const double HighX = std::max(L.XProps->RangeLow(), L.XProps->RangeHigh());
  const double LowY = std::min(L.YProps->RangeLow(), L.YProps->RangeHigh());
  const double HighY = std::max(L.YProps->RangeLow(), L.YProps->RangeHigh());
  // The shift moves a point at the margin corner onto Left, Top. For example, with Left 50 and
  // fMarginLeft 40, every x gains 10.
  const int ShiftX = Left - fMarginLeft, ShiftY = Top - fMarginTop;
  auto Pixel = [&](double X, double Y) {
    int PX, PY;
    DataToPixel(Layer, X, Y, PX, PY);
    return QPoint(LimitPixel(PX) + ShiftX, LimitPixel(PY) + ShiftY);
  };
  auto Line = [&](QPoint From, QPoint To) {
    Canvas.MoveTo(From.x(), From.y());
    Canvas.LineTo(To.x(), To.y());
  };

  Canvas.Brush.Color = fChartColor;
  Canvas.Pen.Color = fGridColor;
  // gsPoints is not a dotted style, so the points branch's early return never leaves a dotted pen
  // behind.
  const bool Dotted = fGridStyle == gsHorizDotLines || fGridStyle == gsVertDotLines || fGridStyle == gsDotLines;
  if (Dotted) Canvas.Pen.Style = psDot;
  const bool Vertical = fGridStyle == gsVertLines || fGridStyle == gsVertDotLines || fGridStyle == gsLines ||
                        fGridStyle == gsDotLines;
  const bool Horizontal = fGridStyle == gsHorizLines || fGridStyle == gsHorizDotLines || fGridStyle == gsLines ||
                          fGridStyle == gsDotLines;

  if (fGridStyle == gsPoints) {
    const std::vector<double> Xs = AxisGridValues(*L.XProps, *L.XScale, fGridDx);
    const std::vector<double> Ys = AxisGridValues(*L.YProps, *L.YScale, fGridDy);
    int Points = 0;
    for (double X : Xs)
      for (double Y : Ys) {
        // The count is tested before each pixel is drawn, so at most MaxGridLines pixels are set.
        // The return leaves both loops at once.
        if (Points++ == MaxGridLines) return;
        const QPoint P = Pixel(X, Y);
        Canvas.SetPixel(P.x(), P.y(), fGridColor);
      }
    return;
  }
  if (Vertical)
    for (double X : AxisGridValues(*L.XProps, *L.XScale, fGridDx)) Line(Pixel(X, LowY), Pixel(X, HighY));
  if (Horizontal)
    for (double Y : AxisGridValues(*L.YProps, *L.YScale, fGridDy)) Line(Pixel(LowX, Y), Pixel(HighX, Y));
  // The pen style is set back so that later drawing on this canvas is solid again.
  if (Dotted) Canvas.Pen.Style = psSolid;
}
