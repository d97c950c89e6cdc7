#pragma once
// The sampling arithmetic of many samples at once, for runs that need the counts and nothing else:
// no accumulator, no stored pairs, only the five sums that r is made of, and several samples'
// independent arithmetic in flight together. Every sample's r is the one that the accumulator gives
// for the same pairs, bit for bit, for either population.

#include <array>
#include <cstdint>

#include "engine/rsummary.h"
#include "engine/simulation.h"

using TWideCounts = std::array<int64_t, NumClasses>;

// The most pairs per sample this path takes: the sum of x is kept exactly in integers, which holds
// far beyond it.
inline constexpr int MaxCountedObservations = 1'000'000;

// What every sample of a run is made of.
struct TSampleKind {
  int N = 0;                     // pairs per sample, 0..MaxCountedObservations
  int CouplingPosition = 0;
  TPopulation Population = TPopulation::Classic;
  // Generator steps from one sample's start to the next one's.
  uint64_t DrawsPerSample() const { return uint64_t(DrawsPerPairOf(Population)) * uint64_t(N); }
};

// Adds to Counts the classes of Samples consecutive samples drawn from generator state Start, and,
// when Summary is given, their r to it; returns the state after them, Samples · DrawsPerSample()
// steps on.
uint32_t CountSamples(uint32_t Start, const TSampleKind& Kind, int64_t Samples, TWideCounts& Counts,
                      TRSummary* Summary = nullptr);

// The same samples' r, one per element of R (Samples elements).
uint32_t SampleCorrelations(uint32_t Start, const TSampleKind& Kind, int64_t Samples, double* R);
