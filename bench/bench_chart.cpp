// One full paint of the program's histogram chart, and a paint of 100,000 rectangles, each beside a
// baseline that draws the same rectangles with QPainter on a bare image: the ratio is what the chart's
// pipeline (frame, shadow, scales, data bitmap, copies) costs over the drawing itself.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "app/histogramchart.h"
#include "bench/randomrectangles.h"
#include "engine/simulation.h"
#include "chart/rchart.h"
#include "platform/canvas.h"

namespace {


// The histogram of the README's picture: coupling 50, 10 observations, 10,000 samples, seed 1.
void ShowProgramHistogram(TRChart& Chart) {
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(10);
  Run.Seed = 1;
  for (int s = 0; s < 10'000; ++s) Run.SimulationPass(Stat, 50);
  ShowHistogram(Chart, Run.HistoCnt, Run.NumSamples);
}

// The items' pixel rectangles in data-bitmap coordinates, both corners included, as the chart
// draws them.
std::vector<QRect> PixelRectangles(const TRChart& Chart) {
  std::vector<QRect> Result;
  Result.reserve(static_cast<size_t>(Chart.Count()));
  for (int i = 0; i < Chart.Count(); ++i) {
    const TChartItem& Item = Chart.Item(i);
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    Chart.DataToPixel(Item.Layer, Item.X1, Item.Y1, X1, Y1);
    Chart.DataToPixel(Item.Layer, Item.X2, Item.Y2, X2, Y2);
    const int Left = std::min(X1, X2) - Chart.MarginLeft(), Top = std::min(Y1, Y2) - Chart.MarginTop();
    Result.push_back(QRect(Left, Top, std::abs(X2 - X1) + 1, std::abs(Y2 - Y1) + 1));
  }
  return Result;
}

// Fill and outline, as the chart does for every bar; QPainter's 1-pixel outline of a w x h rectangle
// covers w + 1 columns, so the size is one less than the covered area.
void DrawBare(QImage& Image, const std::vector<QRect>& Rectangles) {
  QPainter Painter(&Image);
  Painter.setPen(QColor(Qt::black));
  Painter.setBrush(QColor(Qt::yellow));
  for (const QRect& R : Rectangles) Painter.drawRect(R.x(), R.y(), R.width() - 1, R.height() - 1);
}

// The program's chart with the items Fill puts in.
void PrepareChart(TRChart& Chart, void (*Fill)(TRChart&)) {
  ConfigureHistogramChart(Chart);
  Chart.CreateWnd();
  Fill(Chart);
}

void RunChartPaint(benchmark::State& State, void (*Fill)(TRChart&)) {
  TRChart Chart;
  PrepareChart(Chart, Fill);
  for (auto _ : State) Chart.Paint();
  State.counters["items"] = Chart.Count();
}

// The same rectangles, at the same pixels, with QPainter on a bare image of the data area's size.
void RunBarePainter(benchmark::State& State, void (*Fill)(TRChart&)) {
  TRChart Chart;
  PrepareChart(Chart, Fill);
  const std::vector<QRect> Rectangles = PixelRectangles(Chart);
  QImage Image(Chart.DataBitmap().Width(), Chart.DataBitmap().Height(), QImage::Format_RGB32);
  Image.fill(Qt::white);
  for (auto _ : State) DrawBare(Image, Rectangles);
  benchmark::DoNotOptimize(Image.constBits());
  State.counters["items"] = static_cast<double>(Rectangles.size());
}

void BM_ChartPaintHistogram(benchmark::State& State) { RunChartPaint(State, ShowProgramHistogram); }
void BM_BarePainterHistogram(benchmark::State& State) { RunBarePainter(State, ShowProgramHistogram); }
void BM_ChartPaintManyRectangles(benchmark::State& State) { RunChartPaint(State, AddRandomRectangles); }
void BM_BarePainterManyRectangles(benchmark::State& State) { RunBarePainter(State, AddRandomRectangles); }

}  // namespace

BENCHMARK(BM_ChartPaintHistogram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePainterHistogram)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChartPaintManyRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePainterManyRectangles)->Unit(benchmark::kMillisecond);
