/*
 * Keeps the settings and the value-to-pixel transform of one axis and decides when it is
 * repainted. Setters that move the axis (range, margins, kind, decimal places, bounds) rebuild the
 * transform through CalcTransform, and most setters end in Redraw, which either paints at once
 * through Paint or asks for a paintEvent. CalcTransform does nothing while loading, and Paint does
 * nothing while loading or while painting is suspended. Suspension starts true and is lifted by
 * CreateWnd, by a stand-alone scale's show event or by SetPaintSuspended(false); Loaded rebuilds
 * the transform and clears the initializing flag. Each drawing refills the tick list through
 * RecordTick, and TickValue reads it back.
 */
#include "scale/scale.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

// The date format's change notice is routed to a redraw, so edits made through DateFormat() show
// up; the transform is then computed for the initial size.
TScale::TScale(QWidget* Owner) : QWidget(Owner), fDateFormat(std::make_unique<TDTLabel>()) {
  resize(InitialSize, InitialSize);
  fDateFormat->OnChange = [this](TObject* Sender) { DateFormatChanged(Sender); };
  CalcTransform();
}

TScale::~TScale() = default;

// ---- range and transform ----

void TScale::SetRangeLow(double Value) {
  fRangeLow = Value;
  // CalcTransform refuses equal ends, so the other end is pushed away: setting low to 100 while
  // high is 100 makes high 101.
  if (Value == fRangeHigh) fRangeHigh = Value + 1;
  CalcTransform();
  Redraw();
}

void TScale::SetRangeHigh(double Value) {
  fRangeHigh = Value;
  // Here the low end moves instead: with low 5, setting high to 5 makes low 6, so the axis ends up
  // reversed.
  if (Value == fRangeLow) fRangeLow = Value + 1;
  CalcTransform();
  Redraw();
}

void TScale::SetLogarithmic(bool Value) {
  // Switching on is accepted while initializing, or when both ends are at least LogRangeFloor and
  // labels are not calendar dates; switching off is always accepted, and a refused request leaves
  // the kind as it was.
  const bool Allowed = fInitializing || (fRangeLow >= LogRangeFloor && fRangeHigh >= LogRangeFloor &&
                                         fLabelType != ftDateTime);
  if (!Value || Allowed) fMap.SetLogarithmic(Value);
  CalcTransform();
  Redraw();
}

void TScale::CalcTransform() {
  if (Loading() || fRangeHigh == fRangeLow) return;
  const bool Vertical = IsVertical(fScaleType);
  // Pixels between the margins, less one so the far end lands on the last pixel: width 400 with
  // margins 20 and 20 gives 359.
  const int Extent = Vertical ? Height() - fMarginTop - fMarginBottom - 1 : Width() - fMarginLeft - fMarginRight - 1;
  if (Extent <= 0) {
    // With no room between the margins the map gets factor 0 and an offset of half the height or
    // width.
    fMap.SetFactors(0, (Vertical ? Height() : Width()) / 2.0);
    return;
  }
  // Horizontal axes run from RangeLow at the left margin, vertical ones from RangeHigh at the top margin.
  const Extended Start = Vertical ? fRangeHigh : fRangeLow;
  const Extended End = Vertical ? fRangeLow : fRangeHigh;
  const int Margin = Vertical ? fMarginTop : fMarginLeft;
  // A logarithmic axis over ends that are not both positive keeps the factors it had.
  if (!Logarithmic() || (fRangeLow > 0 && fRangeHigh > 0))
    fMap = TAxisMap::FromExtent(Start, End, Margin, Extent, Logarithmic());
}

int TScale::ValueToPixel(double Value) const {
  // Values a logarithmic axis has no place for go to its start (its end on a reversed axis).
  return fMap.ScalePixel(Value, fRangeHigh >= fRangeLow ? 0 : Width());
}

// ---- settings ----

void TScale::SetScaleType(TScaleType Value) {
  // An unchanged kind returns early, so no transform rebuild or repaint happens.
  if (Value == fScaleType) return;
  fScaleType = Value;
  CalcTransform();
  Redraw();
}

void TScale::SetLabelType(TFigType Value) {
  fLabelType = Value;
  // Calendar labels and a logarithmic map exclude each other, so choosing them turns the axis
  // linear, and only that case rebuilds the transform.
  const bool ForcedLinear = Value == ftDateTime && Logarithmic();
  if (ForcedLinear) fMap.SetLogarithmic(false);
  // Time labels set four decimal places directly, without SetDecPlaces' clamp or transform
  // rebuild.
  if (Value == ftTime) fDecPlaces = 4;
  if (ForcedLinear) CalcTransform();
  Redraw();
}

