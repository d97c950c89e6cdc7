#include "engine/rsummary.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Unit = 0x1p60;  // the sums' fixed point
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double ToDouble(TWideSum V) { return static_cast<double>(V) / Unit; }

}  // namespace

TRSummary::TRSummary() : fFine(FineBins, 0) {}

void TRSummary::Clear() {
  fCount = 0;
  fSum = fSumOfSquares = 0;
  std::fill(fFine.begin(), fFine.end(), 0);
}

int TRSummary::FineBinOf(double R) const {
  // r = 1 joins the last bin, as the value of the 51st class does in the histogram.
  return std::min(static_cast<int>((R + 1) * (FineBins / 2)), FineBins - 1);
}

void TRSummary::Add(double R) {
  if (!(R >= -1 && R <= 1)) return;
  ++fCount;
  fSum += static_cast<TWideSum>(std::llrint(R * Unit));
  fSumOfSquares += static_cast<TWideSum>(std::llrint(R * R * Unit));
  ++fFine[static_cast<size_t>(FineBinOf(R))];
}

void TRSummary::Merge(const TRSummary& Other) {
  fCount += Other.fCount;
  fSum += Other.fSum;
  fSumOfSquares += Other.fSumOfSquares;
  for (size_t i = 0; i < fFine.size(); ++i) fFine[i] += Other.fFine[i];
}

double TRSummary::Mean() const { return fCount == 0 ? NaN : ToDouble(fSum) / static_cast<double>(fCount); }

double TRSummary::StandardDeviation() const {
  if (fCount < 2) return NaN;
  // n·Σr² - (Σr)² in the sums' own units squared: exact in 256 bits would be needed, but in long
  // double the difference keeps 64 bits of what are at most 2 x 91-bit products.
  const long double N = static_cast<long double>(fCount);
  const long double Sum = static_cast<long double>(fSum) / Unit;
  const long double Squares = static_cast<long double>(fSumOfSquares) / Unit;
  const long double Variance = (Squares - Sum * Sum / N) / (N - 1);
  return Variance > 0 ? static_cast<double>(std::sqrt(Variance)) : 0;
}

double TRSummary::ValueOfRank(int64_t Rank) const {
  int64_t Seen = 0;
  for (int b = 0; b < FineBins; ++b) {
    Seen += fFine[static_cast<size_t>(b)];
    if (Seen > Rank) return -1 + (b + 0.5) * (2.0 / FineBins);
  }
  return 1;
}

double TRSummary::Percentile(double P) const {
  if (fCount == 0 || !(P >= 0 && P <= 1)) return NaN;
  const double Position = static_cast<double>(fCount - 1) * P;
  const auto Lower = static_cast<int64_t>(std::floor(Position));
  const double Fraction = Position - static_cast<double>(Lower);
  const double Low = ValueOfRank(Lower);
  return Fraction == 0 ? Low : Low + Fraction * (ValueOfRank(std::min(Lower + 1, fCount - 1)) - Low);
}
