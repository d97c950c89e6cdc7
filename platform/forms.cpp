#include "platform/forms.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

void ApplyFormLook(QWidget& Form, TColor Face, const TFont& Font) {
  QPalette Colors = Form.palette();
  Colors.setColor(QPalette::Window, ToQColor(Face));
  Colors.setColor(QPalette::Button, ToQColor(Face));
  Colors.setColor(QPalette::WindowText, ToQColor(Font.Color));
  Colors.setColor(QPalette::ButtonText, ToQColor(Font.Color));
  Form.setPalette(Colors);
  Form.setAutoFillBackground(true);
  Form.setFont(Font.ToQFont());
}

void CentreOnScreen(QWidget& Form) {
  const QScreen* Screen = Form.screen();
  if (!Screen) return;
  QRect Frame = Form.frameGeometry();
  Frame.moveCenter(Screen->availableGeometry().center());
  Form.move(Frame.topLeft());
}

void SetGlyph(QPushButton& Button, const QImage& Glyph) {
  Button.setIcon(QIcon(QPixmap::fromImage(Glyph)));
  Button.setIconSize(Glyph.size());
}
