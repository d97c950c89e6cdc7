// Painting of TScale: the transparent and the opaque mode, ticks, labels, caption, messages and frame.
#include <algorithm>

#include "scale/scale.h"

namespace {

// Tick and label geometry in pixels.
constexpr int VertLongTick = 6, HorizLongTick = 7, ShortTick = 4;
constexpr int VertLabelGap = 8, HorizLabelGap = 7;
constexpr int HorizEdgeGap = 2;     // least distance of a horizontal label from the control's edges
constexpr int MessageGap = 2;       // distance of vertical message lines from the base line

// Uses the string's stored length, so the conversion does not stop at an embedded zero byte.
QString Text(const std::string& Utf8) { return QString::fromUtf8(Utf8.data(), static_cast<int>(Utf8.size())); }

// Direction of ticks and labels across the axis: +1 toward larger x or y.
int TickDirection(TScaleType Type) { return Type == sctYL || Type == sctXT ? 1 : -1; }

}  // namespace

// Copies the settings ComputeTicks needs; PixelOf captures this scale, so the walk can place ticks
// through this scale's transform.
TTickSettings TScale::TickSettings() const {
  TTickSettings S;
  S.RangeLow = fRangeLow;
  S.RangeHigh = fRangeHigh;
  S.Logarithmic = Logarithmic();
  S.MinTicks = fMinTicks;
  // Horizontal axes draw from 2 to MaxDrawnMinTicks: a stored 1 becomes 2. A stored 0 and vertical
  // axes keep the value unchanged.
  if (!IsVertical(fScaleType) && S.MinTicks != 0) S.MinTicks = std::clamp(S.MinTicks, 2, MaxDrawnMinTicks);
  S.DecPlaces = fDecPlaces;
  S.ShortTicks = fShortTicks;
  S.LabelType = fLabelType;
  S.UserTickText = fUserTickText.toStdString();
  S.ScaleInscript = fScaleInscript.toStdString();
  S.ScaleType = fScaleType;
  S.DateFormat = fDateFormat->Settings();
  S.PixelOf = [this](double Value) { return ValueToPixel(Value); };
  return S;
}

void TScale::Paint() {
  // Nothing is drawn when hidden (except a stand-alone scale while designing), while loading, or
  // while suspended; the tick list then keeps the last drawing's values.
  if ((!fVisible && (!Designing() || fInChart)) || Loading() || fPaintSuspended) return;
  TCanvas* Target = fTargetCanvas;
  int OriginX = fTargetLeft, OriginY = fTargetTop;
  // Without a target the scale draws at 0,0 into its own bitmap, which is first resized to the
  // widget.
  if (!Target) {
    OriginX = OriginY = 0;
    if (fBitmap.Width() != Width() || fBitmap.Height() != Height()) fBitmap.SetSize(Width(), Height());
    Target = &fBitmap.Canvas();
  }

  // Lengths and the font in the target's pixels: a printer's page or a high-resolution screen.
  const TCanvasDevice& Device = Target->Device();
  // Transparent mode draws straight onto the target with no background fill; the font height and
  // pen width are converted to device pixels, and only the pen width is restored afterwards.
  if (fTransparent) {
    Target->Font = fFont;
    Target->Font.Height = Device.FontHeight(fFont.Height);
    const int KeptPenWidth = Target->Pen.Width;
    Target->Pen.Width = Device.Length(1);
    if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, *Target);
    Target->Pen.Color = fColorScale;
    // Passed as a reference to a pointer: the tick handler may swap the canvas, and the base line
    // and the after-event then use the swapped one.
    TCanvas* Canvas = Target;
    switch (fScaleType) {
      // Base rows and columns sit margin plus one inside the far edge: height 400 with bottom
      // margin 20 gives row 379.
      case sctXB: DrawHorizScale(Canvas, OriginY + Height() - fMarginBottom - 1); break;
      case sctXT: DrawHorizScale(Canvas, OriginY + fMarginTop); break;
      case sctYL: DrawVertScale(Canvas, OriginX + fMarginLeft); break;
      case sctYR: DrawVertScale(Canvas, OriginX + Width() - fMarginRight - 1); break;
    }
    DrawBaseLine(*Canvas, OriginX, OriginY);
    if (OnAfterScaleRendered) OnAfterScaleRendered(this, *Canvas);
    Target->Pen.Width = KeptPenWidth;
    return;
  }

  // Opaque: the whole picture is made off-screen and shown in one copy, so it never flickers.
  TBitmap Picture(Width(), Height());
  TCanvas& PictureCanvas = Picture.Canvas();
  PictureCanvas.Font = fFont;
  PictureCanvas.Pen.Color = fColorBackGnd;
  PictureCanvas.Brush.Color = fColorBackGnd;
  PictureCanvas.Rectangle(0, 0, Width(), Height());
  PictureCanvas.Pen.Color = fColorScale;
  if (OnBeforeScaleRendered) OnBeforeScaleRendered(this, PictureCanvas);
  TCanvas* Canvas = &PictureCanvas;
  switch (fScaleType) {
    case sctXB: DrawHorizScale(Canvas, Height() - fMarginBottom - 1); break;
    case sctXT: DrawHorizScale(Canvas, fMarginTop); break;
    case sctYL: DrawVertScale(Canvas, fMarginLeft); break;
    case sctYR: DrawVertScale(Canvas, Width() - fMarginRight - 1); break;
  }
  // Origin 0,0 because the whole picture is copied to OriginX, OriginY afterwards.
  DrawBaseLine(*Canvas, 0, 0);
  if (OnAfterScaleRendered) OnAfterScaleRendered(this, *Canvas);
  DrawFrame(PictureCanvas);
  Target->Draw(OriginX, OriginY, Picture);
}

