// Paints of the program's chart (658 x 391) holding many markers, a long line-to polyline or a
// dense grid, each beside a baseline that draws the same pixels with QPainter on a bare image of
// the data area: the ratio is what the chart's item pipeline costs over the drawing itself.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>
#include <vector>

#include "app/histogramchart.h"
#include "chart/rchart.h"

namespace {

constexpr int ManyMarkers = 10'000;
constexpr int ManyPoints = 100'000;

struct TBenchChart {
  TBenchChart() {
    ConfigureHistogramChart(Chart);
    Chart.CreateWnd();
    Chart.SetDeferPainting(true);
    Chart.SetLayerRange(1, -1, 0, 1, 1);
  }
  QPoint DataPixel(double X, double Y) const {
    int PX, PY;
    Chart.DataToPixel(1, X, Y, PX, PY);
    return {PX - Chart.MarginLeft(), PY - Chart.MarginTop()};
  }
  QImage BareImage() const {
    QImage Image(Chart.DataBitmap().Width(), Chart.DataBitmap().Height(), QImage::Format_RGB32);
    Image.fill(Qt::white);
    return Image;
  }
  TRChart Chart;
};

std::vector<std::pair<double, double>> RandomPoints(int Count) {
  std::mt19937 Random(1);
  std::uniform_real_distribution<double> X(-1, 1), Y(0, 1);
  std::vector<std::pair<double, double>> Points;
  for (int i = 0; i < Count; ++i) Points.emplace_back(X(Random), Y(Random));
  return Points;
}

// A curve that crosses the data area many times, as a long measurement does.
std::vector<std::pair<double, double>> CurvePoints(int Count) {
  std::vector<std::pair<double, double>> Points;
  for (int i = 0; i < Count; ++i) {
    const double X = -1 + 2.0 * i / (Count - 1);
    Points.emplace_back(X, 0.5 + 0.45 * std::sin(300 * X) * std::cos(7 * X));
  }
  return Points;
}

void BM_ChartMarkers(benchmark::State& State) {
  TBenchChart B;
  for (const auto& [X, Y] : RandomPoints(ManyMarkers)) B.Chart.AddMarker(X, Y, static_cast<int>(State.range(0)));
  B.Chart.SetDeferPainting(false);
  for (auto _ : State) B.Chart.Paint();
}

// Code 3, a plus of 7 x 7 pixels: two lines, both ends included. Code 24, a filled circle in the box
// of 7 x 7 pixels.
void BM_BareMarkers(benchmark::State& State) {
  TBenchChart B;
  std::vector<QPoint> Pixels;
  for (const auto& [X, Y] : RandomPoints(ManyMarkers)) Pixels.push_back(B.DataPixel(X, Y));
  QImage Image = B.BareImage();
  const bool Plus = State.range(0) == 3;
  for (auto _ : State) {
    QPainter Painter(&Image);
    Painter.setPen(QColor(Qt::black));
    Painter.setBrush(QColor(Qt::black));
    for (const QPoint& P : Pixels)
      if (Plus) {
        Painter.drawLine(P.x() - 3, P.y(), P.x() + 3, P.y());
        Painter.drawLine(P.x(), P.y() - 3, P.x(), P.y() + 3);
      } else {
        Painter.drawEllipse(P.x() - 3, P.y() - 3, 6, 6);
      }
  }
  benchmark::DoNotOptimize(Image.constBits());
}

void BM_ChartPolyline(benchmark::State& State) {
  TBenchChart B;
  const auto Points = CurvePoints(ManyPoints);
  B.Chart.MoveTo(Points[0].first, Points[0].second);
  for (size_t i = 1; i < Points.size(); ++i) B.Chart.LineTo(Points[i].first, Points[i].second);
  B.Chart.SetDeferPainting(false);
  for (auto _ : State) B.Chart.Paint();
}

void BM_BarePolyline(benchmark::State& State) {
  TBenchChart B;
  std::vector<QPoint> Pixels;
  for (const auto& [X, Y] : CurvePoints(ManyPoints)) Pixels.push_back(B.DataPixel(X, Y));
  QImage Image = B.BareImage();
  for (auto _ : State) {
    QPainter Painter(&Image);
    Painter.setPen(QColor(Qt::black));
    Painter.drawPolyline(Pixels.data(), static_cast<int>(Pixels.size()));
  }
  benchmark::DoNotOptimize(Image.constBits());
}

// 1000 vertical and 1000 horizontal lines: the most a grid draws.
void BM_ChartGrid(benchmark::State& State) {
  TBenchChart B;
  B.Chart.SetGridStyle(gsLines);
  B.Chart.SetGridDx(2.0 / 1000 * 0.999);
  B.Chart.SetGridDy(1.0 / 1000 * 0.999);
  B.Chart.SetDeferPainting(false);
  for (auto _ : State) B.Chart.Paint();
}

void BM_BareGrid(benchmark::State& State) {
  TBenchChart B;
  QImage Image = B.BareImage();
  const int Right = Image.width() - 1, Bottom = Image.height() - 1;
  std::vector<int> Columns, Rows;
  for (int i = 0; i < 1000; ++i) {
    Columns.push_back(B.DataPixel(-1 + i * (2.0 / 1000 * 0.999), 0).x());
    Rows.push_back(B.DataPixel(0, i * (1.0 / 1000 * 0.999)).y());
  }
  for (auto _ : State) {
    QPainter Painter(&Image);
    Painter.setPen(QColor(Qt::black));
    for (int X : Columns) Painter.drawLine(X, 0, X, Bottom - 1);
    for (int Y : Rows) Painter.drawLine(0, Y, Right - 1, Y);
  }
  benchmark::DoNotOptimize(Image.constBits());
}

}  // namespace

BENCHMARK(BM_ChartMarkers)->Arg(3)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMarkers)->Arg(3)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePolyline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGrid)->Unit(benchmark::kMillisecond);
