#pragma once
// Where a window stands when it opens: whole on the screen's available area, title bar included.
// At a screen scale of 2 or 3 a window laid out for a plain screen can be larger than the area a
// small or scaled screen offers; it then opens as large as the area allows rather than off the edge.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The client rectangle of a window of ClientSize whose frame adds Frame around it, centred in
// Available and kept within it: a client larger than the area (frame included) shrinks to fit, and
// the frame's top-left corner never lies above or left of the area's. An empty area leaves the size
// as it is and puts the frame at the area's corner.
QRect FitOnScreen(QSize ClientSize, const QMargins& Frame, const QRect& Available);

// Outer moved as little as it takes to lie within Available; when it is larger, its top-left corner
// is the area's.
QRect KeepInside(QRect Outer, const QRect& Available);

// The client size FitOnScreen gives a window of ClientSize with Form's frame on Form's screen: as
// large as that screen's available area holds. ClientSize itself when Form has no screen.
QSize FittedClientSize(const QWidget& Form, QSize ClientSize);

// Where a second window of OtherSize goes beside a main window whose frame is Main, Gap apart, on
// Available: to the right when there is room, else to the left when there is room; with room on
// neither side but for both side by side, the main window moves so that the pair is centred; else on
// the side with more room (the caller keeps it inside the area). Main is the main window's new frame.
struct TBeside {
  QRect Main, Other;
};
TBeside PlaceBeside(const QRect& Main, QSize OtherSize, const QRect& Available, int Gap);

// Places Form by FitOnScreen on the available area of its screen, lowering its minimum size when the
// area is smaller (a fixed-size dialog included), so that the whole window can be seen and moved.
void PlaceOnScreen(QWidget& Form);
