// Drawing the overlays: text labels into the data area after the items (label 30 first, so that
// label 1 is on top), cross-hairs and the rubber band on the finished control picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/rchart.h"

namespace {

// A label's anchor along one axis: the mapped data value, or the pixel it names rounded. False when
// there is no position (not a number).
bool AnchorPixel(bool Attached, double Pos, int Mapped, int& Pixel) {
  if (std::isnan(Pos)) return false;
  if (Attached) {
    Pixel = Mapped;
  } else {
    const double Limit = TCustomRChart::PixelLimit;
    Pixel = static_cast<int>(std::nearbyint(std::clamp(Pos, -Limit, Limit)));
  }
  Pixel = TCustomRChart::LimitPixel(Pixel);
  return true;
}

TRect Shifted(const TRect& R, int DX, int DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

}  // namespace

void TCustomRChart::DrawTextLabels(TCanvas& Canvas, int Left, int Top) {
  const int ShiftX = Left - fMarginLeft, ShiftY = Top - fMarginTop;
  std::vector<int> Widths;
  for (int n = NumTextLabels; n >= 1; --n) {
    const TTextLabel& L = *fTextLabels[static_cast<size_t>(n - 1)];
    if (L.Mode() == tlOff || !L.Visible() || !fLayerVisible[static_cast<size_t>(L.Layer() - 1)]) continue;
    const TTxtLblAttachMode Attach = L.AttachToData();
    int MappedX = 0, MappedY = 0, X = 0, Y = 0;
    DataToPixel(L.Layer(), L.PosX(), L.PosY(), MappedX, MappedY);
    if (!AnchorPixel(Attach == tlamXOnly || Attach == tlamBoth, L.PosX(), MappedX, X) ||
        !AnchorPixel(Attach == tlamYOnly || Attach == tlamBoth, L.PosY(), MappedY, Y))
      continue;

    Canvas.Font = L.Font();
    Canvas.Pen.Color = L.ColorBorder();
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Color = L.ColorBkg();
    Canvas.Brush.Style = L.Transparent() ? bsClear : bsSolid;

    const QStringList Lines = TextLabelLines(L.Caption());
    Widths.clear();
    for (const QString& Line : Lines) Widths.push_back(Canvas.TextWidth(Line));
    const TTextLabelLayout Layout = LayOutTextLabel(QPoint(X + ShiftX, Y + ShiftY), Widths, Canvas.TextWidth(L.Caption()),
                                                    Canvas.TextHeight(L.Caption()), L.Alignment(), L.VerticalAlignment());
    switch (L.Mode()) {
      case tlsimple:
        if (L.Transparent()) break;
        Canvas.Pen.Color = L.ColorBkg();
        Canvas.Rectangle(Layout.Box);
        break;
      case tlBox: Canvas.Rectangle(Layout.Box); break;
      case tlUnderline:
        if (!L.Transparent()) {
          Canvas.Pen.Color = L.ColorBkg();
          Canvas.Rectangle(Layout.Box);
          Canvas.Pen.Color = L.ColorBorder();
        }
        Canvas.MoveTo(Layout.UnderlineFrom.x(), Layout.UnderlineFrom.y());
        Canvas.LineTo(Layout.UnderlineTo.x(), Layout.UnderlineTo.y());
        break;
      case tlShadow:
        Canvas.Pen.Color = L.ColorShadow();
        Canvas.Brush.Color = L.ColorShadow();
        Canvas.Rectangle(Shifted(Layout.Box, L.ShadowDx(), L.ShadowDy()));
        Canvas.Pen.Color = L.ColorBorder();
        Canvas.Brush.Color = L.ColorBkg();
        Canvas.Rectangle(Layout.Box);
        break;
      case tlOff: break;
    }
    for (qsizetype k = 0; k < Lines.size(); ++k) {
      const QPoint& Origin = Layout.LineOrigins[static_cast<size_t>(k)];
      Canvas.TextOut(Origin.x(), Origin.y(), Lines[k]);
    }
  }
}

void TCustomRChart::DrawControlOverlays(TCanvas& Canvas) {
  const bool AnyCrossHair = std::any_of(fCrossHairs.begin(), fCrossHairs.end(),
                                        [](const auto& C) { return C->Mode() != chOff; });
  if (AnyCrossHair) {
    const TPen Kept = Canvas.Pen;
    for (const auto& C : fCrossHairs) {
      Canvas.Pen.Color = C->Color();
      Canvas.Pen.Width = C->LineWid();
      Canvas.Pen.Style = C->LineType();
      Canvas.Brush.Color = fChartColor;
      int PX = 0, PY = 0;
      DataToPixel(C->Layer(), C->PosX(), C->PosY(), PX, PY);
      // A position that is not a number has no line on its axis.
      const bool Horiz = (C->Mode() == chHoriz || C->Mode() == chBoth) && !std::isnan(C->PosY());
      const bool Vert = (C->Mode() == chVert || C->Mode() == chBoth) && !std::isnan(C->PosX());
      const TCrossHMode Mode = Horiz ? (Vert ? chBoth : chHoriz) : (Vert ? chVert : chOff);
      const TCrossHairLines Lines = CrossHairLinesAt(Mode, C->LineWid(), PX, PY, Frame());
      for (int i = 0; i < Lines.Count; ++i) {
        const TCrossHairLine& Line = Lines.Lines[static_cast<size_t>(i)];
        Canvas.MoveTo(Line.X1, Line.Y1);
        Canvas.LineTo(Line.X2, Line.Y2);
      }
    }
    Canvas.Pen.Color = Kept.Color;
    Canvas.Pen.Width = Kept.Width;
    Canvas.Pen.Style = Kept.Style;
  }
  if (fMouse.BandActive) DrawRubberBand(Canvas);
}

void TCustomRChart::DrawRubberBand(TCanvas& Canvas) const {
  // Drawn in exclusive-or: drawing the same band again takes it away and leaves the picture exact.
  const TPen KeptPen = Canvas.Pen;
  const TBrush KeptBrush = Canvas.Brush;
  Canvas.Pen = TPen{clWhite, 1, psSolid, pmXor};
  Canvas.Brush.Style = bsClear;
  Canvas.Rectangle(fMouse.BandStart.x(), fMouse.BandStart.y(), fMouse.BandEnd.x(), fMouse.BandEnd.y());
  Canvas.Pen = KeptPen;
  Canvas.Brush = KeptBrush;
}
