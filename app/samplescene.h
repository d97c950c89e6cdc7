#pragma once
// What the sample window shows and when, apart from its painting: the fixed axes of a population, the
// least-squares line of one sample, the r values of the last samples, and the pace of a run at the
// speeds a class can follow.

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/simulation.h"

class TCurveFit;

// How fast a run draws its samples while the sample window is open. Full speed is the window's own
// pace (as fast as the machine allows, the histogram redrawn every 100 samples); the others draw one
// sample per interval or per request, and redraw the histogram after every sample.
enum class TSampleSpeed : uint8_t { Full, TwentyPerSecond, TwoPerSecond, Step };

// The interval between two samples at a timed speed; zero for full speed and for step.
std::chrono::milliseconds SampleInterval(TSampleSpeed Speed);

// The axes of the scatter: the same for every sample of a run, so that samples compare at a glance.
struct TSampleAxes {
  double XLow, XHigh, YLow, YHigh;
  bool operator==(const TSampleAxes&) const = default;
};
// The program's pairs: x in [0, 1] and y in the range (1 - |c|)·u + c·x takes for u, x in [0, 1]
// ([0, 1] for c >= 0, [c, 1 + c] below). The normal population: +-3.5 both ways (beyond lie about
// 5 in 10,000 values; they fall outside the picture).
TSampleAxes SampleAxesOf(TPopulation Population, double Coupling);

// One sample as the window shows it: its pairs and its r.
struct TSamplePoints {
  std::vector<double> X, Y;
  double R = 0;
};
// Copies the pairs the engine left in Stat after its last pass (the vectors keep their storage).
void TakeSample(const TCurveFit& Stat, double R, TSamplePoints& Sample);

// y = Intercept + Slope·x by least squares; not defined when the x values do not vary.
struct TFitLine {
  double Intercept = 0, Slope = 0;
  bool Defined = false;
};
TFitLine LeastSquaresLine(const TSamplePoints& Sample);

// The r values of the last Capacity samples, newest first.
class TRecentValues {
public:
  static constexpr int Capacity = 20;
  void Add(double Value) {
    fValues[size_t(fNext)] = Value;
    fNext = (fNext + 1) % Capacity;
    if (fCount < Capacity) ++fCount;
  }
  void Clear() { fCount = fNext = 0; }
  int Count() const { return fCount; }
  // Age 0 is the newest value, Count() - 1 the oldest.
  double Value(int Age) const { return fValues[size_t((fNext - 1 - Age + 2 * Capacity) % Capacity)]; }

private:
  std::array<double, Capacity> fValues{};
  int fNext = 0, fCount = 0;
};

// When the next sample of a run may be drawn at the chosen speed. A change of speed applies from the
// next sample on; at the step speed each request allows exactly one sample, however quickly the
// requests come.
class TSamplePacer {
public:
  using TClock = std::chrono::steady_clock;

  TSampleSpeed Speed() const { return fSpeed; }
  // Requests made at the step speed belong to it: a change of speed drops those not yet drawn.
  void SetSpeed(TSampleSpeed Speed);
  void RequestStep() { ++fPendingSteps; }
  int64_t PendingSteps() const { return fPendingSteps; }
  // Forgets the last sample and the pending requests (a new run).
  void Restart();

  // How long to wait at Now before the next sample: zero when it is due, TClock::duration::max()
  // when only a step request can make it due.
  TClock::duration WaitBefore(TClock::time_point Now) const;
  // A sample was drawn at Now: it uses up one request at the step speed. A timed speed keeps its beat
  // from sample to sample (a late sample does not delay the next), unless the run fell a whole
  // interval behind, when the beat starts again from Now.
  void SampleDrawn(TClock::time_point Now);

private:
  TSampleSpeed fSpeed = TSampleSpeed::Full;
  int64_t fPendingSteps = 0;
  bool fHasBeat = false;
  TClock::time_point fBeat{};  // when the last sample was due
};

// At most one picture of the latest sample per Interval (the first one at once).
class TUpdateLimit {
public:
  explicit TUpdateLimit(std::chrono::steady_clock::duration Interval) : fInterval(Interval) {}
  // True when a picture may be shown at Now, which then counts as the last one.
  bool Due(std::chrono::steady_clock::time_point Now) {
    if (Wait(Now) > std::chrono::steady_clock::duration::zero()) return false;
    fShown = true;
    fLast = Now;
    return true;
  }
  // How long until a picture may be shown.
  std::chrono::steady_clock::duration Wait(std::chrono::steady_clock::time_point Now) const {
    if (!fShown || Now - fLast >= fInterval) return std::chrono::steady_clock::duration::zero();
    return fLast + fInterval - Now;
  }
  void Reset() { fShown = false; }

private:
  std::chrono::steady_clock::duration fInterval;
  std::chrono::steady_clock::time_point fLast{};
  bool fShown = false;
};
