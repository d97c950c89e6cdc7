#pragma once
// Pairs from a bivariate normal population with correlation Rho, from the program's generator: the
// population of textbook theory, beside the program's own one.

#include <cstdint>

#include "numlib/curvefit.h"

// Adds Count pairs to Stat with exactly two draws each from the generator state State, u1 then u2: Box-Muller in double precision,
// z1 = s cos(2 pi u2), z2 = s sin(2 pi u2) with s = sqrt(-2 ln(1 - u1)) (the generator can return 0,
// never 1), and the pair x = z1, y = Rho z1 + sqrt(1 - Rho^2) z2.
void GenerateNormalPairs(TCurveFit& Stat, double Rho, int Count, uint32_t& State);
