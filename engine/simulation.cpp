#include "engine/simulation.h"

#include <cmath>

#include "engine/random.h"
#include "numlib/constants.h"

bool StopSimul = false;
int32_t NumObs = 0;
std::array<int32_t, NumClasses> HistoCnt{};
int32_t NumSamples = 0;

double CouplingOfPosition(int Position) { return static_cast<double>(Extended(Position) / 100); }

void GeneratePairs(TCurveFit& Stat, int CouplingPosition, int Count) {
  // c and k depend on the position only, which cannot change during a call.
  const double c = CouplingOfPosition(CouplingPosition);
  const Extended k = 1 - std::fabs(Extended(c));
  for (int i = 0; i < Count; ++i) {
    const double x = NextRandom();
    NextRandom();  // drawn and discarded: the sequence of values depends on it
    const Extended u = NextRandom();
    const double y = static_cast<double>(u * k + c * Extended(x));
    Stat.AddPair(x, y);
  }
}

int ClassOfR(double R) {
  const Extended Position = Extended(R) * 25 + 25;
  if (!(Position >= 0)) return 0;            // also NaN
  if (Position >= NumClasses) return NumClasses - 1;
  return static_cast<int>(Position);         // truncation toward zero
}


double EstimateCorrelation(TCurveFit& Stat, int CouplingPosition) {
  Stat.Reset();
  GeneratePairs(Stat, CouplingPosition, EstimatePairs);
  return Stat.CorrCoeff();
}

void ClearRun(int32_t NumObservations) {
  NumObs = NumObservations;
  StopSimul = false;
  HistoCnt.fill(0);
  NumSamples = 0;
}

TPassResult SimulationPass(TCurveFit& Stat, int CouplingPosition) {
  if (NumSamples >= MaxSamples) {
    StopSimul = true;
    return TPassResult::LimitReached;
  }
  ++NumSamples;
  Stat.Reset();
  GeneratePairs(Stat, CouplingPosition, NumObs);
  ++HistoCnt[ClassOfR(Stat.CorrCoeff())];
  return NumSamples % HistogramInterval == 0 ? TPassResult::HistogramDue : TPassResult::Counted;
}
