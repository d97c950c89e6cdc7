// The numeric label's picture: composed again for every new value while a run counts.
#include <benchmark/benchmark.h>

#include "platform/screenpicture.h"
#include "widgets/numlab.h"

namespace {

void Prepare(TNumLab& Lab) {
  Lab.SetLeftText(QStringLiteral("r ="));
  Lab.SetRightText(QStringLiteral("mV"));
  Lab.SetPrecision(4);
}

void BM_NumLabNewValue(benchmark::State& State) {
  TNumLab Lab;
  Prepare(Lab);
  double Value = 0;
  for (auto _ : State) {
    Lab.SetValue(Value += 0.0001);
    benchmark::DoNotOptimize(Lab.Bitmap().Image().constBits());
  }
}
BENCHMARK(BM_NumLabNewValue)->Unit(benchmark::kMicrosecond);

// A new value on a screen scaled by 1.5: drawn at 2 and made smaller, once per change.
void BM_NumLabNewValueAtOneAndAHalf(benchmark::State& State) {
  TNumLab Lab;
  Prepare(Lab);
  double Value = 0;
  for (auto _ : State) {
    Lab.SetValue(Value += 0.0001);
    const QImage Picture =
        ScreenPicture(Lab.size(), 1.5, [&Lab](const TCanvasDevice& Device) { return Lab.RenderPicture(Device); });
    benchmark::DoNotOptimize(Picture.constBits());
  }
}
BENCHMARK(BM_NumLabNewValueAtOneAndAHalf)->Unit(benchmark::kMicrosecond);

}  // namespace