// Draws on the same row or column that Paint hands to the tick drawing for this scale type.
void TScale::DrawBaseLine(TCanvas& Canvas, int OriginX, int OriginY) {
  if (!fShowBaseLine) return;
  switch (fScaleType) {
    case sctXB:
    case sctXT: {
      const int Y = OriginY + (fScaleType == sctXB ? Height() - fMarginBottom - 1 : fMarginTop);
      Canvas.MoveTo(fMarginLeft, Y);
      Canvas.LineTo(Width() - fMarginRight - 1, Y);
      break;
    }
    case sctYL:
    case sctYR: {
      const int X = OriginX + (fScaleType == sctYL ? fMarginLeft : Width() - fMarginRight - 1);
      Canvas.MoveTo(X, fMarginTop);
      Canvas.LineTo(X, Height() - fMarginBottom - 1);
      break;
    }
  }
}

void TScale::DrawVertScale(TCanvas*& Canvas, int X) { DrawTicks(Canvas, X, true); }

void TScale::DrawHorizScale(TCanvas*& Canvas, int Y) { DrawTicks(Canvas, Y, false); }

// Clears the recorded list before the walk so NumTicks counts only this drawing; ComputeTicks
// gives either ticks or message lines.
void TScale::DrawTicks(TCanvas*& Canvas, int BaseLine, bool Vertical) {
  // A clear brush in transparent mode leaves the picture beneath the text visible.
  Canvas->Brush.Style = fTransparent ? bsClear : bsSolid;
  fNumTicks = 0;
  fTickValues.resize(TickListCapacity);

  const TScaleTicks Ticks = ComputeTicks(TickSettings());
  if (!Ticks.Message.empty()) {
    DrawMessage(*Canvas, BaseLine, Vertical, Ticks.Message);
  } else {
    const bool Calendar = Ticks.Walk == TTickWalk::Calendar;
    // Numeric labels all use the height of "0", measured once; calendar labels are measured one by
    // one in DrawLabel.
    const int NumberHeight = Canvas->TextHeight(QStringLiteral("0"));  // once per drawing
    const TCanvasDevice& Device = Canvas->Device();
    const int LongLength = Device.Length(Vertical ? VertLongTick : HorizLongTick), ShortLength = Device.Length(ShortTick);
    // On a vertical logarithmic axis every line has the long length; labels tell the ticks apart.
    const bool AllLong = Vertical && Ticks.Walk == TTickWalk::Logarithmic;
    // sctYL ticks point right (+x) from the base line, sctXB ticks up (-y), sctYR left and sctXT
    // down.
    const int Direction = TickDirection(fScaleType);
    for (const TScaleTick& Tick : Ticks.Ticks) {
      // The tick list keeps every tick of the walk; only the drawing leaves out those that would
      // fall within a pixel of the previous one.
      RecordTick(Tick.Value);
      if (!Tick.Drawn) continue;
      const int Pixel = ValueToPixel(Tick.Value);
      const int Length = (Tick.Long || AllLong) ? LongLength : ShortLength;
      const int FootX = Vertical ? BaseLine : Pixel, FootY = Vertical ? Pixel : BaseLine;
      Canvas->MoveTo(FootX, FootY);
      if (Vertical)
        Canvas->LineTo(FootX + Direction * Length, FootY);
      else
        Canvas->LineTo(FootX, FootY + Direction * Length);
      // The handler gets the canvas by reference and may replace it; this tick's label and all
      // later ticks then draw on the new canvas.
      if (OnScaleTickDrawn) OnScaleTickDrawn(this, Canvas, fScaleType, Tick.Value, FootX, FootY);
      if (Tick.Labelled) DrawLabel(*Canvas, BaseLine, Pixel, Vertical, Tick, NumberHeight, Calendar);
    }
  }
  DrawCaption(*Canvas, BaseLine, Vertical);
}

