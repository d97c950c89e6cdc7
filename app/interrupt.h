#pragma once
// Ctrl-C during a long command-line run. While a TInterruptCatcher lives, the first SIGINT only
// raises a flag, which the run polls and answers by ending at the next chunk with the samples drawn
// so far; the signal's handling then goes back to the default at once, so that a second Ctrl-C ends
// the program without waiting for anything. A SIGINT ignored when the catcher is made (a job started
// in the background) stays ignored.

#include <signal.h>

class TInterruptCatcher {
public:
  TInterruptCatcher();
  ~TInterruptCatcher();
  TInterruptCatcher(const TInterruptCatcher&) = delete;
  TInterruptCatcher& operator=(const TInterruptCatcher&) = delete;

  // True once a SIGINT arrived while this catcher lived.
  bool Interrupted() const;

private:
  bool fInstalled = false;
  struct sigaction fPrevious {};
};
