// Painting of TNumLab: the picture is composed off-screen (background, side texts, frame, number)
// and then copied, or AND-ed over the parent's picture when the label is transparent.
#include <QPaintEvent>
#include <QPainter>

#include "widgets/numlab.h"

namespace {

constexpr TColor DisabledGrey = RGB(128, 128, 128);
// A sample with the tallest ascenders and the deepest descenders: all three texts share its top.
const QString HeightSample = QStringLiteral("(8g]}\u00DC\u00C4\u00A7");

}  // namespace

void TNumLab::Paint() {
  if (!fVisible || Loading()) {
    fStale = true;
    return;
  }
  Compose();
  update();
}

void TNumLab::Compose() {
  fStale = false;
  const int W = Width(), H = Height();
  if (fBitmap.Width() != W || fBitmap.Height() != H) fBitmap.SetSize(W, H);
  TCanvas& C = fBitmap.Canvas();
  C.ClearClipRect();
  C.Font = fFont;
  const TColor Back = fTransparent ? clWhite : fColorOutBakG;
  C.Pen = TPen{};
  C.Pen.Color = Back;
  C.Brush = TBrush{Back, bsSolid};
  C.Rectangle(0, 0, W, H);

  const int Y = (H - C.TextHeight(HeightSample)) / 2;
  const int LS = fLeftSpace, LW = fLabelWidth;

  const int TWL = C.TextWidth(fLeftText);
  switch (fLeftTextAlignment) {
    case taLeftJustify: DrawSideText(C, fLeftText, 7, 8, Y); break;
    case taRightJustify: DrawSideText(C, fLeftText, LS - TWL - 5, LS - TWL - 4, Y); break;
    case taCenter: DrawSideText(C, fLeftText, (LS - TWL) / 2, (LS - TWL) / 2 + 1, Y); break;
  }
  const int TWR = C.TextWidth(fRightText);
  switch (fRightTextAlignment) {
    case taLeftJustify: DrawSideText(C, fRightText, LS + LW + 7, LS + LW + 8, Y); break;
    case taRightJustify: DrawSideText(C, fRightText, W - TWR - 6, W - TWR - 7, Y); break;
    case taCenter: {
      const int X = (W - (LS + LW + TWR)) / 2 + LS + LW + 1;
      DrawSideText(C, fRightText, X, X + 1, Y);
      break;
    }
  }

  DrawFrame(C);
  if (!fEmpty) DrawNumber(C, Y);
}

void TNumLab::DrawSideText(TCanvas& C, const QString& Text, int NormalX, int WhiteX, int Y) {
  if (Text.isEmpty()) return;
  if (Enabled()) {
    C.Font.Color = fColorOutText;
    C.TextOut(NormalX, Y, Text);
    return;
  }
  // Embossed: a white copy one pixel lower shows under the grey text.
  C.Brush.Style = bsClear;
  C.Font.Color = clWhite;
  C.TextOut(WhiteX, Y + 1, Text);
  C.Font.Color = DisabledGrey;
  C.TextOut(NormalX, Y, Text);
}

void TNumLab::DrawFrame(TCanvas& C) {
  const int LS = fLeftSpace, LW = fLabelWidth, H = Height();
  C.Pen.Color = fFrameStyle == fsNone ? fColorLabBakG : fFrameStyle == fsEmbossed ? fColorFrameLight : fColorFrameShadow;
  C.Brush = TBrush{fColorLabBakG, bsSolid};
  if (fFrameStyle == fsNone || fFrameStyle == fsSimple) {
    C.Rectangle(LS, 0, LS + LW + 2, H);
    return;
  }
  C.Rectangle(LS, 0, LS + LW + 2, H - 1);
  TColor Inner = fColorFrameBlack, Outer = fColorFrameLight;  // lowered
  switch (fFrameStyle) {
    case fsRaised: Inner = fColorFrameLight, Outer = fColorFrameBlack; break;
    case fsEngraved: Inner = Outer = fColorFrameLight; break;
    case fsEmbossed: Inner = Outer = fColorFrameShadow; break;
    default: break;
  }
  C.Pen.Color = Inner;
  C.Polyline({{LS + 1, H - 3}, {LS + 1, 1}, {LS + LW + 1, 1}});
  C.Pen.Color = Outer;
  C.Polyline({{LS + 1, H - 1}, {LS + LW + 2, H - 1}, {LS + LW + 2, 0}});
}

