/*
 * Computes the pixel corners of arrow heads and 3-D bar faces from points already in pixels,
 * passing every computed coordinate through LimitedPixel or a clamp to plus or minus
 * ChartPixelLimit. ArrowHeadCorners turns the shaft into an angle and swings two sides about it;
 * BarDisplacement gives the offset that BarFaces adds to the front box.
 */
#include "chart/itemgeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/chartitem.h"

namespace {

constexpr double HeadAngle = 0.3490658503988659154;  // 20 degrees

QPoint Limited(int X, int Y) {
  return {std::clamp(X, -ChartPixelLimit, ChartPixelLimit), std::clamp(Y, -ChartPixelLimit, ChartPixelLimit)};
}

}  // namespace

std::array<QPoint, 2> ArrowHeadCorners(QPoint From, QPoint Tip, int Size) {
  const double DX = Tip.x() - From.x(), DY = Tip.y() - From.y();
  double A;
  // A is chosen so that (-sin A, cos A) points from Tip back toward From: a shaft to the right (DX
  // > 0, DY = 0) gives A = pi/2 and an unrotated corner at (Tip.x - Size, Tip.y).
  if (DX > 0)
    A = std::atan(DY / DX) + std::numbers::pi / 2;
  else if (DX < 0)
    A = std::atan(DY / DX) + 3 * std::numbers::pi / 2;
  else
    A = DY > 0 ? std::numbers::pi : 2 * std::numbers::pi;
  auto Corner = [&](double Angle) {
    return QPoint(LimitedPixel(Tip.x() - Size * std::sin(Angle)), LimitedPixel(Tip.y() + Size * std::cos(Angle)));
  };
  return {Corner(A + HeadAngle), Corner(A - HeadAngle)};
}

QPoint BarDisplacement(int Depth, int Angle) {
  const double Radians = Angle * (std::numbers::pi / 180);
  return {LimitedPixel(std::cos(Radians) * Depth), LimitedPixel(-std::sin(Radians) * Depth)};
}

TBarFaces BarFaces(int Left, int Top, int Right, int Bottom, QPoint Shift) {
  const int DX = Shift.x(), DY = Shift.y();
  TBarFaces Faces;
  Faces.Top = {QPoint(Left, Top), Limited(Left + DX, Top + DY), Limited(Right + DX, Top + DY), QPoint(Right, Top)};
  const int Edge = DX < 0 ? Left : Right;
  Faces.Side = {QPoint(Edge, Top), Limited(Edge + DX, Top + DY), Limited(Edge + DX, Bottom + DY), QPoint(Edge, Bottom)};
  return Faces;
}
