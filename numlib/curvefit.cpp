/*
 * Keeps each pair in a two-column store of 1000-row blocks, which AddPair fills, grows through
 * GrowStore or refuses through RaiseStoreFull. GetStatistics and CorrCoeff work only from the
 * running sums. Both get r from CorrelationOfSums, so their results agree bit for bit.
 */
#include "numlib/curvefit.h"

#include <algorithm>
#include <cmath>

#include "numlib/constants.h"

TCurveFit::TCurveFit(TComponent* Owner) : TComponent(Owner), fData(std::make_unique<TMatrix>(nullptr)) {
  fData->Resize(2, RowStep);
  Reset();
}

void TCurveFit::Reset() {
  fSumX = fSumY = fSumXX = fSumYY = fSumXY = fSumD = fSumDD = 0;
  fNumData = 0;
  fData->Fill(0);
}

void TCurveFit::RaiseStoreFull() const {
  // The row numbers of the store end here; one more pair would have no row to go to.
  throw MatrixMemoryError(*fData);
}

void TCurveFit::GrowStore() {
  // The sum is taken in 64 bits so a store near the limit cannot overflow: 2,147,483,000 rows plus
  // 1000 clamps to 2,147,483,647.
  fData->Resize(2, static_cast<int32_t>(std::min<int64_t>(int64_t{fData->NrOfRows()} + RowStep, INT32_MAX)));
}

void TCurveFit::GetStatistics(int32_t& NumData, double& MeanX, double& MeanY, double& StdDevX,
                              double& StdDevY, double& MeanDiff, double& StdDevDiff,
                              double& CorrCoeff) const {
  MeanX = MeanY = StdDevX = StdDevY = MeanDiff = StdDevDiff = CorrCoeff = 0;
  NumData = fNumData;
  const int32_t n = fNumData;
  if (n <= 0) return;
  const Extended N = n;
  MeanX = static_cast<double>(fSumX / N);
  MeanY = static_cast<double>(fSumY / N);
  MeanDiff = static_cast<double>(fSumD / N);
  if (n < 3) return;

  const Extended N1 = n - 1;
  // |...| keeps rounding noise from making a radicand negative.
  auto StdDev = [&](double SumSq, double Sum) {
    // This is the sum of squares minus the squared sum over n, divided by n - 1. For x = 1, 2, 3:
    // (14 - 36/3) / 2 = 1, so StdDev is 1.
    return static_cast<double>(std::sqrt(std::fabs((SumSq - Extended{Sum} * Sum / N) / N1)));
  };
  StdDevX = StdDev(fSumXX, fSumX);
  StdDevY = StdDev(fSumYY, fSumY);
  StdDevDiff = StdDev(fSumDD, fSumD);

  CorrCoeff = this->CorrCoeff();
}

double CorrelationOfSums(int32_t N, double SumX, double SumY, double SumXX, double SumYY, double SumXY) {
  if (N < 3 || SumXX <= 0 || SumYY <= 0) return 0;
  const Extended n = N;
  const double Sxx = static_cast<double>(SumXX - Extended{SumX} * SumX / n);
  const double Syy = static_cast<double>(SumYY - Extended{SumY} * SumY / n);
  // Equal values give a centred sum of exactly 0 (x = 2, 2, 2: 12 - 36/3), and r is then 0 rather
  // than a division by zero.
  if (Sxx == 0 || Syy == 0) return 0;
  const Extended Numerator = SumXY - Extended{SumX} * SumY / n;
  return static_cast<double>(Numerator / std::sqrt(std::fabs(Extended{Sxx} * Syy)));
}

double TCurveFit::CorrCoeff() const { return CorrelationOfSums(fNumData, fSumX, fSumY, fSumXX, fSumYY, fSumXY); }
