#include <gtest/gtest.h>

#include <cmath>

#include "app/densitycurve.h"
#include "numlib/correlationdensity.h"

namespace {

TEST(DensityCurve, PiecesStayUnderTheTopAndFollowTheDensity) {
  struct Case {
    int N;
    double Rho, Top;
    size_t Pieces;
  };
  // Three pairs rise without bound at both ends; at 0.9 the peak of 50 pairs passes a low top.
  const Case Cases[] = {{10, 0.5, 10, 1}, {3, 0.3, 2, 1}, {3, 0.0, 0.5, 1}, {50, 0.9, 3, 2}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.N);
    const auto Pieces = DensityCurvePieces(K.N, K.Rho, K.Top);
    ASSERT_EQ(Pieces.size(), K.Pieces);
    for (const TCurvePiece& Piece : Pieces)
      for (const auto& [R, Y] : Piece) {
        EXPECT_LE(Y, K.Top);
        EXPECT_TRUE(R >= -1 && R <= 1);
        if (Y < K.Top) EXPECT_DOUBLE_EQ(Y, CorrelationDensity(K.N, K.Rho, R));
        else EXPECT_NEAR(CorrelationDensity(K.N, K.Rho, R), K.Top, 1e-9);  // a crossing, on the curve
      }
  }
  // The curve of three pairs ends where it meets the top, not at the last point below it.
  const auto Pieces = DensityCurvePieces(3, 0.0, 2);
  EXPECT_EQ(Pieces.front().front().second, 2);
  EXPECT_EQ(Pieces.back().back().second, 2);
}

TEST(DensityCurve, NothingWithoutADensity) {
  EXPECT_TRUE(DensityCurvePieces(10, 1, 5).empty());
  EXPECT_TRUE(DensityCurvePieces(2, 0.5, 5).empty());
  EXPECT_TRUE(DensityCurvePieces(10, 0.5, 0).empty());
  EXPECT_TRUE(DensityCurvePieces(10, std::nan(""), 5).empty());
}

}  // namespace