void TScale::DrawLabel(TCanvas& Canvas, int BaseLine, int Pixel, bool Vertical, const TScaleTick& Tick,
                       int NumberHeight, bool CalendarLabel) {
  const QString Label = Text(Tick.Label);
  if (!Vertical) {
    PlaceHorizLabel(Canvas, Pixel, BaseLine, Label);
    if (!Tick.DateLine.empty()) {
      const QString DateLine = Text(Tick.DateLine);
      const int H = Canvas.TextHeight(DateLine);
      // The date line is placed one text height farther from the base line than the label: below
      // it on sctXT, above it otherwise.
      PlaceHorizLabel(Canvas, Pixel, fScaleType == sctXT ? BaseLine + H : BaseLine - H, DateLine);
    }
    return;
  }
  // Centres the label on the tick row: tick at 200 with height 14 gives top 193.
  const int H = CalendarLabel ? Canvas.TextHeight(Label) : NumberHeight;
  const int Gap = Canvas.Device().Length(VertLabelGap);
  // sctYR labels end Gap left of the base line; sctYL labels start Gap right of it.
  const int Left = fScaleType == sctYR ? BaseLine - Canvas.TextWidth(Label) - Gap : BaseLine + Gap;
  Canvas.TextOut(Left, Pixel - H / 2, Label);
  if (!Tick.DateLine.empty()) {
    const QString DateLine = Text(Tick.DateLine);
    // The date line's top is 1.5 heights above the tick, with integer halving: height 14 gives
    // Pixel - 21, just above the centred label.
    Canvas.TextOut(Left, Pixel - 3 * (Canvas.TextHeight(DateLine) / 2), DateLine);
  }
}

// Centres the text on X but keeps it EdgeGap inside both edges. At 1:1 lengths, width 400, label
// 40 wide: at X=10 Shift is 8, so Left is 2; at X=390, 410 is not below 398, so Left is
// 400-40-2=358.
void TScale::PlaceHorizLabel(TCanvas& Canvas, int X, int Y, const QString& Label) {
  const int W = Canvas.TextWidth(Label), H = Canvas.TextHeight(Label);
  const int Half = W / 2;
  const int EdgeGap = Canvas.Device().Length(HorizEdgeGap), Gap = Canvas.Device().Length(HorizLabelGap);
  const int Shift = std::min(X - EdgeGap, Half);
  const int Left = X + Half < Width() - EdgeGap ? X - Shift : Width() - 2 * Half - EdgeGap;
  // sctXT labels hang below the top base line; the other horizontal type stacks them above the
  // bottom one.
  const int Top = fScaleType == sctXT ? Y + Gap : Y - H - Gap;
  Canvas.TextOut(Left, Top, Label);
}

