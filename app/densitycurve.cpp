/*
 * Samples the density of r on an even grid over -1..1. It gathers consecutive points at or below
 * Top into pieces, and closes or opens each piece exactly where the density crosses Top, found by
 * bisection.
 */
#include "app/densitycurve.h"

#include <cmath>

#include "numlib/correlationdensity.h"

namespace {

// Where the density crosses Top between Below (under it) and Above (over it, possibly infinite).
double Crossing(int N, double Rho, double Top, double Below, double Above) {
  // Sixty halvings shrink the bracket by a factor of 2^60.
  for (int i = 0; i < 60; ++i) {
    const double Middle = (Below + Above) / 2;
    (CorrelationDensity(N, Rho, Middle) > Top ? Above : Below) = Middle;
  }
  return (Below + Above) / 2;
}

}  // namespace

std::vector<TCurvePiece> DensityCurvePieces(int N, double Rho, double Top, int Steps) {
  std::vector<TCurvePiece> Pieces;
  // A NaN at r = 0 is how an undefined density (N < 3 or |Rho| >= 1) shows itself.
  if (std::isnan(CorrelationDensity(N, Rho, 0)) || !(Top > 0) || Steps < 1) return Pieces;
  TCurvePiece Piece;
  double LastR = -1, LastY = CorrelationDensity(N, Rho, -1);
  if (LastY <= Top) Piece.emplace_back(LastR, LastY);
  for (int i = 1; i <= Steps; ++i) {
    // The last point is set to exactly 1, so that rounding in -1 + 2i/Steps cannot leave it short
    // of 1.
    const double R = i == Steps ? 1 : -1 + 2.0 * i / Steps;
    const double Y = CorrelationDensity(N, Rho, R);
    const bool Inside = Y <= Top, WasInside = LastY <= Top;
    if (Inside && !WasInside) Piece.emplace_back(Crossing(N, Rho, Top, R, LastR), Top);
    if (!Inside && WasInside) {
      Piece.emplace_back(Crossing(N, Rho, Top, LastR, R), Top);
      // A piece of a single point, such as a crossing alone, is dropped.
      if (Piece.size() > 1) Pieces.push_back(std::move(Piece));
      Piece.clear();
    }
    if (Inside) Piece.emplace_back(R, Y);
    LastR = R;
    LastY = Y;
  }
  if (Piece.size() > 1) Pieces.push_back(std::move(Piece));
  return Pieces;
}
