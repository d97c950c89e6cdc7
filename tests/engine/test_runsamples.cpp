#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/samplecounts.h"
#include "engine/simulation.h"
#include "engine/threadedrun.h"
#include "plain_correlation.h"

namespace {

// The reference: Samples passes one by one through the accumulator, as the window draws them.
struct TReference {
  TClassCounts Counts;
  uint32_t End;
  std::vector<double> R;
  TRSummary Summary;
};
TReference PassByPass(int Position, int N, uint32_t Start, int Samples,
                      TPopulation Population = TPopulation::Classic) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.Population = Population;
  Run.ClearRun(N);
  Run.Seed = Start;
  std::vector<double> R;
  for (int s = 0; s < Samples; ++s) {
    Run.SimulationPass(Stat, Position);
    R.push_back(Stat.CorrCoeff());
  }
  return {Run.HistoCnt, Run.Seed, R, Run.Summary};
}

constexpr TPopulation Populations[] = {TPopulation::Classic, TPopulation::Normal};
const char* NameOf(TPopulation Population) { return Population == TPopulation::Normal ? "normal" : "classic"; }

// r of every sample, bit for bit, for couplings that mix, cancel, copy and negate x, and for sample
// counts that fill the groups of samples computed together and leave some over.
// Both populations; for the normal one, +-100 are rho = +-1, where y is x to within rounding.
TEST(CountedSamples, EveryRIsTheAccumulatorsBitForBit) {
  for (const TPopulation Population : Populations)
    for (const int Position : {-100, -99, -73, -50, -1, 0, 1, 33, 50, 99, 100})
      for (const int N : {3, 4, 10, 37, 100}) {
        const int Samples = N == 100 ? 203 : 1001;
        const uint32_t Start = 2654435761u * static_cast<uint32_t>(Position + 101 + 1000 * N);
        const TReference Expected = PassByPass(Position, N, Start, Samples, Population);
        std::vector<double> R(size_t(Samples), -7.0);
        EXPECT_EQ(SampleCorrelations(Start, {N, Position, Population}, Samples, R.data()), Expected.End);
        for (int s = 0; s < Samples; ++s)
          ASSERT_EQ(R[size_t(s)], Expected.R[size_t(s)])
              << NameOf(Population) << " " << Position << " " << N << " sample " << s;
      }
}

TEST(CountedSamples, CountsAndSummaryAreThePasses) {
  for (const TPopulation Population : Populations)
    for (const int Samples : {0, 1, 2, 3, 4, 5, 7, 9, 2001}) {
      const TReference Expected = PassByPass(-30, 7, 99, Samples, Population);
      TWideCounts Counts{}, Alone{};
      TRSummary Summary;
      EXPECT_EQ(CountSamples(99, {7, -30, Population}, Samples, Counts, &Summary), Expected.End) << Samples;
      CountSamples(99, {7, -30, Population}, Samples, Alone);
      EXPECT_EQ(Counts, Alone);
      for (int i = 0; i < NumClasses; ++i) EXPECT_EQ(Counts[size_t(i)], Expected.Counts[size_t(i)]) << Samples;
      EXPECT_TRUE(Summary == Expected.Summary) << NameOf(Population) << " " << Samples;
    }
}

// A run on any number of threads, in chunks of any size, leaves what its passes one by one leave.
TEST(RunSamples, SameCountsOnEveryNumberOfThreads) {
  struct TCase {
    int Position, N;
    uint32_t Seed;
    int32_t Samples;
  };
  const TCase Cases[] = {{50, 10, 1, 1},     {0, 3, 0, 2},         {-100, 4, 4294967295u, 5},
                         {37, 100, 12, 999}, {-73, 10, 86399999u, 12345}};
  for (const TPopulation Population : Populations)
    for (const TCase& C : Cases) {
      const TReference Expected = PassByPass(C.Position, C.N, C.Seed, C.Samples, Population);
      for (const int Threads : {1, 2, 3, 4, 5, 6, 7, 8, 64})
        for (const int32_t Chunk : {1, 7, 0}) {
          SCOPED_TRACE(std::string(NameOf(Population)) + ", " + std::to_string(C.Samples) + " samples, " +
                       std::to_string(Threads) + " threads, chunk " + std::to_string(Chunk));
          TSimulation Run;
          Run.Population = Population;
          Run.ClearRun(C.N);
          Run.Seed = C.Seed;
          TRunSettings Settings;
          Settings.Threads = Threads;
          Settings.ChunkSamples = Chunk;
          // Every other run keeps the summary: it must change nothing else.
          Settings.KeepSummary = Chunk != 7;
          int Polls = 0;
          if (Threads == 1 && Chunk == 1) Settings.OnPoll = [&](int64_t) { ++Polls; };  // one thread beside the caller
          ASSERT_EQ(Run.RunSamples(C.Position, C.Samples, Settings), C.Samples);
          EXPECT_EQ(Run.HistoCnt, Expected.Counts);
          EXPECT_EQ(Run.Seed, Expected.End);
          EXPECT_EQ(Run.NumSamples, C.Samples);
          EXPECT_FALSE(Run.StopSimul);
          if (Settings.KeepSummary)
            EXPECT_TRUE(Run.Summary == Expected.Summary);
          else
            EXPECT_EQ(Run.Summary.Count(), 0);
        }
    }
}

