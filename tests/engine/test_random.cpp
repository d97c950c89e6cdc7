#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "engine/simulation.h"

namespace {

TEST(Random, LinearCongruentialSequence) {
  TSimulation Run;
  const uint32_t Expected[] = {1, 134775814, 3698175007, 870078620, 1172187917};
  for (uint32_t State : Expected) {
    EXPECT_EQ(Run.NextRandom(), State / 4294967296.0);
    EXPECT_EQ(Run.Seed, State);
  }
  Run.Seed = 0xFFFFFFFFu;
  const double Last = Run.NextRandom();
  EXPECT_GE(Last, 0.0);
  EXPECT_LT(Last, 1.0);
}

TEST(Random, SeedRandomTakesMillisecondsSinceMidnight) {
  TSimulation Run;
  Run.Seed = 0xFFFFFFFFu;
  Run.SeedRandom();
  EXPECT_LT(Run.Seed, 86'400'000u);
}

// Every jump up to a million steps lands where stepping one by one does, from a few start states.
TEST(Random, AdvanceMatchesSteppingOneByOne) {
  for (const uint32_t Start : {0u, 1u, 0x89ABCDEFu, 0xFFFFFFFFu}) {
    uint32_t State = Start;
    for (uint64_t Steps = 0; Steps <= 1'000'000; ++Steps) {
      ASSERT_EQ(AdvanceState(Start, Steps), State) << Start << " " << Steps;
      State = NextState(State);
    }
  }
}

// Beyond what can be stepped: the period is 2^32, and jumps add up.
TEST(Random, AdvanceHasPeriodTwoToTheThirtyTwoAndJumpsAddUp) {
  constexpr uint64_t Period = uint64_t{1} << 32;
  const std::vector<uint64_t> Steps = {1, 3, 999'999, 1'000'001, 0x7FFFFFFFull * 300, Period - 1, 123456789012345ull,
                                       0xFFFFFFFFFFFFFFFFull / 2};
  for (const uint32_t Start : {0u, 7u, 0xDEADBEEFu}) {
    EXPECT_EQ(AdvanceState(Start, Period), Start);
    EXPECT_EQ(AdvanceState(Start, 5 * Period), Start);
    EXPECT_EQ(AdvanceState(AdvanceState(Start, Period - 1), 1), Start);
    for (const uint64_t A : Steps) {
      EXPECT_EQ(AdvanceState(Start, A + Period), AdvanceState(Start, A)) << A;
      for (const uint64_t B : Steps) EXPECT_EQ(AdvanceState(AdvanceState(Start, A), B), AdvanceState(Start, A + B));
    }
  }
  // The states of one period are all different: half of it forward is not the start.
  EXPECT_NE(AdvanceState(5, Period / 2), 5u);
}

}  // namespace
