/*
 * Scroll bar that handles arrow, page, Home and End keys itself, draws a dotted one-pixel frame
 * inside the thumb while it has the focus, and paints a disabled bar from the style with the thumb
 * left out. FocusFrameRect asks the style where the thumb lies and insets it. paintEvent draws the
 * frame over the style's own picture.
 */
#include "platform/scrollbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The frame sits this far inside the thumb, clear of its bevel.
constexpr int FocusInset = 2;

// One pixel on, one off, as the platform's focus rectangles are drawn.
void DrawDottedFrame(QPainter& Painter, const QRect& Frame) {
  QPen Pen(Qt::black, 0);
  Pen.setDashPattern({1.0, 1.0});
  Painter.setPen(Pen);
  Painter.setBrush(Qt::NoBrush);
  Painter.setRenderHint(QPainter::Antialiasing, false);
  // A stroked QRect covers one pixel more than its width and height, so shrinking by one keeps the
  // frame within Frame.
  Painter.drawRect(Frame.adjusted(0, 0, -1, -1));
}

}  // namespace

TScrollBar::TScrollBar(Qt::Orientation Orientation, QWidget* Parent) : QScrollBar(Orientation, Parent) {
  // Without keyboard focus neither the key handling nor the focus frame would ever come into play.
  setFocusPolicy(Qt::StrongFocus);
}

void TScrollBar::keyPressEvent(QKeyEvent* Event) {
  SliderAction Action;
  switch (Event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      Action = SliderSingleStepSub;
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      Action = SliderSingleStepAdd;
      break;
    case Qt::Key_PageUp:
      Action = SliderPageStepSub;
      break;
    case Qt::Key_PageDown:
      Action = SliderPageStepAdd;
      break;
    case Qt::Key_Home:
      Action = SliderToMinimum;
      break;
    case Qt::Key_End:
      Action = SliderToMaximum;
      break;
    default:
      QScrollBar::keyPressEvent(Event);
      return;
  }
  // Accepted, the key does not propagate to the parent widget.
  Event->accept();
  triggerAction(Action);
}

QRect TScrollBar::FocusFrameRect() const {
  // A disabled bar or one with an empty range gets an empty rectangle, which paintEvent's validity
  // check skips.
  if (!isEnabled() || minimum() == maximum()) return {};
  QStyleOptionSlider Option;
  initStyleOption(&Option);
  const QRect Thumb = style()->subControlRect(QStyle::CC_ScrollBar, &Option, QStyle::SC_ScrollBarSlider, this);
  return Thumb.adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset);
}

void TScrollBar::paintEvent(QPaintEvent* Event) {
  if (isEnabled()) {
    QScrollBar::paintEvent(Event);
    if (hasFocus()) {
      const QRect Frame = FocusFrameRect();
      QPainter Painter(this);
      if (Frame.isValid()) DrawDottedFrame(Painter, Frame);
    }
    return;
  }
  // A disabled bar has nothing to press or hover, so the style's picture without the thumb is all.
  QPainter Painter(this);
  QStyleOptionSlider Option;
  initStyleOption(&Option);
  // The slider is left out of the list, so no thumb is drawn.
  Option.subControls = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine | QStyle::SC_ScrollBarAddPage |
                       QStyle::SC_ScrollBarSubPage | QStyle::SC_ScrollBarFirst | QStyle::SC_ScrollBarLast |
                       QStyle::SC_ScrollBarGroove;
  // With no active subcontrol, nothing is drawn pressed or hovered.
  Option.activeSubControls = QStyle::SC_None;
  style()->drawComplexControl(QStyle::CC_ScrollBar, &Option, &Painter, this);
}
