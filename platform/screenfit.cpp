/*
 * Works out window placement on a screen. FitOnScreen shrinks the client size so that client plus
 * frame fits the available area, centres it, and keeps it inside with KeepInside. PlaceBeside puts
 * a second window beside a main one, moving the main one only when neither side has room.
 * FittedClientSize and PlaceOnScreen apply the fit to a real widget, using the frame margins that
 * FrameOf measures.
 */
#include "platform/screenfit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect FitOnScreen(QSize ClientSize, const QMargins& Frame, const QRect& Available) {
  const int FrameWidth = Frame.left() + Frame.right(), FrameHeight = Frame.top() + Frame.bottom();
  // A zero or negative size counts as one pixel. The limit applies only where the area is larger
  // than the frame, e.g. 1000 wide with a 10-pixel frame caps a 1200 client at 990; otherwise
  // KeepInside pins the corner.
  int Width = std::max(ClientSize.width(), 1), Height = std::max(ClientSize.height(), 1);
  if (Available.width() > FrameWidth) Width = std::min(Width, Available.width() - FrameWidth);
  if (Available.height() > FrameHeight) Height = std::min(Height, Available.height() - FrameHeight);
  QRect Outer(0, 0, Width + FrameWidth, Height + FrameHeight);
  Outer.moveCenter(Available.center());
  // Kept inside: centring an odd size can leave a pixel over.
  return KeepInside(Outer, Available).marginsRemoved(Frame);
}

QRect KeepInside(QRect Outer, const QRect& Available) {
  // An area too small for the window must still show its title bar: the top-left corner wins.
  Outer.moveLeft(std::max(std::min(Outer.left(), Available.right() + 1 - Outer.width()), Available.left()));
  Outer.moveTop(std::max(std::min(Outer.top(), Available.bottom() + 1 - Outer.height()), Available.top()));
  return Outer;
}

TBeside PlaceBeside(const QRect& Main, QSize OtherSize, const QRect& Available, int Gap) {
  TBeside Placed{Main, QRect(QPoint(), OtherSize)};
  const int Needed = OtherSize.width() + Gap;
  const auto RoomRight = [&] { return Available.right() - Placed.Main.right(); };
  const auto RoomLeft = [&] { return Placed.Main.left() - Available.left(); };
  // Neither side has room, but the pair fits side by side, so it is centred: with Available
  // 0..999, main 600, other 300 and gap 10, main moves to 45 and the other starts at 655.
  if (RoomRight() < Needed && RoomLeft() < Needed && Main.width() + Needed <= Available.width())
    Placed.Main.moveLeft(Available.left() + (Available.width() - Main.width() - Needed) / 2);
  // The right side when the other window fits there; when neither side fits, the roomier side,
  // right on a tie.
  const bool Right = RoomRight() >= Needed || (RoomLeft() < Needed && RoomRight() >= RoomLeft());
  Placed.Other.moveTopLeft(Right ? QPoint(Placed.Main.right() + 1 + Gap, Placed.Main.top())
                                 : QPoint(Placed.Main.left() - Needed, Placed.Main.top()));
  return Placed;
}

namespace {

QMargins FrameOf(const QWidget& Form) {
  const QRect Client = Form.geometry(), Outer = Form.frameGeometry();
  // Before the window manager has framed the window both are the same and the frame counts as none.
  return QMargins(std::max(Client.left() - Outer.left(), 0), std::max(Client.top() - Outer.top(), 0),
                  std::max(Outer.right() - Client.right(), 0), std::max(Outer.bottom() - Client.bottom(), 0));
}

}  // namespace

QSize FittedClientSize(const QWidget& Form, QSize ClientSize) {
  const QScreen* Screen = Form.screen();
  if (!Screen) return ClientSize;
  return FitOnScreen(ClientSize, FrameOf(Form), Screen->availableGeometry()).size();
}

void PlaceOnScreen(QWidget& Form) {
  const QScreen* Screen = Form.screen();
  if (!Screen) return;
  const QMargins Frame = FrameOf(Form);
  const QRect Placed = FitOnScreen(Form.size(), Frame, Screen->availableGeometry());
  const QSize Minimum = Form.minimumSize();
  // A minimum larger than the fitted size would keep resize() from shrinking the window.
  if (Minimum.width() > Placed.width() || Minimum.height() > Placed.height())
    Form.setMinimumSize(std::min(Minimum.width(), Placed.width()), std::min(Minimum.height(), Placed.height()));
  if (Placed.size() != Form.size()) Form.resize(Placed.size());
  // move() places the frame's corner, so the fitted client position is shifted back by the frame
  // margins.
  Form.move(Placed.topLeft() - QPoint(Frame.left(), Frame.top()));
}
