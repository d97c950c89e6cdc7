#pragma once
// What the r values of a run add up to beside the 51 classes: how many, their mean and standard
// deviation, and percentiles from a histogram of 20,000 bins (0.0001 wide). The sums are kept in
// integers, so that a summary does not depend on the order in which values were added or on how a
// run was split between threads.

#include <cstdint>
#include <vector>

// A 128-bit integer: the compilers the program is built with have one.
__extension__ using TWideSum = __int128;

class TRSummary {
public:
  static constexpr int FineBins = 20000;

  TRSummary();
  void Clear();
  // R is in -1..1 (NaN and values outside are not counted).
  void Add(double R);
  // Adds what Other holds: the same as having added its values here.
  void Merge(const TRSummary& Other);

  int64_t Count() const { return fCount; }
  // NaN without values.
  double Mean() const;
  // The sample standard deviation (divisor Count - 1); NaN below two values.
  double StandardDeviation() const;
  // The P-quantile (0 <= P <= 1) by linear interpolation between the order statistics at
  // (Count - 1) * P, each taken as the middle of its fine bin, so within half a bin (0.00005) of the
  // exact one; NaN without values.
  double Percentile(double P) const;
  const std::vector<uint32_t>& FineCounts() const { return fFine; }

  bool operator==(const TRSummary&) const = default;

private:
  int FineBinOf(double R) const;
  // The middle of the bin that holds the value of rank Rank (0-based) in ascending order.
  double ValueOfRank(int64_t Rank) const;

  int64_t fCount = 0;
  // Sums of r and r^2 in units of 2^-60: exact to a 2^-61 rounding per value, in any order.
  TWideSum fSum = 0, fSumOfSquares = 0;
  std::vector<uint32_t> fFine;
};
