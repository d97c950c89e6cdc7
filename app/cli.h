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
inline constexpr int ExitInterrupted = 130;  // as a shell reports a program ended by Ctrl-C

// Where the program runs, as far as the command-line modes care. Runs inside a test leave both off.
struct TConsole {
  bool ErrIsTerminal = false;   // show a progress line during a long --simulate run
  bool CatchInterrupt = false;  // the first Ctrl-C ends a --simulate run early, with its counts so far
};

// Args without the program name. Writes results to Out, one line per error to Err, and returns the
// exit status: 0; 2 for a missing, malformed or out-of-range argument (with nothing on Out); 1 when
// the picture of --png cannot be written (the CSV is on Out by then); 130 when Ctrl-C ended a run
// (the CSV of the samples drawn is on Out, unless there were none). --png makes a GUI application
// on the offscreen platform when none exists.
int RunCommandLine(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
                   const TConsole& Console = {});
