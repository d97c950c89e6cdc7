#pragma once
// Where a chart grid crosses one axis: the list of values, without pixels, so that the rules can be
// checked on their own. Plain C++: no canvas and no Qt.

#include <span>
#include <vector>

// A tiny step must not stall a paint: each family of grid lines (and all grid points together) ends
// after this many.
inline constexpr int MaxGridLines = 1000;

// log10 as ln(v) / ln(10), snapped to the nearest integer within 1e-14 of it, so that an exact power of
// ten is not taken for 9.999... of the decade below.
double GridLog10(double Value);

// The grid values on the range Low..High (either order) for Step: > 0 multiples of Step; < 0 on a
// linear axis multiples of |Step|; on a logarithmic axis -1 decades, -2 the 1-2-5 sequence, -3 every
// integer mantissa; 0 the Ticks (the scale's tick list of this paint) up to the upper end. The list
// stops before the first value that reaches the upper end and holds at most MaxGridLines values.
std::vector<double> GridValues(double Low, double High, bool Logarithmic, double Step, std::span<const double> Ticks);
