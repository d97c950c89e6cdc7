// The mouse on the chart: one move of the rubber band on a 1000 x 800 chart of 100,000 rectangles
// beside a full paint of the same chart (the band is drawn in exclusive-or over the finished picture,
// so a move should cost a small fraction of a paint), and one pan step on the program's histogram
// chart (new ranges and the paint that shows them).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/histogramchart.h"
#include "bench/randomrectangles.h"
#include "chart/rchart.h"
#include "engine/random.h"
#include "engine/simulation.h"

namespace {


void Send(TRChart& Chart, QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Held) {
  QMouseEvent Event(Type, QPointF(P), Chart.mapToGlobal(QPointF(P)), Button, Held, Qt::NoModifier);
  QCoreApplication::sendEvent(&Chart, &Event);
}

// 1000 x 800 pixels with the crowded picture.
void PrepareLargeChart(TRChart& Chart) {
  Chart.SetBounds(0, 0, 1000, 800);
  Chart.CreateWnd();
  AddRandomRectangles(Chart);
}

void BM_FullPaintLargeChart(benchmark::State& State) {
  TRChart Chart;
  PrepareLargeChart(Chart);
  for (auto _ : State) Chart.Paint();
}

void BM_RubberBandMoveLargeChart(benchmark::State& State) {
  TRChart Chart;
  PrepareLargeChart(Chart);
  int Paints = 0;
  Chart.OnScalesRendered = [&](TObject*, TCanvas*&, int, int) { ++Paints; };
  Chart.SetMouseAction(maRubberBand);
  Send(Chart, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
  // A band of most of the data area, its corner moving by a pixel to and fro.
  int Step = 0;
  for (auto _ : State) {
    Send(Chart, QEvent::MouseMove, {900 + Step % 2, 700 + Step % 2}, Qt::NoButton, Qt::LeftButton);
    ++Step;
  }
  Send(Chart, QEvent::MouseButtonRelease, {900, 700}, Qt::RightButton, Qt::LeftButton);
  State.counters["paints"] = Paints;
}

// The histogram of the README's picture: coupling 50, 10 observations, 10,000 samples, seed 1.
void BM_PanStepHistogram(benchmark::State& State) {
  TRChart Chart;
  ConfigureHistogramChart(Chart);
  Chart.CreateWnd();
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(10);
  Run.Seed = 1;
  for (int s = 0; s < 10'000; ++s) Run.SimulationPass(Stat, 50);
  ShowHistogram(Chart, Run.HistoCnt, Run.NumSamples);
  Chart.SetMouseAction(maPan);
  Send(Chart, QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton, Qt::LeftButton);
  Send(Chart, QEvent::MouseMove, {301, 200}, Qt::NoButton, Qt::LeftButton);  // starts the drag
  int Step = 0;
  for (auto _ : State) {
    Send(Chart, QEvent::MouseMove, {310 + Step % 20, 200 + Step % 7}, Qt::NoButton, Qt::LeftButton);
    ++Step;
  }
  Send(Chart, QEvent::MouseButtonRelease, {300, 200}, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

BENCHMARK(BM_FullPaintLargeChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandMoveLargeChart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanStepHistogram)->Unit(benchmark::kMicrosecond);
