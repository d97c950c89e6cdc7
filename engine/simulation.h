#pragma once
// The correlation simulation without its window: the program-wide state of a run, pair generation
// for a coupling, the class of r, and one pass of the sampling loop. The window runs one pass
// between two rounds of message processing; the command-line modes run passes back to back.

#include <array>
#include <cstdint>

#include "numlib/curvefit.h"

inline constexpr int NumClasses = 51;            // classes of width 0.04 over [-1, 1], and r = 1
inline constexpr int EstimatePairs = 1000;       // pairs behind the coupling's correlation estimate
inline constexpr int HistogramInterval = 100;    // samples between two redraws of the histogram
inline constexpr int32_t MaxSamples = INT32_MAX; // a run ends by itself here (see SimulationPass)

// Program-wide state of the main window's unit; all zero at program start.
extern bool StopSimul;
extern int32_t NumObs;
extern std::array<int32_t, NumClasses> HistoCnt;
extern int32_t NumSamples;

// c for a coupling scroll bar position -100..100: the position / 100, rounded to a double.
double CouplingOfPosition(int Position);

// Adds Count pairs to Stat: x uniform in [0, 1), one draw discarded, y = (1 - |c|)·u + c·x with a
// fresh uniform u, in extended precision and rounded to a double. Three draws per pair.
void GeneratePairs(TCurveFit& Stat, int CouplingPosition, int Count);

// trunc(25·r + 25) in extended precision, clamped to 0..50 (NaN, which n >= 3 never yields, gives 0).
int ClassOfR(double R);

// r of 1000 fresh pairs; continues the generator's sequence.
double EstimateCorrelation(TCurveFit& Stat, int CouplingPosition);

// A new run with n observations per sample: StopSimul off, every count and NumSamples 0. Reseeding
// is the caller's (the clock for Start, a given state for a reproducible run).
void ClearRun(int32_t NumObservations);

enum class TPassResult {
  Counted,        // one more sample counted
  HistogramDue,   // counted, and NumSamples is a multiple of 100: redraw the histogram
  LimitReached,   // nothing counted: MaxSamples are in, StopSimul is now set and the run must end
};

// One pass of the sampling loop: NumSamples + 1, NumObs fresh pairs into Stat, r, its class counted.
// The counts are 32-bit; rather than wrap after 2,147,483,647 samples, the run stops there with
// every count exact.
TPassResult SimulationPass(TCurveFit& Stat, int CouplingPosition);
