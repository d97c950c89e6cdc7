/*
 * Tests a fitter that takes X,Y pairs through AddPair and reports them through GetStatistics: the
 * count, both means and standard deviations, the mean and spread of X minus Y, and the correlation
 * coefficient. The pairs are also kept in a two-column store reached through Data(). The tests
 * cover small samples, the precision of the running sums, how the store grows and is cleared by
 * Reset, and how many change events the store fires.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numlib/curvefit.h"

namespace {

struct TStats {
  int32_t NumData;
  double MeanX, MeanY, StdDevX, StdDevY, MeanDiff, StdDevDiff, CorrCoeff;
};

// Builds a fresh fit with no owner from the given pairs and gathers all eight outputs of
// GetStatistics into one struct, so each sample below needs a single call.
TStats StatsOf(std::initializer_list<std::pair<double, double>> Pairs) {
  TCurveFit Fit(nullptr);
  for (auto [X, Y] : Pairs) Fit.AddPair(X, Y);
  TStats S;
  Fit.GetStatistics(S.NumData, S.MeanX, S.MeanY, S.StdDevX, S.StdDevY, S.MeanDiff, S.StdDevDiff, S.CorrCoeff);
  return S;
}

TEST(CurveFit, StatisticsOfSmallSamples) {
  // Worked: the differences are -1, -2, -3, so their mean is -2 and their deviation is 1, since
  // the squared deviations sum to 2 and are divided by n-1 = 2; X and Y give 1 and 2 the same way.
  const TStats Line = StatsOf({{1, 2}, {2, 4}, {3, 6}});
  EXPECT_EQ(Line.NumData, 3);
  EXPECT_DOUBLE_EQ(Line.MeanX, 2);
  EXPECT_DOUBLE_EQ(Line.MeanY, 4);
  EXPECT_DOUBLE_EQ(Line.StdDevX, 1);
  EXPECT_DOUBLE_EQ(Line.StdDevY, 2);
  EXPECT_DOUBLE_EQ(Line.MeanDiff, -2);
  EXPECT_DOUBLE_EQ(Line.StdDevDiff, 1);
  EXPECT_DOUBLE_EQ(Line.CorrCoeff, 1);

  const TStats Two = StatsOf({{1, 1}, {2, 2}});  // fewer than three: means only
  EXPECT_EQ(Two.NumData, 2);
  EXPECT_EQ(Two.MeanX, 1.5);
  EXPECT_EQ(Two.MeanY, 1.5);
  // The five remaining outputs are checked together through their sum.
  EXPECT_EQ(Two.StdDevX + Two.StdDevY + Two.MeanDiff + Two.StdDevDiff + Two.CorrCoeff, 0);

  // With every X equal, the correlation is reported as 0 while the Y deviation is still computed:
  // 1 for 1, 2, 3.
  const TStats ConstantX = StatsOf({{5, 1}, {5, 2}, {5, 3}});
  EXPECT_EQ(ConstantX.CorrCoeff, 0);
  EXPECT_EQ(ConstantX.StdDevX, 0);
  EXPECT_DOUBLE_EQ(ConstantX.StdDevY, 1);

  const TStats ZeroX = StatsOf({{0, 1}, {0, 2}, {0, 3}});  // SumXX is 0
  EXPECT_EQ(ZeroX.CorrCoeff, 0);

  // An empty fit reports zero data and a zero mean, not NaN.
  const TStats Empty = StatsOf({});
  EXPECT_EQ(Empty.NumData, 0);
  EXPECT_EQ(Empty.MeanX, 0);

  // A falling but not quite straight sample must give a correlation strictly between -1 and -0.98.
  const TStats Falling = StatsOf({{1, 3}, {2, 2}, {3, 1}, {4, 0.5}});
  EXPECT_LT(Falling.CorrCoeff, -0.98);
  EXPECT_GT(Falling.CorrCoeff, -1);
}

TEST(CurveFit, SumsAreUpdatedInExtendedPrecision) {
  // The sum of differences is (SumD + X) - Y, rounded once: with 1 + 2^53 kept exact in between,
  // the sum after the second pair is 2 and the mean 1. In doubles 1 + 2^53 rounds to 2^53, the sum
  // would be 1 and the mean 0.5.
  const double Big = 9007199254740992.0;  // 2^53
  const TStats S = StatsOf({{1, 0}, {Big, Big - 1}});
  EXPECT_EQ(S.MeanDiff, 1);
}

// The store starts with 2 columns of 1000 rows, and Elem takes the column first, then the 1-based
// row. The 1001st pair grows it to 2000 rows, and Reset keeps that size.
TEST(CurveFit, StoreGrowsInThousandsAndResetKeepsItsSize) {
  TCurveFit Fit(nullptr);
  EXPECT_EQ(Fit.Data().NrOfColumns(), 2);
  EXPECT_EQ(Fit.Data().NrOfRows(), 1000);
  for (int i = 1; i <= 1000; ++i) Fit.AddPair(i, -i);
  EXPECT_EQ(Fit.Data().NrOfRows(), 1000);
  Fit.AddPair(1001, -1001);
  EXPECT_EQ(Fit.Data().NrOfRows(), 2000);
  EXPECT_EQ(Fit.Data().Elem(1, 1001), 1001);
  EXPECT_EQ(Fit.Data().Elem(2, 500), -500);
  Fit.Reset();
  EXPECT_EQ(Fit.NumData(), 0);
  EXPECT_EQ(Fit.Data().NrOfRows(), 2000);
  for (int R = 1; R <= 2000; ++R) ASSERT_EQ(Fit.Data().Elem(1, R) + Fit.Data().Elem(2, R), 0) << R;
  Fit.AddPair(7, 8);
  EXPECT_EQ(Fit.Data().Elem(2, 1), 8);
  // Row 2 held 2 and -2 before Reset, so reading 0 there shows that Reset cleared the rows it
  // kept, while the new pair went to row 1.
  EXPECT_EQ(Fit.Data().Elem(1, 2), 0);
}

// Each AddPair stores two values and so fires two events; Reset fires one more.
TEST(CurveFit, ChangeEventsOfTheStoreFireOncePerStoredValue) {
  TCurveFit Fit(nullptr);
  int Changes = 0;
  Fit.Data().OnChange = [&](TObject*) { ++Changes; };
  Fit.AddPair(1, 2);
  EXPECT_EQ(Changes, 2);
  Fit.Reset();
  EXPECT_EQ(Changes, 3);
}

}  // namespace
