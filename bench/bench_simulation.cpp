// Samples per second of the sampling loop, beside the same arithmetic in one plain loop.
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "engine/simulation.h"
#include "plain_correlation.h"

namespace {

constexpr int Coupling = 50;

void BM_EngineSample(benchmark::State& State) {
  TCurveFit Stat(nullptr);
  ClearRun(static_cast<int32_t>(State.range(0)));
  Seed = 1;
  for (auto _ : State) {
    if (NumSamples == MaxSamples) NumSamples = 0;
    SimulationPass(Stat, Coupling);
  }
  benchmark::DoNotOptimize(HistoCnt);
  State.SetItemsProcessed(State.iterations());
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
BENCHMARK(BM_PlainSample)->Arg(3)->Arg(10)->Arg(100);
BENCHMARK_MAIN();
