#pragma once
// The sample window: the pairs of the latest sample as a scatter with their least-squares line and r
// in large digits, the r of the last 20 samples on an r axis, the speed of the run and the seed it
// started from. It draws what it is given; the main window runs the samples and paces them.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "app/samplescene.h"
#include "app/teachingview.h"

class QLabel;
class QPushButton;
class QRadioButton;
class TRChart;

class TSampleWindow : public QWidget {
  Q_OBJECT

public:
  // A window of its own beside Parent (closed with it); texts come from TextOf.
  TSampleWindow(QWidget* Parent, const TTextOf& TextOf);

  TRChart* Scatter;
  TRChart* Strip;  // the last 20 values of r
  QLabel* RLabel;
  QLabel* SeedLabel;
  QPushButton* NextButton;
  // In the order of TSampleSpeed.
  std::array<QRadioButton*, 4> SpeedButtons{};

  TSampleSpeed Speed() const { return fSpeed; }
  // Shows Speed as chosen, without reporting it.
  void SetSpeed(TSampleSpeed Speed);
  // The axes of the samples to come; the scatter is drawn empty on them.
  void SetAxes(const TSampleAxes& Axes);
  // Draws Sample and the latest values of r (Recent, newest first) with one paint of each chart.
  void ShowSample(const TSamplePoints& Sample, const TRecentValues& Recent);
  // Samples drawn by ShowSample since the window was made: what a benchmark and the tests count.
  int64_t SamplesShown() const { return fSamplesShown; }
  // The seed of the run in the window (none before the first Start) and the seed fixed for the next
  // Start (none: the clock).
  void ShowSeeds(std::optional<uint32_t> RunSeed, std::optional<uint32_t> NextSeed);

  // The user chose a speed.
  std::function<void(TSampleSpeed)> OnSpeedChosen;
  // "Next sample" was clicked, or Space pressed, at the step speed: one sample is asked for.
  std::function<void()> OnNextSample;
  // The window was closed (it is hidden by then).
  std::function<void()> OnClosed;

protected:
  void resizeEvent(QResizeEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void PlaceComponents();
  void DrawScatter(const TSamplePoints* Sample);
  void DrawStrip(const TRecentValues& Recent);
  void NextRequested();

  QWidget* fControls = nullptr;  // the speeds, Next sample and the seeds, below the charts
  TTextOf fTextOf;
  TSampleSpeed fSpeed = TSampleSpeed::Full;
  TSampleAxes fAxes{0, 1, 0, 1};
  int64_t fSamplesShown = 0;
};