// A run goes on from where the object stands, as passes would, its summary too.
TEST(RunSamples, ContinuesAfterPasses) {
  for (const TPopulation Population : Populations) {
    const TReference Expected = PassByPass(20, 10, 5, 250, Population);
    TCurveFit Stat(nullptr);
    TSimulation Run;
    Run.Population = Population;
    Run.ClearRun(10);
    Run.Seed = 5;
    for (int s = 0; s < 101; ++s) Run.SimulationPass(Stat, 20);
    TRunSettings Settings;
    Settings.Threads = 3;
    Settings.ChunkSamples = 10;
    Settings.KeepSummary = true;
    EXPECT_EQ(Run.RunSamples(20, 149, Settings), 149);
    EXPECT_EQ(Run.HistoCnt, Expected.Counts);
    EXPECT_EQ(Run.Seed, Expected.End);
    EXPECT_TRUE(Run.Summary == Expected.Summary) << NameOf(Population);
  }
}

// A stop request ends the run at a chunk boundary: what was drawn is the first k samples.
TEST(RunSamples, StopRequestLeavesTheFirstSamples) {
  for (const TPopulation Population : Populations)
    for (const int Threads : {1, 3}) {
      TSimulation Run;
      Run.Population = Population;
      Run.ClearRun(10);
      Run.Seed = 77;
      TRunSettings Settings;
      Settings.Threads = Threads;
      Settings.ChunkSamples = 1000;
      Settings.PollInterval = std::chrono::milliseconds(1);
      Settings.KeepSummary = true;
      Settings.OnPoll = [&](int64_t Done) {
        if (Done >= 5000) Run.StopSimul = true;
      };
      const int32_t Drawn = Run.RunSamples(10, MaxSamples, Settings);
      EXPECT_GE(Drawn, 5000);
      EXPECT_EQ(Drawn % 1000, 0);
      EXPECT_TRUE(Run.StopSimul);
      const TReference Expected = PassByPass(10, 10, 77, Drawn, Population);
      EXPECT_EQ(Run.HistoCnt, Expected.Counts) << Drawn;
      EXPECT_EQ(Run.Seed, Expected.End);
      EXPECT_EQ(Run.NumSamples, Drawn);
      EXPECT_TRUE(Run.Summary == Expected.Summary) << NameOf(Population) << " " << Threads;
    }
  // A request made before the run draws nothing.
  TSimulation Run;
  Run.ClearRun(10);
  Run.StopSimul = true;
  TRunSettings Settings;
  Settings.Threads = 4;
  EXPECT_EQ(Run.RunSamples(0, 100, Settings), 0);
  EXPECT_EQ(Run.NumSamples, 0);
  EXPECT_EQ(Run.Seed, 0u);
}

// The counts are 32-bit: however many threads share the run, it stops at 2,147,483,647 samples as
// the passes do, with a stop request only when more were asked for.
TEST(RunSamples, StopsAtTheLastCountableSampleOnEveryThread) {
  for (const int32_t Asked : {10, 11, 1000}) {
    TSimulation Run;
    Run.ClearRun(10);
    Run.Seed = 3;
    Run.NumSamples = MaxSamples - 10;
    TRunSettings Settings;
    Settings.Threads = 4;
    Settings.ChunkSamples = 3;
    EXPECT_EQ(Run.RunSamples(-40, Asked, Settings), 10);
    EXPECT_EQ(Run.NumSamples, MaxSamples);
    EXPECT_EQ(Run.StopSimul, Asked > 10) << Asked;
    EXPECT_EQ(Run.HistoCnt, PassByPass(-40, 10, 3, 10).Counts);
    Run.StopSimul = false;
    EXPECT_EQ(Run.RunSamples(-40, 1, Settings), 0);
    EXPECT_TRUE(Run.StopSimul);
    EXPECT_EQ(std::accumulate(Run.HistoCnt.begin(), Run.HistoCnt.end(), 0), 10);
  }
}

TEST(RunSamples, RefusesSamplesTooLargeToSumExactly) {
  TSimulation Run;
  Run.ClearRun(MaxCountedObservations + 1);
  EXPECT_THROW(Run.RunSamples(0, 1), std::out_of_range);
  Run.ClearRun(-1);
  EXPECT_THROW(Run.RunSamples(0, 1), std::out_of_range);
}

}  // namespace

namespace {

// The normal population's pairs are Box-Muller of the run's own draws, two per pair: x bit for bit,
// y to the last bits (the engine takes rho through hypot, the formula as written here does not; no
// value of z exceeds 6.7, whose unit in the last place is 9e-16).
TEST(NormalPopulation, PairsAreBoxMullerOfTheRunsDraws) {
  for (const int Position : {-100, -71, 0, 13, 50, 100})
    for (const uint32_t Seed : {0u, 1u, 4294967295u, 86399999u}) {
      TSimulation Run;
      Run.Population = TPopulation::Normal;
      Run.Seed = Seed;
      TCurveFit Stat(nullptr);
      Run.GeneratePairs(Stat, Position, 25);
      TPlainSampler Plain(Seed);
      for (int i = 1; i <= 25; ++i) {
        double X, Y;
        Plain.NormalPair(TPlainSampler::RhoOf(Position), X, Y);
        ASSERT_EQ(Stat.Data().Elem(1, i), X) << Position << " " << Seed << " pair " << i;
        ASSERT_NEAR(Stat.Data().Elem(2, i), Y, 1e-14) << Position << " " << Seed << " pair " << i;
      }
      EXPECT_EQ(Run.Seed, Plain.State());
    }
}

}  // namespace
