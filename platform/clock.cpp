#include "platform/clock.h"

#include <chrono>

uint32_t UtcMillisecondsOfDay() {
  using namespace std::chrono;
  constexpr int64_t MillisecondsPerDay = 86'400'000;
  const int64_t Now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // POSIX time has no leap seconds, so every UTC day is exactly this long; % keeps pre-1970 clocks in range.
  return static_cast<uint32_t>(((Now % MillisecondsPerDay) + MillisecondsPerDay) % MillisecondsPerDay);
}
