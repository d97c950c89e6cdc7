#pragma once
// The pixel geometry of the chart's composite items, apart from their painting.

#include <QPoint>
#include <array>

// The two back corners of an arrow head at Tip whose sides are Size pixels long, 20 degrees off a
// shaft that comes from From; the corner on the + 20 degree side first.
std::array<QPoint, 2> ArrowHeadCorners(QPoint From, QPoint Tip, int Size);

// Where the faces of a 3-D bar go: Depth pixels away at Angle degrees (0 to the right, 90 straight
// up), each rounded to the nearest pixel.
QPoint BarDisplacement(int Depth, int Angle);

// The top and side face of a 3-D bar with the front box Left..Right, Top..Bottom (pixels, all edges
// inside) displaced by Shift; the side face is on the left when the bar recedes to the left.
struct TBarFaces {
  std::array<QPoint, 4> Top, Side;
};
TBarFaces BarFaces(int Left, int Top, int Right, int Bottom, QPoint Shift);
