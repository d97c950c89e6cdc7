// Drawing the overlays: text labels into the data area after the items (label 30 first, so that
// label 1 is on top), cross-hairs and the rubber band on the finished control picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>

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

// The box whose outline in a pen Line pixels wide covers the outermost Line pixels of R: a wide pen
// reaches (Line - 1) / 2 pixels beyond the box's edge pixels.
TRect OutlinedIn(const TRect& R, int Line) {
  const int Outside = (Line - 1) / 2;
  return {R.Left + Outside, R.Top + Outside, R.Right - Outside, R.Bottom - Outside};
}

}  // namespace

void TCustomRChart::DrawTextLabels(TCanvas& Canvas, int Left, int Top) {
  const int ShiftX = Left - fMarginLeft, ShiftY = Top - fMarginTop;
  // For another device: positions given in pixels, the border, the padding and the shadow's offset
  // are layout pixels, and the font keeps its point size.
  const TCanvasDevice& Device = Canvas.Device();
  const double Scale = Device.Scale();
  const int Line = Device.Length(1);
  const TPen KeptPen = Canvas.Pen;
  std::vector<int> Widths;
  for (int n = NumTextLabels; n >= 1; --n) {
    const TTextLabel& L = *fTextLabels[static_cast<size_t>(n - 1)];
    if (L.Mode() == tlOff || !L.Visible() || !fLayerVisible[static_cast<size_t>(L.Layer() - 1)]) continue;
    const TTxtLblAttachMode Attach = L.AttachToData();
    int MappedX = 0, MappedY = 0, X = 0, Y = 0;
    DataToPixel(L.Layer(), L.PosX(), L.PosY(), MappedX, MappedY);
    const bool AttachedX = Attach == tlamXOnly || Attach == tlamBoth, AttachedY = Attach == tlamYOnly || Attach == tlamBoth;
    if (!AnchorPixel(AttachedX, AttachedX ? L.PosX() : L.PosX() * Scale, MappedX, X) ||
        !AnchorPixel(AttachedY, AttachedY ? L.PosY() : L.PosY() * Scale, MappedY, Y))
      continue;

    Canvas.Font = L.Font();
    Canvas.Font.Height = Device.FontHeight(L.Font().Height);
    Canvas.Pen.Color = L.ColorBorder();
    Canvas.Pen.Style = psSolid;
    if (Scale != 1) Canvas.Pen.Width = Line;
    Canvas.Brush.Color = L.ColorBkg();
    Canvas.Brush.Style = L.Transparent() ? bsClear : bsSolid;

    const QStringList Lines = TextLabelLines(L.Caption());
    Widths.clear();
    for (const QString& Text : Lines) Widths.push_back(Canvas.TextWidth(Text));
    TTextLabelLayout Layout = LayOutTextLabel(QPoint(X + ShiftX, Y + ShiftY), Widths, Canvas.TextWidth(L.Caption()),
                                                    Canvas.TextHeight(L.Caption()), L.Alignment(), L.VerticalAlignment(), Line);
    Layout.Box = OutlinedIn(Layout.Box, Line);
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
        Canvas.Rectangle(Shifted(Layout.Box, Device.Length(L.ShadowDx()), Device.Length(L.ShadowDy())));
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
  Canvas.Pen.Width = KeptPen.Width;
}

void TCustomRChart::DrawControlOverlays(TCanvas& Canvas) {
  const bool AnyCrossHair = std::any_of(fCrossHairs.begin(), fCrossHairs.end(),
                                        [](const auto& C) { return C->Mode() != chOff; });
  if (AnyCrossHair) {
    const TPen Kept = Canvas.Pen;
    const TCanvasDevice& Device = Canvas.Device();
    for (const auto& C : fCrossHairs) {
      // For another device the pen is as wide as on the screen, where a pen narrower than one pixel
      // draws one.
      const int LineWid = Device.Scale() == 1 ? C->LineWid() : Device.Length(std::max(C->LineWid(), 1));
      Canvas.Pen.Color = C->Color();
      Canvas.Pen.Width = LineWid;
      Canvas.Pen.Style = C->LineType();
      Canvas.Brush.Color = fChartColor;
      int PX = 0, PY = 0;
      DataToPixel(C->Layer(), C->PosX(), C->PosY(), PX, PY);
      // A position that is not a number has no line on its axis.
      const bool Horiz = (C->Mode() == chHoriz || C->Mode() == chBoth) && !std::isnan(C->PosY());
      const bool Vert = (C->Mode() == chVert || C->Mode() == chBoth) && !std::isnan(C->PosX());
      const TCrossHMode Mode = Horiz ? (Vert ? chBoth : chHoriz) : (Vert ? chVert : chOff);
      const TCrossHairLines Lines = CrossHairLinesAt(Mode, LineWid, PX, PY, Frame());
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
  // The band belongs to the control's own picture; a screen's high-resolution picture gets it when
  // shown (paintEvent), and a printed page never.
  if (fMouse.BandActive && Canvas.Device() == TCanvasDevice()) DrawRubberBand(Canvas);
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

void TCustomRChart::DrawRubberBand(QPainter& Painter) const {
  // The band as the control's picture has it, one layout pixel wide whatever the screen's pixels,
  // inverted over the high-resolution picture each time that is shown: erasing it is showing the
  // picture again. Its four sides do not overlap, so each pixel is inverted once.
  const int Left = std::min(fMouse.BandStart.x(), fMouse.BandEnd.x()), Right = std::max(fMouse.BandStart.x(), fMouse.BandEnd.x());
  const int Top = std::min(fMouse.BandStart.y(), fMouse.BandEnd.y()), Bottom = std::max(fMouse.BandStart.y(), fMouse.BandEnd.y());
  if (Left == Right || Top == Bottom) return;
  Painter.save();
  Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const QColor White(Qt::white);
  if (Right - Left <= 2 || Bottom - Top <= 2) {
    Painter.fillRect(QRect(Left, Top, Right - Left, Bottom - Top), White);
  } else {
    Painter.fillRect(QRect(Left, Top, Right - Left, 1), White);
    Painter.fillRect(QRect(Left, Bottom - 1, Right - Left, 1), White);
    Painter.fillRect(QRect(Left, Top + 1, 1, Bottom - Top - 2), White);
    Painter.fillRect(QRect(Right - 1, Top + 1, 1, Bottom - Top - 2), White);
  }
  Painter.restore();
}
