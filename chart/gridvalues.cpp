// The values a chart grid is drawn at, by the step rules of the grid.
#include "chart/gridvalues.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Ln10 = 2.302585092994046;
constexpr double LogSnap = 1e-14;

double PlainLog10(double Value) { return std::log(Value) / Ln10; }

// The mantissa 1..10 of Value, rounded to the nearest integer (halves to even), and its decade.
struct TMantissa {
  double Digit;
  double Decade;
};

TMantissa MantissaOf(double Value) {
  const double L = GridLog10(Value);
  const double E = std::floor(L);
  return {std::nearbyint(std::pow(10.0, L - E)), std::pow(10.0, E)};
}

// The 1-2-5 sequence: the least of 2, 5 and 10 that the mantissa does not pass.
double OneTwoFive(double Digit) { return Digit <= 2 ? 2 : Digit <= 5 ? 5 : 10; }

}  // namespace

double GridLog10(double Value) {
  const double L = PlainLog10(Value);
  const double Nearest = std::nearbyint(L);
  return std::fabs(L - Nearest) < LogSnap ? Nearest : L;
}

std::vector<double> GridValues(double Low, double High, bool Logarithmic, double Step, std::span<const double> Ticks) {
  if (Low > High) std::swap(Low, High);
  std::vector<double> Values;
  auto Walk = [&](double First, auto Next) {
    for (double V = First; V < High && static_cast<int>(Values.size()) < MaxGridLines; V = Next(V))
      Values.push_back(V);
  };

  if (Step == 0) {
    size_t k = 0;
    // After the last tick comes the upper end, which ends the walk.
    Walk(Ticks.empty() ? Low : Ticks[0], [&](double) { return ++k < Ticks.size() ? Ticks[k] : High; });
  } else if (!Logarithmic || Step > 0 || (Step != -1 && Step != -2 && Step != -3)) {
    // A negative step on a linear axis starts at the multiple of |Step| at or below Low.
    const double Increment = std::fabs(Step);
    Walk(std::ceil(Low / Step) * Step, [Increment](double V) { return V + Increment; });
  } else if (!(Low > 0)) {
    // A logarithmic axis has no decades below zero.
  } else if (Step == -1) {
    // Not snapped: a low end at 0.001 computes to just above -3, and the first decade is 0.01.
    Walk(std::pow(10.0, std::ceil(PlainLog10(Low))), [](double V) { return V * 10; });
  } else if (Step == -2) {
    const TMantissa M = MantissaOf(Low);
    Walk(OneTwoFive(M.Digit) * M.Decade, [](double V) {
      const TMantissa Current = MantissaOf(V);
      return (Current.Digit < 2 ? 2 : Current.Digit < 5 ? 5 : 10) * Current.Decade;
    });
  } else {
    const TMantissa M = MantissaOf(Low);
    Walk(M.Digit * M.Decade, [](double V) {
      const TMantissa Current = MantissaOf(V);
      return (Current.Digit + 1) * Current.Decade;
    });
  }
  return Values;
}
