#include "platform/panel.h"

#include <QPainter>

namespace {

// One bevel ring just inside Rect: light on the top and left edges and dark on the bottom and right
// ones when raised, the other way round when lowered.
void DrawBevel(QPainter& Painter, const QRect& Rect, TPanelBevel Bevel) {
  const QColor Light = ToQColor(clBtnHighlight), Dark = ToQColor(clBtnShadow);
  const QColor TopLeft = Bevel == bvRaised ? Light : Dark;
  const QColor BottomRight = Bevel == bvRaised ? Dark : Light;
  Painter.setPen(TopLeft);
  Painter.drawLine(Rect.left(), Rect.top(), Rect.right() - 1, Rect.top());
  Painter.drawLine(Rect.left(), Rect.top(), Rect.left(), Rect.bottom() - 1);
  Painter.setPen(BottomRight);
  Painter.drawLine(Rect.left(), Rect.bottom(), Rect.right(), Rect.bottom());
  Painter.drawLine(Rect.right(), Rect.top(), Rect.right(), Rect.bottom());
}

}  // namespace

TPanel::TPanel(QWidget* Parent) : QWidget(Parent) {}

void TPanel::SetBevelOuter(TPanelBevel Value) {
  fBevelOuter = Value;
  update();
}

void TPanel::SetBevelInner(TPanelBevel Value) {
  fBevelInner = Value;
  update();
}

void TPanel::SetColor(TColor Value) {
  fColor = Value;
  update();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  QRect Rect = rect();
  Painter.fillRect(Rect, ToQColor(fColor));
  for (const TPanelBevel Bevel : {fBevelOuter, fBevelInner}) {
    if (Bevel == bvNone) continue;
    DrawBevel(Painter, Rect, Bevel);
    Rect.adjust(1, 1, -1, -1);
  }
}
