#pragma once
// A push button of the forms: Space, Return and Enter press it when it has the focus, in a dialog
// or not (Qt's buttons take Return only as a dialog's default), and the glyph stands beside the caption.

#include <QPushButton>

class QImage;

class TBitBtn : public QPushButton {
  Q_OBJECT

public:
  explicit TBitBtn(QWidget* Parent = nullptr);

  // The button shows Glyph at its own size beside its caption.
  void SetGlyph(const QImage& Glyph);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
};
