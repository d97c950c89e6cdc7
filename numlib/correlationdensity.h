#pragma once
// What statistics says about the sample correlation r: the correlation of the program's own
// population, and the density of r for pairs from a bivariate normal population.

// The correlation of x and y when x and u are independent and equally distributed and
// y = (1 - |C|) u + C x, as the program makes its pairs: C / sqrt(C^2 + (1 - |C|)^2), for C in -1..1.
double CoupledCorrelation(double C);

// The density at R of the correlation of N pairs from a bivariate normal population with correlation
// Rho (N >= 3, |Rho| < 1); 0 outside -1..1 and NaN where it is not defined (N < 3, |Rho| >= 1 or an
// argument that is not a number). At R = +-1 it is its limit there: infinite for N = 3 (it grows
// without bound towards the ends), finite for N = 4, 0 from N = 5.
double CorrelationDensity(int N, double Rho, double R);
