#pragma once
// The sampling arithmetic of many samples at once, for runs that need the counts and nothing else:
// no accumulator, no stored pairs, only the five sums that r is made of, and several samples'
// independent arithmetic in flight together. Every sample's r is the one that the accumulator gives
// for the same pairs, bit for bit.

#include <array>
#include <cstdint>

#include "engine/simulation.h"

using TWideCounts = std::array<int64_t, NumClasses>;

// The most pairs per sample this path takes: the sum of x is kept exactly in integers, which holds
// far beyond it.
inline constexpr int MaxCountedObservations = 1'000'000;

// Adds to Counts the classes of Samples consecutive samples of N pairs (0..MaxCountedObservations)
// each, drawn from generator state Start; returns the state after them, 3·N·Samples steps on.
uint32_t CountSamples(uint32_t Start, int N, int CouplingPosition, int64_t Samples, TWideCounts& Counts);

// The same samples' r, one per element of R (Samples elements).
uint32_t SampleCorrelations(uint32_t Start, int N, int CouplingPosition, int64_t Samples, double* R);
