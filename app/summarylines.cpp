/*
 * Writes the run's r summary as "# name: value" lines: the sample count first, then, only when
 * there is at least one sample, the mean, spread and 2.5 % and 97.5 % points, and last the
 * population and its rho.
 */
#include "app/summarylines.h"

#include <cmath>
#include <ostream>

#include "numlib/mathfuncs.h"

void WriteSummaryLines(std::ostream& Out, const TRSummary& Summary, TPopulation Population, double Rho) {
  Out << "# samples: " << Summary.Count() << '\n';
  if (Summary.Count() > 0) {
    // A NaN spread, as a single sample gives, is written as words rather than as "nan".
    const double Spread = Summary.StandardDeviation();
    Out << "# mean of r: " << StrFixed(Summary.Mean(), 3) << '\n'
        << "# standard deviation of r: " << (std::isnan(Spread) ? "none for one sample" : StrFixed(Spread, 3)) << '\n'
        << "# 2.5 % point of r: " << StrFixed(Summary.Percentile(0.025), 3) << '\n'
        << "# 97.5 % point of r: " << StrFixed(Summary.Percentile(0.975), 3) << '\n';
  }
  Out << "# population: "
      << (Population == TPopulation::Normal ? "normal (bivariate normal pairs)" : "classic (the program's own pairs)")
      << '\n'
      << "# correlation of the population (rho): " << StrFixed(Rho, 4) << '\n';
}
