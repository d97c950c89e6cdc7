#pragma once
// The sampling arithmetic written out in one plain loop, with no components: the same generator,
// the same extended-precision sums rounded to doubles, the same r and class, the pairs in a plain
// array. Tests hold the engine against it; the benchmark measures the engine beside it.

#include <cmath>
#include <cstdint>

class TPlainSampler {
public:
  explicit TPlainSampler(uint32_t State) : fState(State) {}

  // r of one sample of N pairs (N <= MaxPairs) for the coupling scroll bar position.
  double SampleR(int Position, int N) {
    using X = long double;
    double SumX = 0, SumY = 0, SumXX = 0, SumYY = 0, SumXY = 0, SumD = 0, SumDD = 0;
    for (int i = 0; i < N; ++i) {
      const double x = Uniform();
      Uniform();
      const double c = static_cast<double>(X(Position) / 100);
      const X k = 1 - std::fabs(X(c));
      const double y = static_cast<double>(X(Uniform()) * k + X(c) * x);
      fPairs[i][0] = x;
      fPairs[i][1] = y;
      SumX = static_cast<double>(X(SumX) + x);
      SumY = static_cast<double>(X(SumY) + y);
      SumXX = static_cast<double>(X(SumXX) + X(x) * x);
      SumYY = static_cast<double>(X(SumYY) + X(y) * y);
      SumD = static_cast<double>((X(SumD) + x) - y);
      SumDD = static_cast<double>(X(SumDD) + (X(x) - y) * (X(x) - y));
      SumXY = static_cast<double>(X(SumXY) + X(x) * y);
    }
    if (SumXX <= 0 || SumYY <= 0) return 0;
    const double Sxx = static_cast<double>(SumXX - X(SumX) * SumX / N);
    const double Syy = static_cast<double>(SumYY - X(SumY) * SumY / N);
    if (Sxx == 0 || Syy == 0) return 0;
    return static_cast<double>((SumXY - X(SumX) * SumY / N) / std::sqrt(std::fabs(X(Sxx) * Syy)));
  }

  static int ClassOf(double R) {
    const long double T = std::trunc(static_cast<long double>(R) * 25 + 25);
    return T < 0 ? 0 : T > 50 ? 50 : static_cast<int>(T);
  }

  // One pair of the program's own population, as SampleR draws it.
  void ClassicPair(int Position, double& X, double& Y) {
    using L = long double;
    X = Uniform();
    Uniform();
    const double c = static_cast<double>(L(Position) / 100);
    Y = static_cast<double>(L(Uniform()) * (1 - std::fabs(L(c))) + L(c) * X);
  }

  // One pair of the bivariate normal population with correlation Rho: Box-Muller written out.
  void NormalPair(double Rho, double& X, double& Y) {
    const double U1 = Uniform();
    const double U2 = Uniform();
    const double S = std::sqrt(-2.0 * std::log(1.0 - U1));
    const double Z1 = S * std::cos(2.0 * M_PI * U2);
    const double Z2 = S * std::sin(2.0 * M_PI * U2);
    X = Z1;
    Y = Rho * Z1 + std::sqrt(1.0 - Rho * Rho) * Z2;
  }

  // The correlation of the program's pairs for a coupling position, as the formula is written.
  static double RhoOf(int Position) {
    const double c = static_cast<double>(static_cast<long double>(Position) / 100);
    return c / std::sqrt(c * c + (1 - std::fabs(c)) * (1 - std::fabs(c)));
  }

  uint32_t State() const { return fState; }
  static constexpr int MaxPairs = 1000;

private:
  double Uniform() {
    fState = fState * 134775813u + 1u;
    return fState / 4294967296.0;
  }

  uint32_t fState;
  double fPairs[MaxPairs][2];
};