void TScale::SetDecPlaces(int Value) {
  // Out-of-range values are clamped to MinDecPlaces..MaxDecPlaces rather than rejected.
  fDecPlaces = std::clamp(Value, MinDecPlaces, MaxDecPlaces);
  CalcTransform();
  Redraw();
}

void TScale::SetMinTicks(int Value) {
  // The transform does not use the tick count, so only a repaint follows.
  fMinTicks = ValidMinTicks(Value);
  Redraw();
}

void TScale::SetShortTicks(bool Value) {
  // Repaints only when Change reports the value differed.
  if (Change(fShortTicks, Value)) Redraw();
}
void TScale::SetColorScale(TColor Value) {
  if (Change(fColorScale, Value)) Redraw();
}
void TScale::SetColorBackGnd(TColor Value) {
  if (Change(fColorBackGnd, Value)) Redraw();
}
void TScale::SetFrameStyle(TFrameStyle Value) {
  if (Change(fFrameStyle, Value)) Redraw();
}

void TScale::SetColorScheme(TColorScheme Value) {
  if (!Change(fColorScheme, Value)) return;
  // The system scheme takes the button shadow and highlight colours, any other scheme grey and
  // white; the dark frame colour is left alone.
  fFrameColorShadow = Value == csSystem ? clBtnShadow : clGray;
  fFrameColorLight = Value == csSystem ? clBtnHighlight : clWhite;
  Redraw();
}

void TScale::SetMarginTop(int Value) {
  // Negative margins become 0.
  fMarginTop = std::max(Value, 0);
  CalcTransform();
  Redraw();
}
void TScale::SetMarginBottom(int Value) {
  fMarginBottom = std::max(Value, 0);
  CalcTransform();
  Redraw();
}
void TScale::SetMarginLeft(int Value) {
  fMarginLeft = std::max(Value, 0);
  CalcTransform();
  Redraw();
}
void TScale::SetMarginRight(int Value) {
  fMarginRight = std::max(Value, 0);
  CalcTransform();
  Redraw();
}

void TScale::SetCaption(const QString& Value) {
  fCaption = Value;
  Redraw();
}
void TScale::SetCaptionPosX(int Value) {
  fCaptionPosX = Value;
  Redraw();
}
void TScale::SetCaptionPosY(int Value) {
  fCaptionPosY = Value;
  Redraw();
}
void TScale::SetCaptionAlignment(TAlignment Value) {
  fCaptionAlignment = Value;
  Redraw();
}
void TScale::SetCaptionAnchor(TScaleUnitAnchor Value) {
  fCaptionAnchor = Value;
  Redraw();
}
void TScale::SetShowBaseLine(bool Value) {
  fShowBaseLine = Value;
  Redraw();
}
void TScale::SetTransparent(bool Value) {
  fTransparent = Value;
  Redraw();
}
void TScale::SetUserTickText(const QString& Value) {
  fUserTickText = Value;
  Redraw();
}
void TScale::SetScaleInscript(const QString& Value) {
  fScaleInscript = Value;
  Redraw();
}

void TScale::SetDateFormat(const TDTLabel& Value) {
  // Copies the settings into the owned label.
  fDateFormat->Assign(Value);
  Redraw();
}

void TScale::DateFormatChanged(TObject*) { Redraw(); }

void TScale::SetFont(const TFont& Value) {
  fFont = Value;
  Redraw();
}

void TScale::SetVisible(bool Value) {
  fVisible = Value;
  Redraw();
}

// ---- tick list ----

double TScale::TickValue(int Index) const {
  // 1-based: with 3 ticks recorded, Index 3 reads fTickValues[2] and Index 4 gives 0.
  return Index >= 1 && Index <= fNumTicks ? fTickValues[static_cast<size_t>(Index - 1)] : 0.0;
}

void TScale::RecordTick(double Value) {
  // Ticks past TickListCapacity are dropped, so NumTicks never exceeds it; fTickValues must
  // already be sized to capacity, which DrawTicks does.
  if (fNumTicks < TickListCapacity) fTickValues[static_cast<size_t>(fNumTicks++)] = Value;
}

// ---- painting control ----

void TScale::SetPaintSuspended(bool Value) {
  // Resuming repaints at once; suspending only sets the flag.
  if (!Change(fPaintSuspended, Value)) return;
  if (!Value) Redraw();
}

void TScale::ForcePaint() {
  // Suspension is lifted for this one Redraw and then put back as it was.
  const bool Suspended = fPaintSuspended;
  fPaintSuspended = false;
  Redraw();
  fPaintSuspended = Suspended;
}

void TScale::SetInChart(bool Value) {
  if (Change(fInChart, Value)) Redraw();
}

void TScale::SetTargetCanvas(TCanvas* Canvas, int Left, int Top) {
  // Only stores where to draw; the next Redraw draws into this canvas at Left, Top.
  fTargetCanvas = Canvas;
  fTargetLeft = Left;
  fTargetTop = Top;
}

