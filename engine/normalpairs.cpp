/*
 * Adds Count pairs from NextNormalPair, built on a TNormalMix of Rho, to Stat.
 */
#include "engine/normalpairs.h"

void GenerateNormalPairs(TCurveFit& Stat, double Rho, int Count, uint32_t& State) {
  const TNormalMix Mix(Rho);
  for (int i = 0; i < Count; ++i) {
    const auto [X, Y] = NextNormalPair(Mix, State);
    Stat.AddPair(X, Y);
  }
}
