#pragma once
// A scroll bar of the forms. Its keys move it as on the forms' platform (Left, Up and Page Up toward
// the minimum; Right, Down and Page Down toward the maximum; Home and End to the ends), it shows a
// dotted focus frame on its thumb while it has the focus, and a disabled bar shows grey arrows and no
// thumb. The frame does not blink: a picture of the window is the same at every moment.

#include <QScrollBar>

class TScrollBar : public QScrollBar {
  Q_OBJECT

public:
  explicit TScrollBar(Qt::Orientation Orientation, QWidget* Parent = nullptr);

  // Where the focus frame is drawn, in the bar's coordinates; empty without a thumb.
  QRect FocusFrameRect() const;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
};
