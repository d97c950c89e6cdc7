/*
 * Turns display-list items into canvas calls. Draw maps each item's data coordinates through the
 * chart to canvas pixels, sets the pen width and dispatches by kind. Consecutive line-to items
 * gather in a pending polyline, which is drawn when the width, pen or brush changes, another kind
 * comes, the point limit is reached, or Finish is called, so Finish must follow the last item.
 * Moves, relative lines and polylines share fPenPos.
 */
#include "chart/itempainter.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "chart/itemgeometry.h"
#include "chart/markers.h"
#include "chart/rchart.h"

namespace {

// A text item's size in points: below 1 nothing could be read, and beyond this one glyph would be
// larger than any chart.
constexpr int MaxTextPoints = 400;

}  // namespace

// The shift moves the data area from the chart's margins to (Left, Top): a left margin of 50 with
// Left 10 gives fShiftX = -40, so pixel 50 lands at 10.
TItemPainter::TItemPainter(TCanvas& Canvas, const TCustomRChart& Chart, int Left, int Top, TColor ChartColor,
                           int PenWidth, const TTextLook& Text)
    : fCanvas(Canvas),
      fChart(Chart),
      fShiftX(Left - Chart.MarginLeft()),
      fShiftY(Top - Chart.MarginTop()),
      fText(Text),
      fPenPos(Left, Top) {
  fPolyline.reserve(MaxPolylinePoints);
  fCanvas.Pen.Width = fCanvas.Device().Length(PenWidth);
  fCanvas.MoveTo(Left, Top);
  fCanvas.Pen.Color = ChartColor;
  fCanvas.Brush.Color = ChartColor;
  fCanvas.Pen.Style = psSolid;
}

QPoint TItemPainter::Pixel(const TChartItem& Item, double X, double Y) const {
  int PX, PY;
  fChart.DataToPixel(Item.Layer, X, Y, PX, PY);
  return {TCustomRChart::LimitPixel(PX) + fShiftX, TCustomRChart::LimitPixel(PY) + fShiftY};
}

QPoint TItemPainter::Moved(QPoint From, double DX, double DY) const {
  // Offsets are layout pixels.
  const double Scale = fCanvas.Device().Scale();
  // At a scale of 3, an offset of 2 layout pixels becomes 6 device pixels before rounding and
  // clamping.
  if (Scale != 1) {
    DX *= Scale;
    DY *= Scale;
  }
  return {std::clamp(From.x() + LimitedPixel(DX), -ChartPixelLimit, ChartPixelLimit),
          std::clamp(From.y() + LimitedPixel(DY), -ChartPixelLimit, ChartPixelLimit)};
}

void TItemPainter::FlushPolyline() {
  // A polyline that holds only its starting point draws nothing and is dropped; a drawn one leaves
  // fPenPos at its last point, so the next item goes on from there.
  if (fPolyline.size() >= 2) {
    fCanvas.Polyline(fPolyline);
    fPolylineSizes.push_back(static_cast<int>(fPolyline.size()));
    fPenPos = fPolyline.back();
  }
  fPolyline.clear();
}

void TItemPainter::UsePen(TColor Color, TPenStyle Style) {
  fCanvas.Pen.Color = Color;
  fCanvas.Pen.Style = Style;
}

void TItemPainter::UseBrush(TColor Color, bool Transparent) {
  fCanvas.Brush.Color = Color;
  fCanvas.Brush.Style = Transparent ? bsClear : bsSolid;
}

