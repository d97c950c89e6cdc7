#pragma once
// Pairs from a bivariate normal population with correlation Rho, from the program's generator: the
// population of textbook theory, beside the program's own one.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "engine/random.h"
#include "numlib/curvefit.h"

// What a pair needs of the correlation: Rho and sqrt(1 - Rho^2), the latter taken once per run.
struct TNormalMix {
  double Rho, Rest;
  explicit TNormalMix(double Correlation) : Rho(Correlation), Rest(std::sqrt(1 - Correlation * Correlation)) {}
};

// One pair from exactly two draws from State, u1 then u2: Box-Muller in double precision,
// z1 = s cos(2 pi u2), z2 = s sin(2 pi u2) with s = sqrt(-2 ln(1 - u1)) (the generator can return 0,
// never 1), and the pair x = z1, y = Rho z1 + sqrt(1 - Rho^2) z2. Inline, and the only place that
// says so, so that the accumulator's path and the counted path get the same bits.
inline std::pair<double, double> NextNormalPair(const TNormalMix& Mix, uint32_t& State) {
  State = NextState(State);
  const double U1 = StateValue(State);
  State = NextState(State);
  const double U2 = StateValue(State);
  const double S = std::sqrt(-2 * std::log(1 - U1));
  const double Angle = 2 * std::numbers::pi * U2;
  const double Z1 = S * std::cos(Angle), Z2 = S * std::sin(Angle);
  return {Z1, Mix.Rho * Z1 + Mix.Rest * Z2};
}

// Adds Count pairs of NextNormalPair to Stat.
void GenerateNormalPairs(TCurveFit& Stat, double Rho, int Count, uint32_t& State);
