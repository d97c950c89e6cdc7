#pragma once
// The class counts of a run as CSV, as --simulate prints them and the window saves them: a header
// line, then per class its number, bounds, count and density, numbers in their shortest exact form.

#include <ostream>
#include <string>

#include "engine/simulation.h"

// The shortest text that reads back as exactly Value.
std::string ShortestText(double Value);
void WriteCountsCsv(std::ostream& Out, const TClassCounts& Counts, int32_t Samples);
