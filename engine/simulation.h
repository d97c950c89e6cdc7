#pragma once
// The correlation simulation without its window: one run's state in one object, pair generation for
// a coupling, the class of r, one pass of the sampling loop, and many passes at once. The window owns
// one object and runs one pass between two rounds of message processing; the command-line modes run
// many passes, on as many threads as they are given, with the same counts.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/random.h"
#include "engine/rsummary.h"
#include "numlib/curvefit.h"

inline constexpr int NumClasses = 51;            // classes of width 0.04 over [-1, 1], and r = 1
inline constexpr int EstimatePairs = 1000;       // pairs behind the coupling's correlation estimate
inline constexpr int HistogramInterval = 100;    // samples between two redraws of the histogram
inline constexpr int32_t MaxSamples = INT32_MAX; // a run ends by itself here (see SimulationPass)
inline constexpr int DrawsPerPair = 3;           // the program's pairs: x, one discarded value, u
inline constexpr int NormalDrawsPerPair = 2;     // the normal population's pairs: u1, u2

using TClassCounts = std::array<int32_t, NumClasses>;

// c for a coupling scroll bar position -100..100: the position / 100, rounded to a double.
double CouplingOfPosition(int Position);

// trunc(25·r + 25) in extended precision, clamped to 0..50 (NaN, which n >= 3 never yields, gives 0).
int ClassOfR(double R);

enum class TPassResult {
  Counted,        // one more sample counted
  HistogramDue,   // counted, and NumSamples is a multiple of 100: redraw the histogram
  LimitReached,   // nothing counted: MaxSamples are in, StopSimul is now set and the run must end
};

// How RunSamples spreads its work and reports on it.
struct TRunSettings {
  int Threads = 1;              // 1 runs on the calling thread unless OnPoll is set
  int32_t ChunkSamples = 0;     // samples per chunk; 0 chooses a chunk of a few milliseconds
  // Called on the calling thread about every PollInterval while the workers run, with the samples
  // finished so far; it may set StopSimul. With it, even one thread runs beside the calling thread.
  std::function<void(int64_t SamplesDone)> OnPoll;
  std::chrono::milliseconds PollInterval{100};
  // Adds every sample's r to the run's Summary as the passes do. Off, Summary is left as it was (it
  // then no longer describes the run), and the run does not pay for it.
  bool KeepSummary = false;
};

// Where a run's pairs come from: the program's own pairs (x uniform, y a mix of uniforms), or a
// bivariate normal population with the same correlation (two draws per pair).
enum class TPopulation : uint8_t { Classic, Normal };

constexpr int DrawsPerPairOf(TPopulation Population) {
  return Population == TPopulation::Normal ? NormalDrawsPerPair : DrawsPerPair;
}

class TSimulation {
public:
  // The state of one run. All zero until the first run; the owner seeds the generator.
  uint32_t Seed = 0;                  // generator state
  std::atomic<bool> StopSimul{false}; // stop request; other threads may set it
  int32_t NumObs = 0;                 // pairs per sample
  TClassCounts HistoCnt{};            // samples per class of r
  int32_t NumSamples = 0;             // samples drawn since ClearRun
  TPopulation Population = TPopulation::Classic;
  // The r values of the run's passes beyond their classes: count, mean, spread and percentiles.
  TRSummary Summary;
  double LastR = 0;                   // r of the last sample a pass drew

  // Seed := the milliseconds since midnight UTC.
  void SeedRandom() { Seed = ClockSeed(); }
  // Advances Seed and returns it times 2^-32: a value in [0, 1) with 32 random bits.
  double NextRandom() {
    Seed = NextState(Seed);
    return StateValue(Seed);
  }

  // Adds Count pairs of the run's population to Stat. The program's own: x uniform in [0, 1), one
  // draw discarded, y = (1 - |c|)·u + c·x with a fresh uniform u, in extended precision and rounded to
  // a double, three draws per pair. The normal one: GenerateNormalPairs with the same correlation.
  void GeneratePairs(TCurveFit& Stat, int CouplingPosition, int Count);

  // r of 1000 fresh pairs; continues the generator's sequence.
  double EstimateCorrelation(TCurveFit& Stat, int CouplingPosition);

  // A new run with n observations per sample: StopSimul off, every count and NumSamples 0. Reseeding
  // is the caller's (the clock for Start, a given state for a reproducible run).
  void ClearRun(int32_t NumObservations);

  // One pass of the sampling loop: NumSamples + 1, NumObs fresh pairs into Stat, r, its class
  // counted. The sample's pairs stay in Stat. The counts are 32-bit; rather than wrap after
  // 2,147,483,647 samples, the run stops there with every count exact.
  TPassResult SimulationPass(TCurveFit& Stat, int CouplingPosition);

  // Count passes at once, with exactly the counts, NumSamples and Seed (and, when the settings ask
  // for it, Summary) that Count calls of SimulationPass leave, for either population, but without an
  // accumulator: the samples are split into chunks that
  // Settings.Threads threads take in order, each from its own jumped-ahead generator state. A stop
  // request ends the run at a chunk boundary, so the samples drawn are always the first k of the
  // run; at MaxSamples the run stops as SimulationPass does. Returns k.
  int32_t RunSamples(int CouplingPosition, int32_t Count, const TRunSettings& Settings = {});
};
