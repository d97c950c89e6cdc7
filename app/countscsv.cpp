/*
 * Writes the class counts of a run as CSV, working out each class's bounds from its index and its
 * density from its count.
 */
#include "app/countscsv.h"

#include <charconv>

namespace {

// Class i covers (i-25)/25 to (i-24)/25, so class 0 starts at -1 and class 25 at 0.
double ClassLower(int Class) { return (Class - 25) / 25.0; }

}  // namespace

std::string ShortestText(double Value) {
  char Buffer[32];
  const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  return std::string(Buffer, Result.ptr);
}

void WriteCountsCsv(std::ostream& Out, const TClassCounts& Counts, int32_t Samples) {
  Out << "class,lower,upper,count,density\n";
  for (int i = 0; i < NumClasses; ++i)
    Out << i << ',' << ShortestText(ClassLower(i)) << ',' << ShortestText(ClassLower(i + 1)) << ',' << Counts[i]
        << ',' << ShortestText(25.0 * Counts[i] / Samples) << '\n';
}
