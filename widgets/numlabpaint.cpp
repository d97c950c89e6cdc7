// Painting of TNumLab: the picture is composed off-screen (background, side texts, frame, number)
// and then copied, or AND-ed over the parent's picture when the label is transparent.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <initializer_list>

#include "platform/screenpicture.h"
#include "widgets/numlab.h"

namespace {

constexpr TColor DisabledGrey = RGB(128, 128, 128);
// A sample with the tallest ascenders and the deepest descenders: all three texts share its top.
const QString HeightSample = QStringLiteral("(8g]}\u00DC\u00C4\u00A7");

// Lines and boxes in layout pixels on a canvas for any device: a layout pixel is the block of device
// pixels from Length(x) to Length(x + 1), so neighbouring lines meet without gaps or overlap. On a
// plain screen it is the canvas's own drawing, pixel for pixel. The pen is solid, in copy mode.
class TLayoutPainter {
public:
  explicit TLayoutPainter(TCanvas& Canvas) : fCanvas(Canvas), fDevice(Canvas.Device()) {}

  // The platform's rectangle: the outline in the pen, the inside in the brush, right and bottom outside.
  void Rectangle(int X1, int Y1, int X2, int Y2) const {
    if (fDevice.Scale() == 1) return fCanvas.Rectangle(X1, Y1, X2, Y2);
    const int Left = std::min(X1, X2), Right = std::max(X1, X2), Top = std::min(Y1, Y2), Bottom = std::max(Y1, Y2);
    if (Left == Right || Top == Bottom) return;
    Fill(fCanvas.Pen.Color, Left, Top, Right, Bottom);
    if (fCanvas.Brush.Style == bsSolid && Right - Left > 2 && Bottom - Top > 2)
      Fill(fCanvas.Brush.Color, Left + 1, Top + 1, Right - 1, Bottom - 1);
  }
  // The platform's polyline of horizontal and vertical segments: each leaves out its end point.
  void Polyline(std::initializer_list<QPoint> Points) const {
    if (fDevice.Scale() == 1) return fCanvas.Polyline(Points);
    const QPoint* From = Points.begin();
    for (const QPoint* To = From + 1; To < Points.end(); From = To++) {
      // The pixels from From on towards To, To itself left out.
      const int X1 = To->x() >= From->x() ? From->x() : To->x() + 1, X2 = To->x() >= From->x() ? To->x() : From->x() + 1;
      const int Y1 = To->y() >= From->y() ? From->y() : To->y() + 1, Y2 = To->y() >= From->y() ? To->y() : From->y() + 1;
      Fill(fCanvas.Pen.Color, X1, Y1, std::max(X2, X1 + 1), std::max(Y2, Y1 + 1));
    }
  }

private:
  void Fill(TColor Color, int Left, int Top, int Right, int Bottom) const {
    const TBrush Kept = fCanvas.Brush;
    fCanvas.Brush = {Color, bsSolid};
    fCanvas.FillRect({fDevice.Length(Left), fDevice.Length(Top), fDevice.Length(Right), fDevice.Length(Bottom)});
    fCanvas.Brush = Kept;
  }

  TCanvas& fCanvas;
  const TCanvasDevice& fDevice;
};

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
  fScreenPicture = QImage();  // a high-resolution screen's picture is drawn anew when shown
  const int W = Width(), H = Height();
  if (fBitmap.Width() != W || fBitmap.Height() != H) fBitmap.SetSize(W, H);
  Draw(fBitmap.Canvas());
}

QImage TNumLab::RenderPicture(const TCanvasDevice& Device) {
  if (Device == TCanvasDevice()) {
    Compose();
    return fBitmap.Image().copy();
  }
  const long long PictureWidth = Device.Length(Width()), PictureHeight = Device.Length(Height());
  if (PictureWidth > MaxBitmapSide || PictureHeight > MaxBitmapSide || PictureWidth * PictureHeight > MaxBitmapPixels)
    return {};
  TBitmap Picture(int(PictureWidth), int(PictureHeight), Device);
  Draw(Picture.Canvas());
  return Picture.Image().copy();
}

void TNumLab::Draw(TCanvas& C) {
  // The layout is in the control's pixels; on another device each of them is Length(1) pixels wide,
  // and texts are measured in the device's font.
  const TCanvasDevice& Device = C.Device();
  const auto L = [&Device](int Layout) { return Device.Length(Layout); };
  const TLayoutPainter P(C);
  const int W = Width(), H = Height();
  C.ClearClipRect();
  C.Font = fFont;
  C.Font.Height = Device.FontHeight(fFont.Height);
  const TColor Back = fTransparent ? clWhite : fColorOutBakG;
  C.Pen = TPen{};
  C.Pen.Color = Back;
  C.Brush = TBrush{Back, bsSolid};
  P.Rectangle(0, 0, W, H);

  const int Y = (L(H) - C.TextHeight(HeightSample)) / 2;
  const int LS = fLeftSpace, LW = fLabelWidth;

  const int TWL = C.TextWidth(fLeftText);
  switch (fLeftTextAlignment) {
    case taLeftJustify: DrawSideText(C, fLeftText, L(7), 1, Y); break;
    case taRightJustify: DrawSideText(C, fLeftText, L(LS) - TWL - L(5), 1, Y); break;
    case taCenter: DrawSideText(C, fLeftText, (L(LS) - TWL) / 2, 1, Y); break;
  }
  const int TWR = C.TextWidth(fRightText);
  switch (fRightTextAlignment) {
    case taLeftJustify: DrawSideText(C, fRightText, L(LS + LW + 7), 1, Y); break;
    case taRightJustify: DrawSideText(C, fRightText, L(W) - TWR - L(6), -1, Y); break;
    case taCenter: DrawSideText(C, fRightText, (L(W) - (L(LS + LW) + TWR)) / 2 + L(LS + LW + 1), 1, Y); break;
  }

  DrawFrame(C);
  if (!fEmpty) DrawNumber(C, Y);
}

