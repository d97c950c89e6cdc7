/*
 * Checks the running summary of sampled r values against figures computed directly from the
 * values, and checks that the same summary comes from any order of adding or from two merged
 * halves. Fixed seeds make every case repeatable. The second group checks that GenerateNormalPairs
 * takes exactly two generator draws per pair and that its pairs have zero means, unit spreads and
 * the requested correlation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "engine/rsummary.h"

namespace {

// Linear interpolation between the order statistics at (n - 1) P, on the exact values.
double ExactPercentile(std::vector<double> V, double P) {
  std::sort(V.begin(), V.end());
  // With n = 5 and P = 0.975, Position is 3.9, so the result is V[3] + 0.9 (V[4] - V[3]); at P = 1
  // Lower is n - 1 and the ternary falls back to V[Lower].
  const double Position = (V.size() - 1) * P;
  const size_t Lower = static_cast<size_t>(std::floor(Position));
  const double Fraction = Position - Lower;
  return Lower + 1 < V.size() ? V[Lower] + Fraction * (V[Lower + 1] - V[Lower]) : V[Lower];
}

std::vector<double> RandomRs(int Count, double Centre, double Spread, unsigned Seed) {
  std::mt19937_64 Random(Seed);
  std::normal_distribution<double> Normal(Centre, Spread);
  std::vector<double> Result;
  // Draws outside [-1, 1] are rejected rather than clamped, so the loop runs until exactly Count
  // values in range have been accepted.
  while (static_cast<int>(Result.size()) < Count)
    if (const double R = Normal(Random); R >= -1 && R <= 1) Result.push_back(R);
  return Result;
}

TEST(RSummary, FiguresAgainstTheExactValues) {
  for (const auto& [Count, Centre, Spread] : {std::tuple{100000, 0.7, 0.2}, std::tuple{5000, -0.1, 0.4},
                                             std::tuple{50, 0.99, 0.005}, std::tuple{2, 0.0, 0.5}}) {
    SCOPED_TRACE(Count);
    const std::vector<double> Rs = RandomRs(Count, Centre, Spread, 7);
    TRSummary S;
    for (double R : Rs) S.Add(R);
    const double Mean = std::accumulate(Rs.begin(), Rs.end(), 0.0) / Count;
    double Squares = 0;
    for (double R : Rs) Squares += (R - Mean) * (R - Mean);
    EXPECT_EQ(S.Count(), Count);
    EXPECT_NEAR(S.Mean(), Mean, 1e-12);
    // The sample standard deviation divides by n - 1.
    EXPECT_NEAR(S.StandardDeviation(), std::sqrt(Squares / (Count - 1)), 1e-10);
    // Percentiles may differ from exact interpolation by up to 0.00005, so the summary does not
    // have to keep every value.
    for (double P : {0.0, 0.025, 0.5, 0.975, 1.0}) EXPECT_NEAR(S.Percentile(P), ExactPercentile(Rs, P), 0.00005 + 1e-12) << P;
  }
}

TEST(RSummary, TheSameFiguresInAnyOrderAndSplit) {
  const std::vector<double> Rs = RandomRs(20001, 0.3, 0.3, 11);
  TRSummary Whole, Reversed, Left, Right;
  for (double R : Rs) Whole.Add(R);
  for (auto It = Rs.rbegin(); It != Rs.rend(); ++It) Reversed.Add(*It);
  // Indices 0, 3, 6, ... go to Right and the rest to Left, so the two halves are unequal and
  // interleaved.
  for (size_t i = 0; i < Rs.size(); ++i) (i % 3 ? Left : Right).Add(Rs[i]);
  Left.Merge(Right);
  // The comparison is exact and so are the Mean and deviation checks, so the summary's state must
  // not depend on the order or grouping of its inputs.
  EXPECT_TRUE(Whole == Reversed);
  EXPECT_TRUE(Whole == Left);
  EXPECT_EQ(Whole.Mean(), Left.Mean());
  EXPECT_EQ(Whole.StandardDeviation(), Left.StandardDeviation());
}

TEST(RSummary, EdgesAndUndefinedFigures) {
  TRSummary S;
  EXPECT_TRUE(std::isnan(S.Mean()));
  EXPECT_TRUE(std::isnan(S.Percentile(0.5)));
  S.Add(1);
  S.Add(std::nan(""));
  S.Add(1.5);
  // NaN and 1.5 are both dropped, leaving one sample.
  EXPECT_EQ(S.Count(), 1);
  EXPECT_EQ(S.Mean(), 1);
  EXPECT_TRUE(std::isnan(S.StandardDeviation()));  // one sample has no spread
  EXPECT_NEAR(S.Percentile(0.975), 1, 0.00005);
  EXPECT_EQ(S.FineCounts().back(), 1u);  // r = 1 in the last bin
  S.Add(-1);
  EXPECT_EQ(S.FineCounts().front(), 1u);
  // For {1, -1} the mean is 0 and the squared deviations sum to 2; divided by 2 - 1 this gives
  // sqrt(2).
  EXPECT_DOUBLE_EQ(S.StandardDeviation(), std::sqrt(2.0));
  EXPECT_TRUE(std::isnan(S.Percentile(1.5)));
  S.Clear();
  EXPECT_TRUE(S == TRSummary());
}

}  // namespace

#include "engine/normalpairs.h"
#include "engine/random.h"

namespace {

TEST(NormalPairs, TwoDrawsPerPairAndTheWantedCorrelation) {
  for (double Rho : {0.0, 0.7071067811865476, -0.95}) {
    SCOPED_TRACE(Rho);
    uint32_t Seed = 12345;
    TCurveFit Stat(nullptr);
    GenerateNormalPairs(Stat, Rho, 200000, Seed);
    uint32_t Expected = 12345;
    // 400000 steps of the recurrence for 200000 pairs.
    for (int i = 0; i < 400000; ++i) Expected = Expected * 134775813u + 1u;
    EXPECT_EQ(Seed, Expected);
    int32_t N;
    double MeanX, MeanY, SdX, SdY, MeanDiff, SdDiff, R;
    Stat.GetStatistics(N, MeanX, MeanY, SdX, SdY, MeanDiff, SdDiff, R);
    EXPECT_NEAR(MeanX, 0, 0.01);
    EXPECT_NEAR(MeanY, 0, 0.01);
    EXPECT_NEAR(SdX, 1, 0.01);
    EXPECT_NEAR(SdY, 1, 0.01);
    EXPECT_NEAR(R, Rho, 0.005);
  }
}

TEST(NormalPairs, FirstPairFromTheFirstTwoDraws) {
  uint32_t Seed = 0;  // u1 = 1 / 2^32 * 1, nearly 0: the logarithm of 1 - u1 is finite
  TCurveFit Stat(nullptr);
  GenerateNormalPairs(Stat, 0.5, 1, Seed);
  // Starting from 0, the states after one and two steps are 1 and 134775814, scaled by 2^-32.
  const double U1 = 1 * 0x1p-32, U2 = (134775813u * 1u + 1u) * 0x1p-32;
  const double S = std::sqrt(-2 * std::log(1 - U1));
  int32_t N;
  double MeanX, MeanY, SdX, SdY, MeanDiff, SdDiff, R;
  Stat.GetStatistics(N, MeanX, MeanY, SdX, SdY, MeanDiff, SdDiff, R);
  // With a single pair, each mean is the pair's own value.
  EXPECT_DOUBLE_EQ(MeanX, S * std::cos(2 * M_PI * U2));
  EXPECT_DOUBLE_EQ(MeanY, 0.5 * S * std::cos(2 * M_PI * U2) + std::sqrt(0.75) * S * std::sin(2 * M_PI * U2));
}

}  // namespace