TNumLabText TNumLab::ComputeText(TCanvas& C) {
  const auto Measure = [&C](const std::string& S) { return C.TextWidth(QString::fromStdString(S)); };
  std::function<void(std::string&)> Hook;
  if (OnBeforeDisplay) {
    Hook = [this](std::string& S) {
      QString Text = QString::fromStdString(S);
      OnBeforeDisplay(this, Text);
      S = Text.toStdString();
    };
  }
  return NumLabText(fValue, fFormat, fLabelWidth, Measure, Hook);
}

QString TNumLab::DisplayedText() {
  if (fEmpty) return {};
  TCanvas& C = fBitmap.Canvas();
  C.Font = fFont;
  return QString::fromStdString(ComputeText(C).Text);
}

void TNumLab::DrawNumber(TCanvas& C, int Y) {
  const int LS = fLeftSpace, LW = fLabelWidth, H = Height();
  const TNumLabText T = ComputeText(C);
  C.Font.Color = Enabled() ? fColorLabText : DisabledGrey;
  C.Brush = TBrush{fColorLabBakG, bsSolid};
  const TRect Field{LS + 3, 2, LS + LW - 1, H - 3};
  C.FillRect(Field);
  C.SetClipRect(Field);
  int X = LS + 4;
  if (fAlignment == taRightJustify)
    X = LS + LW - T.PlacementWidth - 2;
  else if (fAlignment == taCenter)
    X = LS + (LW - T.PlacementWidth) / 2 + 2;
  C.TextOut(X, Y, QString::fromStdString(T.Text));
  C.ClearClipRect();
}

TColor TNumLab::TransparentBacking() const { return fColorLabText != clBlack ? clWhite : fColorLabBakG; }

TRect TNumLab::TransparentBackingRect() const {
  return {fLeftSpace + 2, 2, fLeftSpace + fLabelWidth, Height() - 2};
}

void TNumLab::PaintTo(TCanvas& Canvas, int X, int Y) {
  Compose();
  if (!fTransparent) {
    Canvas.Draw(X, Y, fBitmap);
    return;
  }
  const TPen SavedPen = Canvas.Pen;
  const TBrush SavedBrush = Canvas.Brush;
  const TRect R = TransparentBackingRect();
  Canvas.Pen = TPen{};
  Canvas.Pen.Color = TransparentBacking();
  Canvas.Brush = TBrush{TransparentBacking(), bsSolid};
  Canvas.Rectangle(X + R.Left, Y + R.Top, X + R.Right, Y + R.Bottom);
  Canvas.Pen = SavedPen;
  Canvas.Brush = SavedBrush;
  // White in the picture lets the target show; dark drawing shows through it.
  QImage& Target = Canvas.Image();
  const QImage& Picture = fBitmap.Image();
  for (int Row = 0; Row < Picture.height(); ++Row) {
    const int TY = Y + Row;
    if (TY < 0 || TY >= Target.height()) continue;
    const auto* Src = reinterpret_cast<const QRgb*>(Picture.constScanLine(Row));
    auto* Dst = reinterpret_cast<QRgb*>(Target.scanLine(TY));
    for (int Col = 0; Col < Picture.width(); ++Col) {
      const int TX = X + Col;
      if (TX >= 0 && TX < Target.width()) Dst[TX] &= Src[Col] | 0xFF000000u;
    }
  }
}

void TNumLab::paintEvent(QPaintEvent*) {
  if (fStale || fBitmap.Width() != Width() || fBitmap.Height() != Height()) Compose();
  QPainter Painter(this);
  if (!fTransparent) {
    Painter.drawImage(0, 0, fBitmap.Image());
    return;
  }
  // The parent's picture is already under this control: lay the backing rectangle on it, then AND.
  const TRect R = TransparentBackingRect();
  Painter.fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), ToQColor(TransparentBacking()));
  Painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  Painter.drawImage(0, 0, fBitmap.Image());
}