void TScale::DrawMessage(TCanvas& Canvas, int BaseLine, bool Vertical, const std::vector<std::string>& Lines) {
  // Messages are centred on the pixel of the range's midpoint.
  const int P = ValueToPixel(static_cast<double>((static_cast<long double>(fRangeLow) + fRangeHigh) / 2));
  if (!Vertical) {
    // Lines is non-empty here because DrawTicks only calls with a message; a horizontal axis shows
    // just the first line, HorizLabelGap below the base line.
    const QString Line = Text(Lines.front());
    Canvas.TextOut(P - Canvas.TextWidth(Line) / 2, BaseLine + Canvas.Device().Length(HorizLabelGap), Line);
    return;
  }
  // Three-line messages start one line above the midpoint, four-line ones too.
  const int H = Canvas.TextHeight(QStringLiteral("T"));
  // Midpoint 200 with height 14 puts three lines at tops 186, 200 and 214.
  int Top = P - H;
  for (const std::string& Utf8 : Lines) {
    const QString Line = Text(Utf8);
    const int Gap = Canvas.Device().Length(MessageGap);
    const int Left = fScaleType == sctYR ? BaseLine - Gap - Canvas.TextWidth(Line) : BaseLine + Gap;
    Canvas.TextOut(Left, Top, Line);
    Top += H;
  }
}

// The anchor picks a point along the axis (start margin, middle or far margin); CaptionPos offsets
// from it and from the base line, and the alignment shifts by the text width. Width 400, margins
// 20, centre anchor, PosX 4 gives 204, minus half the text for centred text.
void TScale::DrawCaption(TCanvas& Canvas, int BaseLine, bool Vertical) {
  if (fCaption.isEmpty()) return;
  const int W = Canvas.TextWidth(fCaption);
  const int CaptionPosX = Canvas.Device().Length(fCaptionPosX), CaptionPosY = Canvas.Device().Length(fCaptionPosY);
  int X, Y;
  if (Vertical) {
    X = BaseLine + CaptionPosX;
    const int Span = Height() - fMarginTop - fMarginBottom;
    Y = CaptionPosY + (fCaptionAnchor == uaSclTopLft   ? fMarginTop
                        : fCaptionAnchor == uaSclCenter ? fMarginTop + Span / 2
                                                        : Height() - fMarginBottom);
  } else {
    Y = BaseLine + CaptionPosY;
    const int Span = Width() - fMarginLeft - fMarginRight;
    X = CaptionPosX + (fCaptionAnchor == uaSclTopLft   ? fMarginLeft
                        : fCaptionAnchor == uaSclCenter ? fMarginLeft + Span / 2
                                                        : Width() - fMarginRight);
  }
  if (fCaptionAlignment == taRightJustify)
    X -= W;
  else if (fCaptionAlignment == taCenter)
    X -= W / 2;
  Canvas.TextOut(X, Y, fCaption);
}

void TScale::DrawFrame(TCanvas& Canvas) {
  // fsSimple draws one dark rectangle; the raised, lowered, embossed and engraved styles draw an
  // outer ring at inset 0 and an inner one at inset 1, each with its own top-left and bottom-right
  // colours.
  if (fFrameStyle == fsNone) return;
  const int Right = Width() - 1, Bottom = Height() - 1;
  if (fFrameStyle == fsSimple) {
    Canvas.Pen.Color = fFrameColorDark;
    Canvas.Brush.Style = bsClear;
    Canvas.Rectangle(0, 0, Right + 1, Bottom + 1);
    return;
  }
  auto Ring = [&](int Inset, TColor TopLeft, TColor BottomRight) {
    DrawFrameRing(Canvas, Inset, Inset, Right - Inset, Bottom - Inset, TopLeft, BottomRight);
  };
  const TColor Dark = fFrameColorDark, Shadow = fFrameColorShadow, Light = fFrameColorLight, Silver = clSilver;
  switch (fFrameStyle) {
    case fsLowered: Ring(0, Shadow, Light); Ring(1, Dark, Silver); break;
    case fsRaised: Ring(0, Light, Dark); Ring(1, Silver, Shadow); break;
    case fsEmbossed: Ring(0, Light, Shadow); Ring(1, Shadow, Light); break;
    case fsEngraved: Ring(0, Shadow, Light); Ring(1, Light, Shadow); break;
    default: break;
  }
}
