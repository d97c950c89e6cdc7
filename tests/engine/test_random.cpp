#include <gtest/gtest.h>

#include "engine/random.h"

namespace {

TEST(Random, LinearCongruentialSequence) {
  Seed = 0;
  const uint32_t Expected[] = {1, 134775814, 3698175007, 870078620, 1172187917};
  for (uint32_t State : Expected) {
    EXPECT_EQ(NextRandom(), State / 4294967296.0);
    EXPECT_EQ(Seed, State);
  }
  Seed = 0xFFFFFFFFu;
  const double Last = NextRandom();
  EXPECT_GE(Last, 0.0);
  EXPECT_LT(Last, 1.0);
}

TEST(Random, SeedRandomTakesMillisecondsSinceMidnight) {
  Seed = 0xFFFFFFFFu;
  SeedRandom();
  EXPECT_LT(Seed, 86'400'000u);
}

}  // namespace
