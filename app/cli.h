#pragma once
// The headless modes of zorbat: a reproducible run that prints the class counts as CSV, the
// correlation estimate of a coupling, and help. Teachers use them for numbers and scripts.

#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitUsage = 2;

// Args without the program name. Writes results to Out, one line per error to Err, and returns the
// exit status: 0, or 2 for a missing, malformed or out-of-range argument (with nothing on Out).
int RunCommandLine(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
