#include "numlib/correlationdensity.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ln of the Gauss series 2F1(1/2, 1/2; C; Z) for 0 <= Z <= 1/2, where each term is at most half the
// one before, so 60 terms reach the last bit.
double LogHypergeometricHalfHalf(double C, double Z) {
  double Term = 1, Sum = 1;
  for (int k = 0; k < 200 && Term > Sum * 1e-17; ++k) {
    Term *= (k + 0.5) * (k + 0.5) / ((C + k) * (k + 1)) * Z;
    Sum += Term;
  }
  return std::log(Sum);
}

// ln of K(M, X) = (1 - X^2)^(M - 1/2) * integral over w from 0 to infinity of (cosh w - X)^-M, for
// 0 < X < 1. The integrals follow from the first two by a three-term recurrence whose terms are all
// positive for positive X, so it loses nothing where the series would need thousands of terms.
double LogScaledCoshIntegral(int M, double X) {
  const double OneMinusSquare = (1 - X) * (1 + X);
  double Previous = std::numbers::pi - std::acos(X);  // M = 1
  if (M == 1) return std::log(Previous);
  double Current = std::sqrt(OneMinusSquare) + X * Previous;  // M = 2
  double LogScale = 0;
  for (int m = 2; m < M; ++m) {
    const double Next = ((2 * m - 1) * X * Current + (m - 1) * OneMinusSquare * Previous) / m;
    Previous = Current;
    Current = Next;
    if (Current > 1e250) {  // keep the pair in range; the scale is added back as a logarithm
      Previous /= 1e250;
      Current /= 1e250;
      LogScale += 250 * std::numbers::ln10;
    }
  }
  return std::log(Current) + LogScale;
}

}  // namespace

double CoupledCorrelation(double C) {
  // As the formula is written (not hypot, which differs in the last bit for some couplings), so that
  // other programs that follow it draw the same normal pairs.
  const double Rest = 1 - std::fabs(C);
  const double Norm = std::sqrt(C * C + Rest * Rest);
  return Norm == 0 ? NaN : C / Norm;
}

double CorrelationDensity(int N, double Rho, double R) {
  if (N < 3 || !(std::fabs(Rho) < 1) || std::isnan(R)) return NaN;
  if (std::fabs(R) > 1) return 0;
  double LogRSide = 0;  // four pairs: (1 - r^2)^0 is 1 at the ends too
  if (std::fabs(R) == 1 && N != 4) return N == 3 ? std::numeric_limits<double>::infinity() : 0;
  if (N != 4) LogRSide = (N - 4) / 2.0 * std::log1p(-R * R);
  const double X = Rho * R;
  const double LogRhoSide = (N - 1) / 2.0 * std::log1p(-Rho * Rho);
  double LogDensity;
  if (X <= 0) {
    // (n - 2) G(n - 1) / (sqrt(2 pi) G(n - 1/2)) (1 - X)^-(n - 3/2) 2F1(1/2, 1/2; n - 1/2; (1 + X) / 2)
    LogDensity = std::log(N - 2.0) + std::lgamma(N - 1.0) - std::lgamma(N - 0.5) -
                 0.5 * std::log(2 * std::numbers::pi) - (N - 1.5) * std::log1p(-X) +
                 LogHypergeometricHalfHalf(N - 0.5, (1 + X) / 2);
  } else {
    // (n - 2) / pi * integral of (cosh w - X)^-(n - 1), with the integral's scale taken out
    LogDensity = std::log(N - 2.0) - std::log(std::numbers::pi) + LogScaledCoshIntegral(N - 1, X) -
                 (N - 1.5) * std::log((1 - X) * (1 + X));
  }
  return std::exp(LogDensity + LogRSide + LogRhoSide);
}
