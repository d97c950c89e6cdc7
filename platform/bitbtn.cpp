#include "platform/bitbtn.h"

#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

TBitBtn::TBitBtn(QWidget* Parent) : QPushButton(Parent) {}

void TBitBtn::SetGlyph(const QImage& Glyph) {
  setIcon(QIcon(QPixmap::fromImage(Glyph)));
  setIconSize(Glyph.size());
}

void TBitBtn::keyPressEvent(QKeyEvent* Event) {
  const int Key = Event->key();
  if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && (Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !Event->isAutoRepeat()) {
    // A key held down presses once, as Space does; the click runs its handler before this returns.
    Event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(Event);
}