void TItemPainter::Draw(const TChartItem& Item, TColor Color, TColor Fill) {
  const int LineWidth = fCanvas.Device().Length(Item.LineWidth);
  // A width change draws the pending polyline first, in the width it was gathered with.
  if (LineWidth != fCanvas.Pen.Width) {
    FlushPolyline();
    fCanvas.Pen.Width = LineWidth;
  }
  // Line-to returns before the flush below, which is how consecutive line-to items gather.
  if (Item.Kind == ItemKindLineTo) return DrawLineTo(Item, Color, Fill);
  // Every other kind draws the pending polyline first, which also brings fPenPos up to date for
  // moves.
  FlushPolyline();
  switch (Item.Kind) {
    case ItemKindMarker:
      UsePen(Color, Item.PenStyle);
      // Character markers are drawn with the canvas font, so the text font is set at the device's
      // height.
      if (Item.Mark >= 52) {
        fCanvas.Font = fText.Font;
        fCanvas.Font.Height = fCanvas.Device().FontHeight(fText.Font.Height);
      }
      {
        const QPoint P = Pixel(Item, Item.X1, Item.Y1);
        DrawMarker(fCanvas, P.x(), P.y(), Item.Mark);
      }
      break;
    case ItemKindLine:
      UsePen(Color, Item.PenStyle);
      DrawLine(Pixel(Item, Item.X1, Item.Y1), Pixel(Item, Item.X2, Item.Y2), Color);
      break;
    case ItemKindRectangle:
      UsePen(Color, Item.PenStyle);
      UseBrush(Fill, Item.Transparent);
      DrawBox(Pixel(Item, Item.X1, Item.Y1), Pixel(Item, Item.X2, Item.Y2), Color, false);
      break;
    case ItemKindFramedRect: DrawFramedRect(Item, Fill); break;
    case ItemKind3DBar: Draw3DBar(Item, Color, Fill); break;
    case ItemKindText: DrawText(Item, Pixel(Item, Item.X1, Item.Y1), Color); break;
    case ItemKindMoveTo: fPenPos = Pixel(Item, Item.X1, Item.Y1); break;
    case ItemKindEllipse:
      UsePen(Color, Item.PenStyle);
      UseBrush(Fill, Item.Transparent);
      DrawBox(Pixel(Item, Item.X1 - Item.X2, Item.Y1 - Item.Y2), Pixel(Item, Item.X1 + Item.X2, Item.Y1 + Item.Y2),
              Color, true);
      break;
    case ItemKindMoveRelative: fPenPos = Moved(fPenPos, Item.X1, Item.Y1); break;
    case ItemKindLineRelative: {
      UsePen(Color, Item.PenStyle);
      const QPoint End = Moved(fPenPos, Item.X1, Item.Y1);
      fCanvas.MoveTo(fPenPos.x(), fPenPos.y());
      fCanvas.LineTo(End.x(), End.y());
      // The end pixel is added, as the platform's line leaves it out.
      Dot(End, Color);
      fPenPos = End;
      break;
    }
    case ItemKindArrow: DrawArrow(Item, Color, Fill); break;
    case ItemKindOffsetText: DrawText(Item, Moved(Pixel(Item, Item.X1, Item.Y1), Item.X2, Item.Y2), Color); break;
    case ItemKindPixelRect: {
      UsePen(Color, Item.PenStyle);
      UseBrush(Fill, Item.Transparent);
      const QPoint Centre = Pixel(Item, Item.X1, Item.Y1);
      // X2 and Y2 are the half-sizes in layout pixels on each side of the centre placed from data.
      DrawBox(Moved(Centre, -Item.X2, -Item.Y2), Moved(Centre, Item.X2, Item.Y2), Color, false);
      break;
    }
    default: break;  // codes without a drawing
  }
}

void TItemPainter::Finish() {
  FlushPolyline();
  fCanvas.Pen.Width = 1;
}

void TItemPainter::Dot(QPoint At, TColor Color) {
  const int Unit = fCanvas.Device().Length(1);
  if (Unit == 1) return fCanvas.SetPixel(At.x(), At.y(), Color);
  // A layout pixel is a square of the device's pixels.
  const TBrush Kept = fCanvas.Brush;
  fCanvas.Brush = {Color, bsSolid};
  fCanvas.FillRect({At.x(), At.y(), At.x() + Unit, At.y() + Unit});
  fCanvas.Brush = Kept;
}

void TItemPainter::DrawLine(QPoint From, QPoint To, TColor Color) {
  // A line from a point to itself would draw nothing, so a single pixel is drawn instead.
  if (From == To) return Dot(From, Color);
  fCanvas.MoveTo(From.x(), From.y());
  fCanvas.LineTo(To.x(), To.y());
}

void TItemPainter::DrawBox(QPoint A, QPoint B, TColor Color, bool Ellipse) {
  if (A == B) return Dot(A, Color);
  // The platform leaves out the right and bottom edge of a box; one more layout pixel there makes the
  // shape cover both corner pixels.
  const int Unit = fCanvas.Device().Length(1);
  // With one device pixel per layout pixel, A = (10, 5) and B = (4, 9) give Rectangle(4, 5, 11,
  // 10), covering x 4..10 and y 5..9.
  const int Left = std::min(A.x(), B.x()), Right = std::max(A.x(), B.x()) + Unit;
  const int Top = std::min(A.y(), B.y()), Bottom = std::max(A.y(), B.y()) + Unit;
  if (Ellipse)
    fCanvas.Ellipse(Left, Top, Right, Bottom);
  else
    fCanvas.Rectangle(Left, Top, Right, Bottom);
}

void TItemPainter::DrawLineTo(const TChartItem& Item, TColor Color, TColor Fill) {
  // Any change of pen colour, pen style or brush colour ends the pending polyline in its old look
  // before the new one starts.
  if (Color != fCanvas.Pen.Color || Item.PenStyle != fCanvas.Pen.Style || Fill != fCanvas.Brush.Color) {
    FlushPolyline();
    UsePen(Color, Item.PenStyle);
    fCanvas.Brush.Color = Fill;
  }
  if (fPolyline.empty()) fPolyline.push_back(fPenPos);
  fPolyline.push_back(Pixel(Item, Item.X1, Item.Y1));
  // After a move, 201 line-to items give polylines of 200 and then 3 points, the second starting
  // at the 199th item's point.
  if (fPolyline.size() == MaxPolylinePoints) {
    FlushPolyline();
    fPolyline.push_back(fPenPos);  // the next part goes on from the last point
  }
}

