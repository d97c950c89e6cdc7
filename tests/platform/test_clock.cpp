#include <gtest/gtest.h>

#include <chrono>

#include "platform/clock.h"

TEST(Clock, MillisecondsOfDayFollowUtc) {
  using namespace std::chrono;
  const auto Before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 86'400'000;
  const uint32_t Now = UtcMillisecondsOfDay();
  EXPECT_LT(Now, 86'400'000u);
  // Unless midnight passed in between, the reading is at most a moment after Before.
  if (Now >= Before) {
    EXPECT_LT(Now - Before, 5000);
  }
}
