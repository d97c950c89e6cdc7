#pragma once
// The line a long command-line run keeps on a terminal's standard error: samples done, samples per
// second and the time left, rewritten in place, and erased when the run ends, so that what stays on
// the terminal is the run's output alone. Shown only once a run has taken longer than a second.

#include <cstdint>
#include <iosfwd>
#include <string>

// "1234567 of 100000000 samples, 12.3 M samples/s, 8 s left".
std::string ProgressText(int64_t Done, int64_t Total, double ElapsedSeconds);

class TProgressLine {
public:
  static constexpr double DelaySeconds = 1;

  TProgressLine(std::ostream& Err, int64_t Total) : fErr(Err), fTotal(Total) {}
  // The state of the run ElapsedSeconds after its start.
  void Show(int64_t Done, double ElapsedSeconds);
  // Takes the line away again, if one was shown.
  void Erase();

private:
  std::ostream& fErr;
  const int64_t fTotal;
  bool fShown = false;
};