void TItemPainter::DrawFramedRect(const TChartItem& Item, TColor Fill) {
  // Pen and brush both take Fill, so the box has no outline of another colour; the frame drawn
  // after it supplies the edge.
  UsePen(Fill, Item.PenStyle);
  UseBrush(Fill, Item.Transparent);
  const QPoint A = Pixel(Item, Item.X1, Item.Y1), B = Pixel(Item, Item.X2, Item.Y2);
  DrawBox(A, B, Fill, false);
  const int L = std::min(A.x(), B.x()), R = std::max(A.x(), B.x());
  const int T = std::min(A.y(), B.y()), Bo = std::max(A.y(), B.y());
  const TColor ColorA = Item.FrameColorA, ColorB = Item.FrameColorB;
  auto Outline = [&](int Shift, TColor Color) {
    fCanvas.Pen.Color = Color;
    fCanvas.Brush.Style = bsClear;
    fCanvas.Rectangle(L + Shift, T + Shift, R + Shift + 1, Bo + Shift + 1);
  };
  // Lowered and raised pass the two colours to DrawFrameRing in opposite orders; embossed and
  // engraved draw two clear outlines, one a pixel down and right and one a pixel up and left, with
  // the colours swapped between the two styles.
  switch (Item.FrameStyle) {
    case fsLowered: DrawFrameRing(fCanvas, L, T, R, Bo, ColorA, ColorB); break;
    case fsRaised: DrawFrameRing(fCanvas, L, T, R, Bo, ColorB, ColorA); break;
    case fsEmbossed:
      Outline(1, ColorA);
      Outline(-1, ColorB);
      break;
    case fsEngraved:
      Outline(1, ColorB);
      Outline(-1, ColorA);
      break;
    default: break;
  }
  // Outline cleared the brush style, so the item's own style is set again.
  fCanvas.Brush.Style = Item.Transparent ? bsClear : bsSolid;
}

void TItemPainter::Draw3DBar(const TChartItem& Item, TColor Color, TColor Fill) {
  UsePen(Color, Item.PenStyle);
  UseBrush(Fill, Item.Transparent);
  const QPoint A = Pixel(Item, Item.X1, Item.Y1), B = Pixel(Item, Item.X2, Item.Y2);
  DrawBox(A, B, Color, false);
  // Depth is in layout pixels, and Item.Size is read as the angle in degrees.
  const int Depth = std::clamp(fCanvas.Device().Length(Item.Depth), -ChartPixelLimit, ChartPixelLimit);
  const TBarFaces Faces = BarFaces(std::min(A.x(), B.x()), std::min(A.y(), B.y()), std::max(A.x(), B.x()),
                                   std::max(A.y(), B.y()), BarDisplacement(Depth, Item.Size));
  fCanvas.Polygon(std::vector<QPoint>(Faces.Top.begin(), Faces.Top.end()));
  fCanvas.Polygon(std::vector<QPoint>(Faces.Side.begin(), Faces.Side.end()));
}

void TItemPainter::DrawArrow(const TChartItem& Item, TColor Color, TColor Fill) {
  UsePen(Color, Item.PenStyle);
  const QPoint From = Pixel(Item, Item.X1, Item.Y1), Tip = Pixel(Item, Item.X2, Item.Y2);
  DrawLine(From, Tip, Color);
  // A size below 1 leaves a bare shaft.
  if (Item.Size < 1) return;
  const auto Corners = ArrowHeadCorners(From, Tip, std::min(fCanvas.Device().Length(Item.Size), ChartPixelLimit));
  // A transparent head is two open strokes from the tip; otherwise a triangle is filled with Fill,
  // which leaves the brush solid.
  if (Item.Transparent) {
    for (const QPoint& C : Corners) {
      fCanvas.MoveTo(Tip.x(), Tip.y());
      fCanvas.LineTo(C.x(), C.y());
    }
    return;
  }
  UseBrush(Fill, false);
  fCanvas.Polygon({Tip, Corners[0], Corners[1]});
}

void TItemPainter::DrawText(const TChartItem& Item, QPoint At, TColor Color) {
  TFont& Font = fCanvas.Font;
  Font = fText.Font;
  Font.SetSize(std::clamp(Item.Size, 1, MaxTextPoints));
  const double Scale = fCanvas.Device().Scale();
  if (Scale != 1) Font.Height = static_cast<int>(std::lround(Font.Height * Scale));
  Font.Style = fText.Style;
  Font.Color = Color;
  const QString Text = QString::fromUtf16(Item.Text.Chars, Item.Text.Length);
  const int Width = fCanvas.TextWidth(Text);
  int X = At.x();
  // Mark 1 right-aligns the text at the point and 2 centres it; any other value leaves it
  // left-aligned. Vertically it is always centred.
  if (Item.Mark == 1)
    X -= Width;
  else if (Item.Mark == 2)
    X -= Width / 2;
  const TBrush Kept = fCanvas.Brush;
  fCanvas.Brush = {fText.BackgroundColor, fText.SolidBackground ? bsSolid : bsClear};
  fCanvas.TextOut(X, At.y() - fCanvas.TextHeight(Text) / 2, Text);
  fCanvas.Brush = Kept;
}
