/*
 * Property setters, copying and mouse handling for TNumLab. Most setters store through Change and
 * call Paint only when it returns true; Paint composes the off-screen picture and schedules a
 * repaint, or only marks it stale while loading or hidden. Settings that shape the number text
 * live in fFormat as UTF-8 strings for NumLabText. Mouse events record the part under the pointer
 * and whether a left press may become a click, then call the optional callbacks.
 */
#include "widgets/numlab.h"

#include <QAccessible>
#include <QMouseEvent>
#include <algorithm>

#include "widgets/numlabaccessible.h"

namespace {
// QString::toStdString yields UTF-8; the getters turn it back with fromStdString.
std::string Utf8(const QString& S) { return S.toStdString(); }
}  // namespace

TNumLab::TNumLab(QWidget* Owner) : QWidget(Owner) {
  // A function-local static runs its initializer once, so only the first label constructed
  // installs the accessibility factory.
  static const bool AccessibleInstalled = [] {
    QAccessible::installFactory(NumLabAccessibleFactory);
    return true;
  }();
  (void)AccessibleInstalled;
  resize(InitialWidth, InitialHeight);
  // Moves over the control set MouseArea without a button held.
  setMouseTracking(true);
}

TNumLab::~TNumLab() = default;

void TNumLab::SetAlignment(TAlignment Value) {
  if (Change(fAlignment, Value)) Paint();
}
void TNumLab::SetColorLabBakG(TColor Value) {
  if (Change(fColorLabBakG, Value)) Paint();
}
void TNumLab::SetColorLabText(TColor Value) {
  if (Change(fColorLabText, Value)) Paint();
}
void TNumLab::SetColorOutBakG(TColor Value) {
  if (Change(fColorOutBakG, Value)) Paint();
}
void TNumLab::SetColorOutText(TColor Value) {
  if (Change(fColorOutText, Value)) Paint();
}

void TNumLab::SetColorScheme(TColorScheme Value) {
  if (!Change(fColorScheme, Value)) return;
  // Only csSystem follows the system's button colours; every other scheme uses fixed grey and
  // white, and the black frame colour stays as it is.
  fColorFrameShadow = Value == csSystem ? clBtnShadow : RGB(128, 128, 128);
  fColorFrameLight = Value == csSystem ? clBtnHighlight : clWhite;
  Paint();
}

void TNumLab::SetComma(bool Value) {
  if (Change(fFormat.Comma, Value)) Paint();
}
void TNumLab::SetDisplayType(TDisplay Value) {
  if (Change(fFormat.DisplayType, Value)) Paint();
}
void TNumLab::SetDTFormat(const QString& Value) {
  if (Change(fFormat.DTFormat, Utf8(Value))) Paint();
}
void TNumLab::SetEmpty(bool Value) {
  if (Change(fEmpty, Value)) Paint();
}

// There is no Change test because the disabled look (grey number, embossed side texts) depends on
// Enabled(), so each call repaints.
void TNumLab::SetEnabled(bool Value) {
  QWidget::setEnabled(Value);
  Paint();
}

void TNumLab::SetForcePlusSign(bool Value) {
  if (Change(fFormat.ForcePlusSign, Value)) Paint();
}
void TNumLab::SetFrameStyle(TFrameStyle Value) {
  if (Change(fFrameStyle, Value)) Paint();
}
void TNumLab::SetLabelWidth(int Value) {
  if (Change(fLabelWidth, Value)) Paint();
}

void TNumLab::SetLeftSpace(int Value) {
  if (Value < 0) return;
  // The cap uses the width at this call, so width 160 and value 200 give 160; a later SetBounds
  // that narrows the control leaves fLeftSpace as it is.
  if (Change(fLeftSpace, std::min(Value, Width()))) Paint();
}

void TNumLab::SetLeftText(const QString& Value) {
  if (!Change(fLeftText, Value)) return;
  Paint();
  // A label without its own accessible name is named by its LeftText, so a screen reader must hear
  // that the name changed.
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent Event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&Event);
  }
}
void TNumLab::SetLeftTextAlignment(TAlignment Value) {
  if (Change(fLeftTextAlignment, Value)) Paint();
}
void TNumLab::SetOverflowIndicator(const QString& Value) {
  if (Change(fFormat.OverflowIndicator, Utf8(Value))) Paint();
}

void TNumLab::SetPrecision(int Value) {
  if (Value < 0) return;
  if (Change(fFormat.Precision, std::min(Value, MaxNumLabPrecision))) Paint();
}

void TNumLab::SetRightText(const QString& Value) {
  if (Change(fRightText, Value)) Paint();
}
void TNumLab::SetRightTextAlignment(TAlignment Value) {
  if (Change(fRightTextAlignment, Value)) Paint();
}
void TNumLab::SetStateText(const QString& Value) {
  if (Change(fFormat.StateText, Utf8(Value))) Paint();
}

