#pragma once
// The chart benchmarks' crowded picture: many rectangles with random corners on layer 1.

#include <random>

#include "chart/rchart.h"

inline constexpr int ManyRectangles = 100'000;

// ManyRectangles yellow rectangles with corners drawn from a fixed seed inside layer 1's range
// -1..1 x 0..1, added with one paint at the end.
inline void AddRandomRectangles(TRChart& Chart) {
  std::mt19937 Random(1);
  std::uniform_real_distribution<double> X(-1, 1), Y(0, 1);
  Chart.SetDeferPainting(true);
  Chart.SetLayerRange(1, -1, 0, 1, 1);
  Chart.SetFillColor(clYellow);
  for (int i = 0; i < ManyRectangles; ++i) {
    const double X1 = X(Random), Y1 = Y(Random), X2 = X(Random), Y2 = Y(Random);
    Chart.AddRectangle(X1, Y1, X2, Y2);
  }
  Chart.SetDeferPainting(false);
}