void TNumLab::DrawSideText(TCanvas& C, const QString& Text, int X, int WhiteShift, int Y) {
  if (Text.isEmpty()) return;
  if (Enabled()) {
    C.Font.Color = fColorOutText;
    C.TextOut(X, Y, Text);
    return;
  }
  // Embossed: a white copy one pixel lower, and WhiteShift pixels aside, shows under the grey text.
  const TCanvasDevice& Device = C.Device();
  C.Brush.Style = bsClear;
  C.Font.Color = clWhite;
  C.TextOut(X + Device.Length(WhiteShift), Y + Device.Length(1), Text);
  C.Font.Color = DisabledGrey;
  C.TextOut(X, Y, Text);
}

void TNumLab::DrawFrame(TCanvas& C) {
  const int LS = fLeftSpace, LW = fLabelWidth, H = Height();
  const TLayoutPainter P(C);
  C.Pen.Color = fFrameStyle == fsNone ? fColorLabBakG : fFrameStyle == fsEmbossed ? fColorFrameLight : fColorFrameShadow;
  C.Brush = TBrush{fColorLabBakG, bsSolid};
  if (fFrameStyle == fsNone || fFrameStyle == fsSimple) {
    P.Rectangle(LS, 0, LS + LW + 2, H);
    return;
  }
  P.Rectangle(LS, 0, LS + LW + 2, H - 1);
  TColor Inner = fColorFrameBlack, Outer = fColorFrameLight;  // lowered
  switch (fFrameStyle) {
    case fsRaised: Inner = fColorFrameLight, Outer = fColorFrameBlack; break;
    case fsEngraved: Inner = Outer = fColorFrameLight; break;
    case fsEmbossed: Inner = Outer = fColorFrameShadow; break;
    default: break;
  }
  C.Pen.Color = Inner;
  P.Polyline({{LS + 1, H - 3}, {LS + 1, 1}, {LS + LW + 1, 1}});
  C.Pen.Color = Outer;
  P.Polyline({{LS + 1, H - 1}, {LS + LW + 2, H - 1}, {LS + LW + 2, 0}});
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
  const TCanvasDevice& Device = C.Device();
  const auto L = [&Device](int Layout) { return Device.Length(Layout); };
  const int LS = fLeftSpace, LW = fLabelWidth, H = Height();
  // Whether the number fits is the layout's decision, the same on every device; another device
  // only places the text by its own width.
  TCanvas& Layout = fBitmap.Canvas();
  if (&C != &Layout) Layout.Font = fFont;
  TNumLabText T = ComputeText(Layout);
  if (&C != &Layout) T.PlacementWidth = C.TextWidth(QString::fromStdString(T.Text));
  C.Font.Color = Enabled() ? fColorLabText : DisabledGrey;
  C.Brush = TBrush{fColorLabBakG, bsSolid};
  const TRect Field{L(LS + 3), L(2), L(LS + LW - 1), L(H - 3)};
  C.FillRect(Field);
  C.SetClipRect(Field);
  int X = L(LS + 4);
  if (fAlignment == taRightJustify)
    X = L(LS + LW) - T.PlacementWidth - L(2);
  else if (fAlignment == taCenter)
    X = L(LS) + (L(LW) - T.PlacementWidth) / 2 + L(2);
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
  const QImage* Picture = &fBitmap.Image();
  const double Ratio = devicePixelRatioF();
  if (Ratio > 1) {
    // A high-resolution screen sees the label drawn at its own pixels, once until the label changes.
    if (fScreenPicture.isNull() || fScreenPicture.devicePixelRatio() != Ratio)
      fScreenPicture = ScreenPicture(size(), Ratio, [this](const TCanvasDevice& Device) { return RenderPicture(Device); });
    if (!fScreenPicture.isNull()) Picture = &fScreenPicture;  // else too large: the plain picture
  }
  QPainter Painter(this);
  if (!fTransparent) {
    Painter.drawImage(0, 0, *Picture);
    return;
  }
  // The parent's picture is already under this control: lay the backing rectangle on it, then AND.
  const TRect R = TransparentBackingRect();
  Painter.fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), ToQColor(TransparentBacking()));
  Painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  Painter.drawImage(0, 0, *Picture);
}
