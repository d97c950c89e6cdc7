/*
 * Tests how TSimulation draws pairs, maps r to classes, and counts samples per pass. It holds each
 * result against TPlainSampler, including the generator state left at the end, so the number of
 * draws must match too. The global operator new is replaced with a counting version so that one
 * test can show the sampling loop makes no allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <numeric>

#include "engine/simulation.h"
#include "plain_correlation.h"

// Counts C++ allocations, so that a test can prove the sampling loop makes none.
namespace {
long long Allocations = 0;
}
void* operator new(size_t Size) {
  ++Allocations;
  // A zero-byte request asks malloc for one byte, so new still returns a usable non-null pointer.
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
// Both delete forms use free, to match the malloc above.
void operator delete(void* P, size_t) noexcept { std::free(P); }

namespace {

TEST(PairGeneration, DrawsXDiscardsOneAndMixesTheThird) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.GeneratePairs(Stat, 0, 2);  // c = 0: y is the third draw itself
  // From seed 0 the states run 1, 134775814, 3698175007, 870078620. The second draw is discarded,
  // so pair 2's x is the fourth state.
  EXPECT_EQ(Stat.Data().Elem(1, 1), 1 / 4294967296.0);
  EXPECT_EQ(Stat.Data().Elem(2, 1), 3698175007 / 4294967296.0);
  EXPECT_EQ(Stat.Data().Elem(1, 2), 870078620 / 4294967296.0);
  EXPECT_EQ(Stat.NumData(), 2);

  for (int Position : {100, -100}) {
    Stat.Reset();
    Run.GeneratePairs(Stat, Position, 50);
    // Position / 100 is integer division, giving exactly 1 or -1, so y must equal x or -x bit for
    // bit.
    for (int R = 1; R <= 50; ++R) EXPECT_EQ(Stat.Data().Elem(2, R), Position / 100 * Stat.Data().Elem(1, R));
  }
}

TEST(PairGeneration, CouplingIsThePositionInHundredths) {
  EXPECT_EQ(CouplingOfPosition(50), 0.5);
  EXPECT_EQ(CouplingOfPosition(-7), -0.07);
  EXPECT_EQ(CouplingOfPosition(33), 0.33);
}

TEST(ClassOfR, TruncatesInExtendedPrecisionAndClamps) {
  struct Case {
    double R;
    int Class;
  };
  const double Inf = std::numeric_limits<double>::infinity();
  const Case Cases[] = {
      {-1, 0},   {-1.5, 0},  {-1.03, 0}, {-0.02, 24}, {0, 25},    {0.03, 25},  // truncation, not rounding
      {0.04, 26}, {std::nextafter(0.04, 0), 25},
      {0.96, 48},  // 0.96 lies just below 24/25: 48.999... in extended, 49 in double arithmetic
      {0.999, 49}, {1, 50},    {1 + 0x1p-52, 50}, {25, 50}, {Inf, 50}, {-Inf, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  // The class is trunc(25 r + 25) clamped to [0, 50]. For example, -0.02 gives 24.5, which
  // truncates to 24, and 0.03 gives 25.75, which truncates to 25. NaN lands in class 0.
  for (const Case& C : Cases) EXPECT_EQ(ClassOfR(C.R), C.Class) << C.R;
}

// Runs Samples passes from generator state Start and returns the counts.
TClassCounts EngineCounts(int Position, int N, uint32_t Start, int Samples, uint32_t* End = nullptr) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(N);
  Run.Seed = Start;
  for (int s = 0; s < Samples; ++s) Run.SimulationPass(Stat, Position);
  EXPECT_EQ(Run.NumSamples, Samples);
  if (End) *End = Run.Seed;
  return Run.HistoCnt;
}

TEST(Simulation, CountsMatchThePlainLoop) {
  for (int Position : {-100, -73, -1, 0, 1, 37, 50, 99, 100})
    for (int N : {3, 10, 100}) {
      const uint32_t Start = 1234567u * static_cast<uint32_t>(Position + 101) + static_cast<uint32_t>(N);
      const int Samples = N == 100 ? 300 : 2000;
      TPlainSampler Plain(Start);
      TClassCounts Expected{};
      // The engine must also leave the generator where the plain loop does, checked by End below.
      for (int s = 0; s < Samples; ++s) ++Expected[TPlainSampler::ClassOf(Plain.SampleR(Position, N))];
      uint32_t End = 0;
      EXPECT_EQ(EngineCounts(Position, N, Start, Samples, &End), Expected) << Position << " " << N;
      EXPECT_EQ(End, Plain.State());
    }
}

TEST(Simulation, ExtremeCouplingsFillTheEndClasses) {
  const auto Up = EngineCounts(100, 10, 99, 500);
  // With y = x, r is 1 or falls just below it by rounding, so it lands in class 49 or 50.
  EXPECT_EQ(Up[49] + Up[50], 500);
  EXPECT_EQ(EngineCounts(-100, 10, 99, 500)[0], 500);
}

TEST(Simulation, PeakNarrowsAsObservationsGrow) {
  auto Middle = [](const TClassCounts& Counts) { return Counts[24] + Counts[25] + Counts[26]; };
  const auto Small = EngineCounts(0, 3, 5, 4000);
  const auto Large = EngineCounts(0, 100, 5, 4000);
  // With 100 observations instead of 3, r clusters much more tightly around 0.
  EXPECT_GT(Middle(Large), 3 * Middle(Small));
  // Symmetric about 0 up to random variation: classes 0..24 hold r < 0, classes 25..50 r >= 0.
  const int Below = std::accumulate(Large.begin(), Large.begin() + 25, 0);
  const int Above = std::accumulate(Large.begin() + 25, Large.end(), 0);
  EXPECT_LT(std::abs(Below - Above), 300);
}

TEST(Simulation, EstimateContinuesTheSequenceAndMatchesThePlainLoop) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.Seed = 42;
  TPlainSampler Plain(42);
  const double R = Run.EstimateCorrelation(Stat, 50);
  EXPECT_EQ(R, Plain.SampleR(50, 1000));
  EXPECT_NEAR(R, 0.5 / std::sqrt(0.5), 0.03);  // c / sqrt(c^2 + (1-|c|)^2), not c
  EXPECT_EQ(Stat.NumData(), 1000);
  // A second estimate continues the same sequence, so it equals the plain sampler's second sample.
  EXPECT_EQ(Run.EstimateCorrelation(Stat, 50), Plain.SampleR(50, 1000));
}

TEST(Simulation, PassesReportTheHistogramEveryHundredSamples) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(10);
  Run.Seed = 7;
  for (int s = 1; s <= 251; ++s) {
    const TPassResult Result = Run.SimulationPass(Stat, 20);
    // HistogramDue is reported only when the sample count reaches a multiple of 100.
    EXPECT_EQ(Result, s % 100 == 0 ? TPassResult::HistogramDue : TPassResult::Counted) << s;
  }
  EXPECT_EQ(Run.NumSamples, 251);
  EXPECT_EQ(std::accumulate(Run.HistoCnt.begin(), Run.HistoCnt.end(), 0), 251);
  // The last sample's pairs stay readable after its pass.
  EXPECT_EQ(Stat.NumData(), 10);
  Run.StopSimul = true;
  // ClearRun sets NumObs and clears the counts, the sample total and the stop flag.
  Run.ClearRun(5);
  EXPECT_EQ(Run.NumObs, 5);
  EXPECT_EQ(Run.NumSamples, 0);
  EXPECT_FALSE(Run.StopSimul);
  EXPECT_EQ(std::accumulate(Run.HistoCnt.begin(), Run.HistoCnt.end(), 0), 0);
}

TEST(Simulation, RunStopsAtTheLastCountableSample) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(10);
  Run.NumSamples = MaxSamples - 1;
  EXPECT_EQ(Run.SimulationPass(Stat, 0), TPassResult::Counted);
  EXPECT_EQ(Run.NumSamples, MaxSamples);
  EXPECT_FALSE(Run.StopSimul);
  const auto Counts = Run.HistoCnt;
  // Once MaxSamples is reached, a pass counts nothing and instead requests a stop.
  EXPECT_EQ(Run.SimulationPass(Stat, 0), TPassResult::LimitReached);
  EXPECT_TRUE(Run.StopSimul);
  EXPECT_EQ(Run.NumSamples, MaxSamples);
  EXPECT_EQ(Run.HistoCnt, Counts);
}

TEST(Simulation, SamplingAllocatesNothing) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(100);
  // This first pass runs outside the measurement so that any one-time growth of Stat's storage is
  // not counted.
  Run.SimulationPass(Stat, 30);
  const long long Before = Allocations;
  for (int s = 0; s < 1000; ++s) Run.SimulationPass(Stat, 30);
  Run.EstimateCorrelation(Stat, 30);
  EXPECT_EQ(Allocations, Before);
}

}  // namespace