void TScale::Redraw() {
  // Opaque and in-chart scales paint now, into the target canvas or else fBitmap; a stand-alone
  // transparent scale draws over its parent's picture, so it only asks for a paint event.
  if (!fTransparent || fInChart) {
    Paint();
    if (!fInChart && !fTargetCanvas) update();  // show the new own picture
  } else {
    update();  // painted over the parent's picture in the next paint cycle
  }
}

void TScale::paintEvent(QPaintEvent*) {
  if (fInChart) return;  // a chart's scale draws into the chart's picture only
  QPainter Painter(this);
  if (!fTransparent) {
    // A resize since the last paint leaves the bitmap the wrong size, so it is repainted before
    // the copy.
    if (fBitmap.Width() != Width() || fBitmap.Height() != Height()) Paint();
    Painter.drawImage(0, 0, fBitmap.Image());
    return;
  }
  // Transparent: draw on a see-through picture laid over what the parent has painted.
  QImage Overlay(size(), QImage::Format_ARGB32_Premultiplied);
  Overlay.fill(Qt::transparent);
  TCanvas OverlayCanvas(&Overlay);
  // The overlay is the target for this one Paint only; the stored target is put back so
  // TargetCanvas keeps its value.
  TCanvas* const SavedTarget = fTargetCanvas;
  fTargetCanvas = &OverlayCanvas;
  Paint();
  fTargetCanvas = SavedTarget;
  Painter.drawImage(0, 0, Overlay);
}

// ---- component protocol ----

void TScale::Assign(const TScale& Source) {
  // Self-assignment returns at once.
  if (&Source == this) return;
  fFrameStyle = Source.fFrameStyle;
  fColorBackGnd = Source.fColorBackGnd;
  fColorScale = Source.fColorScale;
  fFrameColorDark = Source.fFrameColorDark;
  fFrameColorShadow = Source.fFrameColorShadow;
  fFrameColorLight = Source.fFrameColorLight;
  fColorScheme = Source.fColorScheme;
  OnScaleTickDrawn = Source.OnScaleTickDrawn;
  fMap = Source.fMap;
  fRangeHigh = Source.fRangeHigh;
  fRangeLow = Source.fRangeLow;
  fShortTicks = Source.fShortTicks;
  // The tick list is copied too, so TickValue on the copy reports the source's last drawing until
  // the copy draws.
  fNumTicks = Source.fNumTicks;
  fMinTicks = Source.fMinTicks;
  fDecPlaces = Source.fDecPlaces;
  fShowBaseLine = Source.fShowBaseLine;
  fTransparent = Source.fTransparent;
  fLabelType = Source.fLabelType;
  // The change handler is taken out before the copy and put back after, so the label keeps calling
  // this scale's DateFormatChanged whatever Assign does to it.
  const std::function<void(TObject*)> Notify = std::move(fDateFormat->OnChange);
  fDateFormat->Assign(*Source.fDateFormat);  // by value, without a redraw of its own
  fDateFormat->OnChange = Notify;
  fMarginTop = Source.fMarginTop;
  fMarginBottom = Source.fMarginBottom;
  fMarginLeft = Source.fMarginLeft;
  fMarginRight = Source.fMarginRight;
  fCaptionPosX = Source.fCaptionPosX;
  fCaptionPosY = Source.fCaptionPosY;
  fUserTickText = Source.fUserTickText;
  fScaleInscript = Source.fScaleInscript;
  fTickValues = Source.fTickValues;
  fCaption = Source.fCaption;
  fCaptionAnchor = Source.fCaptionAnchor;
  fCaptionAlignment = Source.fCaptionAlignment;
  // Both scales then point at the same target canvas and position.
  fTargetCanvas = Source.fTargetCanvas;
  fTargetLeft = Source.fTargetLeft;
  fTargetTop = Source.fTargetTop;
  fScaleType = Source.fScaleType;
  fPaintSuspended = Source.fPaintSuspended;
  Redraw();
}

// Loading is over, so CalcTransform now builds the transform from the loaded range and margins;
// fInitializing is cleared after it, so later SetLogarithmic calls check the range.
void TScale::Loaded() {
  TComponentBase::Loaded();
  CalcTransform();
  fInitializing = false;
  Redraw();
}

void TScale::CreateWnd() { fPaintSuspended = false; }

void TScale::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Only a stand-alone scale lifts suspension when shown.
  if (!fInChart) CreateWnd();
}

void TScale::SetBounds(int Left, int Top, int Width, int Height) {
  // Negative sizes become 0; the extent then drops to zero or below and CalcTransform takes its
  // middle-of-control fallback.
  setGeometry(Left, Top, std::max(Width, 0), std::max(Height, 0));
  CalcTransform();
  Redraw();
}
