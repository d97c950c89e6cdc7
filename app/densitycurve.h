#pragma once
// The normal-theory density of r as polyline pieces for the histogram chart: sampled evenly over
// -1..1 and cut where it rises above the chart's top, so that no point lies beyond what is shown.
// Plain C++: the chart draws the pieces.

#include <utility>
#include <vector>

using TCurvePiece = std::vector<std::pair<double, double>>;

// Pieces of the density of r for N pairs with correlation Rho, from Steps + 1 points over -1..1, each
// point at or below Top (> 0). A piece that meets Top ends (or starts) at the crossing, found on the
// density itself. Nothing when the density is not defined (N < 3, |Rho| >= 1).
std::vector<TCurvePiece> DensityCurvePieces(int N, double Rho, double Top, int Steps = 600);
