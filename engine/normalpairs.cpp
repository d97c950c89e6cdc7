#include "engine/normalpairs.h"

#include <cmath>
#include <numbers>

#include "engine/random.h"

void GenerateNormalPairs(TCurveFit& Stat, double Rho, int Count, uint32_t& State) {
  const double Rest = std::sqrt(1 - Rho * Rho);
  for (int i = 0; i < Count; ++i) {
    State = NextState(State);
    const double U1 = StateValue(State);
    State = NextState(State);
    const double U2 = StateValue(State);
    const double S = std::sqrt(-2 * std::log(1 - U1));
    const double Angle = 2 * std::numbers::pi * U2;
    const double Z1 = S * std::cos(Angle), Z2 = S * std::sin(Angle);
    Stat.AddPair(Z1, Rho * Z1 + Rest * Z2);
  }
}
