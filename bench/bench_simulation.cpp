// Samples per second of the sampling loop: the window's pass (accumulator with its stored pairs),
// the headless path (only the sums r needs) one sample at a time, several samples in flight, and on
// every usable core, beside the window's arithmetic in one plain loop; the normal population's
// samples on both paths, and what keeping the summary of r costs each.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/samplecounts.h"
#include "engine/simulation.h"
#include "engine/threadedrun.h"
#include "plain_correlation.h"

namespace {

constexpr int Coupling = 50;

void EngineSample(benchmark::State& State, TPopulation Population) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.Population = Population;
  Run.ClearRun(static_cast<int32_t>(State.range(0)));
  Run.Seed = 1;
  for (auto _ : State) {
    if (Run.NumSamples == MaxSamples) Run.NumSamples = 0;
    Run.SimulationPass(Stat, Coupling);
  }
  benchmark::DoNotOptimize(Run.HistoCnt);
  State.SetItemsProcessed(State.iterations());
}
void BM_EngineSample(benchmark::State& State) { EngineSample(State, TPopulation::Classic); }
void BM_EngineNormalSample(benchmark::State& State) { EngineSample(State, TPopulation::Normal); }

// What the window's pass pays for the summary of r: one Add, beside BM_EngineSample's whole pass.
void BM_SummaryAdd(benchmark::State& State) {
  TRSummary Summary;
  uint32_t Seed = 1;
  for (auto _ : State) {
    Seed = NextState(Seed);
    Summary.Add(StateValue(Seed) * 2 - 1);
  }
  benchmark::DoNotOptimize(Summary);
  State.SetItemsProcessed(State.iterations());
}

// The headless path on the calling thread, in batches: its samples are computed several at a time.
void CountedSample(benchmark::State& State, TPopulation Population, bool KeepSummary) {
  constexpr int64_t Batch = 4096;
  const TSampleKind Kind{static_cast<int>(State.range(0)), Coupling, Population};
  TWideCounts Counts{};
  TRSummary Summary;
  uint32_t Seed = 1;
  for (auto _ : State) Seed = CountSamples(Seed, Kind, Batch, Counts, KeepSummary ? &Summary : nullptr);
  benchmark::DoNotOptimize(Counts);
  State.SetItemsProcessed(State.iterations() * Batch);
}
void BM_CountedSample(benchmark::State& State) { CountedSample(State, TPopulation::Classic, false); }
void BM_CountedSampleSummary(benchmark::State& State) { CountedSample(State, TPopulation::Classic, true); }
void BM_CountedNormalSample(benchmark::State& State) { CountedSample(State, TPopulation::Normal, false); }

// The same path one sample at a time: only the sums r needs, but nothing else in flight.
void BM_CountedSampleAlone(benchmark::State& State) {
  const TSampleKind Kind{static_cast<int>(State.range(0)), Coupling, TPopulation::Classic};
  TWideCounts Counts{};
  uint32_t Seed = 1;
  for (auto _ : State) Seed = CountSamples(Seed, Kind, 1, Counts);
  benchmark::DoNotOptimize(Counts);
  State.SetItemsProcessed(State.iterations());
}

// A whole run on one thread per usable core, as `zorbat --simulate` runs it.
void BM_ThreadedRun(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  const auto Samples = static_cast<int32_t>(20'000'000 / N);
  TSimulation Run;
  TRunSettings Settings;
  Settings.Threads = UsableCores();
  for (auto _ : State) {
    Run.ClearRun(N);
    Run.Seed = 1;
    Run.RunSamples(Coupling, Samples, Settings);
  }
  benchmark::DoNotOptimize(Run.HistoCnt);
  State.SetItemsProcessed(State.iterations() * Samples);
  // A label, not a counter: the CSV report wants the same counters in every benchmark.
  State.SetLabel(std::to_string(Settings.Threads) + " threads");
}

void BM_PlainSample(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  TPlainSampler Plain(1);
  int Counts[51] = {};
  for (auto _ : State) ++Counts[TPlainSampler::ClassOf(Plain.SampleR(Coupling, N))];
  benchmark::DoNotOptimize(Counts);
  State.SetItemsProcessed(State.iterations());
}

}  // namespace

BENCHMARK(BM_EngineSample)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK(BM_EngineNormalSample)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK(BM_SummaryAdd);
BENCHMARK(BM_CountedSampleAlone)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK(BM_CountedSample)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK(BM_CountedSampleSummary)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK(BM_CountedNormalSample)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK(BM_ThreadedRun)->Arg(3)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSample)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK_MAIN();
