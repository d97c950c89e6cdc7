#pragma once
// Many passes of a run in chunks on several threads (TSimulation::RunSamples), and how many threads
// the process may use.

#include <cstdint>

#include "engine/simulation.h"

// Samples per chunk when a run does not choose: about a quarter of a million pairs, a few
// milliseconds of work, so that threads share the work evenly and a stop request is taken quickly.
int32_t DefaultChunkSamples(int32_t NumObservations);

// The cores this process may run on (its CPU affinity), at least 1.
int UsableCores();
