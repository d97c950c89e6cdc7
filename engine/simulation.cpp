/*
 * Generates a run's pairs, turns a sample's r into one of 51 classes, and steps the sampling loop
 * one sample at a time. SimulationPass resets Stat, fills it through GeneratePairs from the shared
 * Seed, and counts the resulting r in HistoCnt and Summary. ClearRun has to come first, since it
 * sets NumObs and zeroes the counts.
 */
#include "engine/simulation.h"

#include <cmath>

#include "engine/normalpairs.h"
#include "numlib/constants.h"
#include "numlib/correlationdensity.h"

double CouplingOfPosition(int Position) { return static_cast<double>(Extended(Position) / 100); }

int ClassOfR(double R) {
  // For example, r = 0.5 gives 37.5, which is class 37, and r = 1 gives 50, the last class.
  const Extended Position = Extended(R) * 25 + 25;
  if (!(Position >= 0)) return 0;            // also NaN
  if (Position >= NumClasses) return NumClasses - 1;
  return static_cast<int>(Position);         // truncation toward zero
}

void TSimulation::GeneratePairs(TCurveFit& Stat, int CouplingPosition, int Count) {
  if (Population == TPopulation::Normal)
    return GenerateNormalPairs(Stat, CoupledCorrelation(CouplingOfPosition(CouplingPosition)), Count, Seed);
  // c and k depend on the position only, which cannot change during a call.
  const double c = CouplingOfPosition(CouplingPosition);
  // With c = 0.3, k = 0.7 and y = 0.7·u + 0.3·x.
  const Extended k = 1 - std::fabs(Extended(c));
  for (int i = 0; i < Count; ++i) {
    const double x = NextRandom();
    NextRandom();  // drawn and discarded: the sequence of values depends on it
    const Extended u = NextRandom();
    const double y = static_cast<double>(u * k + c * Extended(x));
    Stat.AddPair(x, y);
  }
}

double TSimulation::EstimateCorrelation(TCurveFit& Stat, int CouplingPosition) {
  // Reset first, so that r comes from these pairs only.
  Stat.Reset();
  GeneratePairs(Stat, CouplingPosition, EstimatePairs);
  return Stat.CorrCoeff();
}

void TSimulation::ClearRun(int32_t NumObservations) {
  NumObs = NumObservations;
  StopSimul = false;
  HistoCnt.fill(0);
  NumSamples = 0;
  Summary.Clear();
  LastR = 0;
}

TPassResult TSimulation::SimulationPass(TCurveFit& Stat, int CouplingPosition) {
  // The check comes before the increment, so NumSamples never goes past INT32_MAX.
  if (NumSamples >= MaxSamples) {
    StopSimul = true;
    return TPassResult::LimitReached;
  }
  ++NumSamples;
  Stat.Reset();
  GeneratePairs(Stat, CouplingPosition, NumObs);
  LastR = Stat.CorrCoeff();
  ++HistoCnt[ClassOfR(LastR)];
  Summary.Add(LastR);
  return NumSamples % HistogramInterval == 0 ? TPassResult::HistogramDue : TPassResult::Counted;
}
