#pragma once
// Collects (x, y) pairs one at a time and yields their count, means, standard deviations and
// Pearson's r from running sums. Each sum is a double, updated in extended precision and rounded
// back once per update, so the results are the same on every machine with an 80-bit extended type.

#include <cstdint>
#include <memory>

#include "numlib/constants.h"
#include "numlib/matrix.h"
#include "platform/component.h"

// Pearson's r of N pairs from their running sums, as TCurveFit computes it: 0 for fewer than 3 pairs,
// for a sum of squares that is not positive, and for a centred sum of squares that is exactly 0.
// Paths that keep only these five sums get the same r bit for bit.
double CorrelationOfSums(int32_t N, double SumX, double SumY, double SumXX, double SumYY, double SumXY);

class TCurveFit : public TComponent {
public:
  explicit TCurveFit(TComponent* Owner);

  // All sums and the count 0, every cell of Data 0; Data keeps its size.
  void Reset();
  // Updates the sums, then stores the pair as row NumData of Data, which grows by 1000 rows when
  // full. A failure to grow raises EOxlanMatrixError after the sums and the count were updated;
  // a store that already holds 2,147,483,647 pairs raises it before anything changes.
  void AddPair(double X, double Y) {
    // Inline: the sampling loop calls it for every pair.
    if (fNumData == INT32_MAX) RaiseStoreFull();
    const Extended x = X, y = Y;
    fSumX = static_cast<double>(fSumX + x);
    fSumY = static_cast<double>(fSumY + y);
    fSumXX = static_cast<double>(fSumXX + x * x);
    fSumYY = static_cast<double>(fSumYY + y * y);
    fSumD = static_cast<double>((fSumD + x) - y);
    const Extended Diff = x - y;
    fSumDD = static_cast<double>(fSumDD + Diff * Diff);
    fSumXY = static_cast<double>(fSumXY + x * y);
    ++fNumData;
    if (fData->NrOfRows() < fNumData) GrowStore();
    fData->SetElem(1, fNumData, X);
    fData->SetElem(2, fNumData, Y);
  }
  // Zero pairs: all 0. One or two: the means only. The standard deviations use n - 1.
  void GetStatistics(int32_t& NumData, double& MeanX, double& MeanY, double& StdDevX, double& StdDevY,
                     double& MeanDiff, double& StdDevDiff, double& CorrCoeff) const;

  // The CorrCoeff that GetStatistics yields, without the other results' divisions and roots: the
  // sampling loop needs only r.
  double CorrCoeff() const;
  int32_t NumData() const { return fNumData; }
  // Column 1 holds x, column 2 holds y; row k the k-th pair.
  TMatrix& Data() { return *fData; }
  const TMatrix& Data() const { return *fData; }

private:
  static constexpr int32_t RowStep = 1000;
  [[noreturn]] void RaiseStoreFull() const;
  void GrowStore();

  std::unique_ptr<TMatrix> fData;
  int32_t fNumData = 0;
  double fSumX = 0, fSumY = 0, fSumXX = 0, fSumYY = 0, fSumXY = 0, fSumD = 0, fSumDD = 0;
};
