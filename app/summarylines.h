#pragma once
// The summary of a run's r values as the comment lines that --simulate --summary writes after its
// CSV: one figure per line, "# name: value", in English, so that scripts can read them and a CSV
// reader that skips comments sees the table alone.

#include <iosfwd>

#include "engine/rsummary.h"
#include "engine/simulation.h"

// Samples, mean and standard deviation of r (3 decimals; "none for one sample" where there is no
// spread), its 2.5 % and 97.5 % points (3 decimals), the population and its correlation Rho (4
// decimals).
void WriteSummaryLines(std::ostream& Out, const TRSummary& Summary, TPopulation Population, double Rho);
