#pragma once
// The headless modes of zorbat: a reproducible run that prints the class counts as CSV (and can save
// its histogram chart as a picture), the correlation estimate of a coupling, and help. Teachers use
// them for numbers and scripts.

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitCannotWrite = 1;
inline constexpr int ExitUsage = 2;

// Args without the program name. Writes results to Out, one line per error to Err, and returns the
// exit status: 0; 2 for a missing, malformed or out-of-range argument (with nothing on Out); 1 when
// the picture of --png cannot be written (the CSV is on Out by then). --png makes a GUI application
// on the offscreen platform when none exists.
int RunCommandLine(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
