/*
 * Computes what the sample window needs apart from painting: the interval of each speed, a
 * population's fixed axes, a copy of the engine's pairs with their least-squares line, and the
 * pacer. TSamplePacer keeps the speed, the step requests and the beat; WaitBefore reads them and
 * SampleDrawn advances them, so each drawn sample is reported before the next wait is asked.
 */
#include "app/samplescene.h"

#include <algorithm>

#include "numlib/curvefit.h"

std::chrono::milliseconds SampleInterval(TSampleSpeed Speed) {
  switch (Speed) {
    case TSampleSpeed::TwentyPerSecond:
      return std::chrono::milliseconds(50);
    case TSampleSpeed::TwoPerSecond:
      return std::chrono::milliseconds(500);
    case TSampleSpeed::Full:
    case TSampleSpeed::Step:
      break;
  }
  return std::chrono::milliseconds(0);
}

TSampleAxes SampleAxesOf(TPopulation Population, double Coupling) {
  if (Population == TPopulation::Normal) return {-3.5, 3.5, -3.5, 3.5};
  // For example, a coupling of -0.4 gives y from -0.4 to 0.6.
  return Coupling >= 0 ? TSampleAxes{0, 1, 0, 1} : TSampleAxes{0, 1, Coupling, 1 + Coupling};
}

void TakeSample(const TCurveFit& Stat, double R, TSamplePoints& Sample) {
  const int32_t Count = Stat.NumData();
  Sample.X.resize(size_t(Count));
  Sample.Y.resize(size_t(Count));
  for (int32_t i = 0; i < Count; ++i) {
    // In Elem, the first index 1 is x and 2 is y, and the second counts the pairs from 1.
    Sample.X[size_t(i)] = Stat.Data().Elem(1, i + 1);
    Sample.Y[size_t(i)] = Stat.Data().Elem(2, i + 1);
  }
  Sample.R = R;
}

TFitLine LeastSquaresLine(const TSamplePoints& Sample) {
  const size_t Count = std::min(Sample.X.size(), Sample.Y.size());
  if (Count < 2) return {};
  // Centred sums, two passes: a sample's x values can lie close together, where raw sums cancel.
  double MeanX = 0, MeanY = 0;
  for (size_t i = 0; i < Count; ++i) {
    MeanX += Sample.X[i];
    MeanY += Sample.Y[i];
  }
  MeanX /= double(Count);
  MeanY /= double(Count);
  double Sxx = 0, Sxy = 0;
  for (size_t i = 0; i < Count; ++i) {
    Sxx += (Sample.X[i] - MeanX) * (Sample.X[i] - MeanX);
    Sxy += (Sample.X[i] - MeanX) * (Sample.Y[i] - MeanY);
  }
  // Sxx is zero when all x are equal; the negated test also sends a NaN to the undefined line.
  if (!(Sxx > 0)) return {};
  const double Slope = Sxy / Sxx;
  return {MeanY - Slope * MeanX, Slope, true};
}

void TSamplePacer::SetSpeed(TSampleSpeed Speed) {
  if (Speed != fSpeed) fPendingSteps = 0;
  fSpeed = Speed;
}

void TSamplePacer::Restart() {
  fPendingSteps = 0;
  fHasBeat = false;
}

TSamplePacer::TClock::duration TSamplePacer::WaitBefore(TClock::time_point Now) const {
  switch (fSpeed) {
    case TSampleSpeed::Full:
      return TClock::duration::zero();
    case TSampleSpeed::Step:
      return fPendingSteps > 0 ? TClock::duration::zero() : TClock::duration::max();
    case TSampleSpeed::TwentyPerSecond:
    case TSampleSpeed::TwoPerSecond:
      break;
  }
  if (!fHasBeat) return TClock::duration::zero();
  return std::max(fBeat + SampleInterval(fSpeed) - Now, TClock::duration::zero());
}

void TSamplePacer::SampleDrawn(TClock::time_point Now) {
  if (fSpeed == TSampleSpeed::Step && fPendingSteps > 0) --fPendingSteps;
  const auto Interval = SampleInterval(fSpeed);
  const auto Due = fBeat + Interval;
  // Example at 50 ms: the beat was 50, so the sample is due at 100. Drawn at 130, the beat becomes
  // 100 and the next is due at 150. Drawn at 160 instead, 60 ms late, the beat restarts at 160.
  fBeat = fHasBeat && Interval > TClock::duration::zero() && Now - Due < Interval ? Due : Now;
  fHasBeat = true;
}
