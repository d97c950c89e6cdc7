#include "app/interrupt.h"

#include <atomic>

namespace {

// The handler may run on any thread, and the run polls from another: a lock-free atomic is both
// safe to store in a signal handler and visible across threads, which volatile sig_atomic_t is not.
std::atomic<bool> InterruptRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Nothing but the store: no locks, no allocation, no output. SA_RESETHAND has already given SIGINT
// back to the default action when this runs.
extern "C" void OnInterrupt(int) { InterruptRaised.store(true, std::memory_order_relaxed); }

}  // namespace

TInterruptCatcher::TInterruptCatcher() {
  InterruptRaised.store(false);
  if (sigaction(SIGINT, nullptr, &fPrevious) != 0 || fPrevious.sa_handler == SIG_IGN) return;
  struct sigaction Action {};
  Action.sa_handler = OnInterrupt;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESETHAND | SA_RESTART;
  fInstalled = sigaction(SIGINT, &Action, nullptr) == 0;
}

TInterruptCatcher::~TInterruptCatcher() {
  if (fInstalled) sigaction(SIGINT, &fPrevious, nullptr);
}

bool TInterruptCatcher::Interrupted() const { return InterruptRaised.load(std::memory_order_relaxed); }