void TNumLab::SetTransparent(bool Value) {
  if (!Change(fTransparent, Value)) return;
  if (Value) {
    // paintEvent composes a stale picture before drawing it, and by then the parent has painted
    // the pixels this label is AND-ed over.
    fStale = true;
    update();  // the parent paints first, then this label over it
  }
  else
    Paint();
}

void TNumLab::SetValue(double Value) {
  // "!=" and not "==": a NaN compares unequal to everything, so setting it always repaints.
  if (!(Value != fValue)) return;
  fValue = Value;
  Paint();
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent Event(this, fValue);
    QAccessible::updateAccessibility(&Event);
  }
}

void TNumLab::SetFont(const TFont& Value) {
  if (Change(fFont, Value)) Paint();
}

void TNumLab::SetVisible(bool Value) {
  if (!Change(fVisible, Value)) return;
  // A label without a parent would become a window of its own if shown; it stays an off-screen picture.
  if (!Value)
    hide();
  else if (parentWidget())
    show();
  // When hiding, Paint only marks the picture stale; when showing, it composes anew.
  Paint();
}

void TNumLab::SetBounds(int Left, int Top, int Width, int Height) {
  setGeometry(Left, Top, std::max(Width, 0), std::max(Height, 0));
  Paint();
}

void TNumLab::Assign(const TNumLab& Source) {
  // Copies the listed settings and the value, then composes once. The frame colours are copied
  // directly, so the scheme need not select them again.
  if (&Source == this) return;
  fLeftSpace = Source.fLeftSpace;
  fEmpty = Source.fEmpty;
  fLabelWidth = Source.fLabelWidth;
  fFormat.Precision = Source.fFormat.Precision;
  fLeftText = Source.fLeftText;
  fRightText = Source.fRightText;
  fFrameStyle = Source.fFrameStyle;
  fAlignment = Source.fAlignment;
  fRightTextAlignment = Source.fRightTextAlignment;
  fLeftTextAlignment = Source.fLeftTextAlignment;
  fFormat.OverflowIndicator = Source.fFormat.OverflowIndicator;
  fValue = Source.fValue;
  fFormat.StateText = Source.fFormat.StateText;
  fTransparent = Source.fTransparent;
  fColorLabBakG = Source.fColorLabBakG;
  fColorLabText = Source.fColorLabText;
  fColorOutBakG = Source.fColorOutBakG;
  fColorOutText = Source.fColorOutText;
  fColorFrameBlack = Source.fColorFrameBlack;
  fColorFrameShadow = Source.fColorFrameShadow;
  fColorFrameLight = Source.fColorFrameLight;
  fColorScheme = Source.fColorScheme;
  fFormat.DisplayType = Source.fFormat.DisplayType;
  Paint();
}

void TNumLab::Loaded() {
  // Setters called while Loading() held only marked the picture stale; this Paint follows the base
  // class's Loaded.
  TComponentBase::Loaded();
  Paint();
}

void TNumLab::mouseMoveEvent(QMouseEvent* Event) {
  const int X = Event->position().toPoint().x();
  // X up to fLeftSpace is area 0, up to fLeftSpace + fLabelWidth area 1, beyond that 2; with 35
  // and 80, X 35 gives 0, 36 gives 1 and 116 gives 2.
  fMouseArea = 0;
  if (X > fLeftSpace) fMouseArea = 1;
  if (X > fLeftSpace + fLabelWidth) fMouseArea = 2;
  if (OnMouseMove) OnMouseMove(this, Event->modifiers(), X, Event->position().toPoint().y());
}

void TNumLab::mousePressEvent(QMouseEvent* Event) {
  // A press with any other button clears the flag, so a right press between a left press and its
  // release cancels the click.
  fPressed = Event->button() == Qt::LeftButton;
  const QPoint P = Event->position().toPoint();
  if (OnMouseDown) OnMouseDown(this, Event->button(), Event->modifiers(), P.x(), P.y());
}

void TNumLab::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint P = Event->position().toPoint();
  // A click needs the left button pressed on the label and released inside it; OnClick runs before
  // OnMouseUp.
  const bool Click = fPressed && Event->button() == Qt::LeftButton && rect().contains(P);
  fPressed = false;
  if (Click && OnClick) OnClick(this);
  if (OnMouseUp) OnMouseUp(this, Event->button(), Event->modifiers(), P.x(), P.y());
}

void TNumLab::mouseDoubleClickEvent(QMouseEvent* Event) {
  // This leaves fPressed false, so the release that ends a double click raises no OnClick.
  if (Event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}
