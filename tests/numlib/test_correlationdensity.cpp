#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "numlib/correlationdensity.h"

namespace {

// The integral of the density over -1..1, with r = sin t so that the ends, where the density of three
// pairs grows without bound, are smooth; by the midpoint rule, which does not need the ends.
double Area(int N, double Rho) {
  constexpr int Steps = 20000;
  const double H = std::numbers::pi / Steps;
  double Sum = 0;
  for (int i = 0; i < Steps; ++i) {
    const double T = -std::numbers::pi / 2 + (i + 0.5) * H;
    Sum += CorrelationDensity(N, Rho, std::sin(T)) * std::cos(T);
  }
  return Sum * H;
}

TEST(CorrelationDensity, KnownValues) {
  // From the hypergeometric form at 40 digits (they agree with the integral form there).
  struct Case {
    int N;
    double Rho, R, Density;
  };
  const Case Cases[] = {
      {3, 0.5, 0.3, 0.32288206827388663251},     {10, 0.71, 0.9, 1.8614563862325826579},
      {10, -0.3, 0.2, 0.38542437683457310247},   {50, 0.9, 0.95, 1.5504420779603735115},
      {100, 0.99, 0.999, 6.1649809154372766303e-21}, {5, 0.0, 0.5, 0.55132889542179204951},
      {3, 0.9, -0.99, 0.15630267960648831175},   {100, -0.5, 0.4, 9.4817969978379317476e-18},
      {20, 0.6, 0.6, 2.6145843516889400331},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.N << " " << K.Rho << " " << K.R);
    // Far in a tail the logarithms of large factors cancel: a relative 1e-11 there.
    EXPECT_NEAR(CorrelationDensity(K.N, K.Rho, K.R), K.Density, K.Density * (K.Density < 1e-10 ? 1e-11 : 1e-13));
  }
}

TEST(CorrelationDensity, AreaIsOneAndUncorrelatedCaseIsTheBetaForm) {
  for (int N : {3, 4, 5, 10, 30, 100})
    for (double Rho : {-0.95, -0.5, 0.0, 0.3, 0.71, 0.99}) {
      SCOPED_TRACE(testing::Message() << N << " " << Rho);
      EXPECT_NEAR(Area(N, Rho), 1, 1e-6);  // the peak at 0.99 limits the quadrature
    }
  for (int N : {3, 4, 7, 100})
    for (double R : {-0.9, 0.0, 0.5}) {
      const double Beta = std::exp(std::lgamma(0.5) + std::lgamma((N - 2) / 2.0) - std::lgamma((N - 1) / 2.0));
      EXPECT_NEAR(CorrelationDensity(N, 0, R), std::pow(1 - R * R, (N - 4) / 2.0) / Beta, 1e-13);
    }
}

TEST(CorrelationDensity, BothFormsMeetWhereRhoTimesRChangesSign) {
  for (int N : {3, 10, 100})
    for (double Rho : {-0.8, 0.4}) {
      // The density's own slope is below 100 per unit of r here.
      const double Below = CorrelationDensity(N, Rho, -1e-13), Above = CorrelationDensity(N, Rho, 1e-13);
      EXPECT_NEAR(Below, Above, Above * 1e-10) << N << " " << Rho;
    }
}

TEST(CorrelationDensity, WhereItIsNotDefined) {
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(CorrelationDensity(2, 0.5, 0.1)));
  EXPECT_TRUE(std::isnan(CorrelationDensity(10, 1, 0.1)));
  EXPECT_TRUE(std::isnan(CorrelationDensity(10, -1, 0.1)));
  EXPECT_TRUE(std::isnan(CorrelationDensity(10, NaN, 0.1)));
  EXPECT_TRUE(std::isnan(CorrelationDensity(10, 0.5, NaN)));
  EXPECT_EQ(CorrelationDensity(10, 0.5, 1), 0);
  EXPECT_EQ(CorrelationDensity(10, 0.5, -1.5), 0);
  EXPECT_EQ(CorrelationDensity(3, 0.5, 1), std::numeric_limits<double>::infinity());
  for (double End : {-1.0, 1.0})  // four pairs: the limit at the ends
    EXPECT_NEAR(CorrelationDensity(4, 0.6, End), CorrelationDensity(4, 0.6, End * (1 - 1e-12)), 1e-9) << End;
  // Three pairs: large but finite next to the ends.
  for (double R : {-0.999999999, 0.999999999}) {
    const double D = CorrelationDensity(3, 0.9, R);
    EXPECT_TRUE(std::isfinite(D) && D > 1) << R;
  }
  // A hundred pairs far in the tail: tiny, not NaN.
  EXPECT_GE(CorrelationDensity(100, 0.999, -0.999), 0);
}

TEST(CoupledCorrelation, OfTheProgramsPairs) {
  EXPECT_DOUBLE_EQ(CoupledCorrelation(0.5), 1 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(CoupledCorrelation(-0.5), -1 / std::sqrt(2.0));
  EXPECT_EQ(CoupledCorrelation(0), 0);
  EXPECT_EQ(CoupledCorrelation(1), 1);
  EXPECT_EQ(CoupledCorrelation(-1), -1);
  EXPECT_NEAR(CoupledCorrelation(0.3), 0.3 / std::sqrt(0.09 + 0.49), 1e-15);
}

}  // namespace
