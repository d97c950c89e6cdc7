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

// A new value on a plain screen (argument 10), or on a screen scaled by the argument / 10, where
// the picture is drawn again for the screen once per change.
void BM_NumLabNewValue(benchmark::State& State) {
  TNumLab Lab;
  Prepare(Lab);
  const double Ratio = State.range(0) / 10.0;
  double Value = 0;
  for (auto _ : State) {
    Lab.SetValue(Value += 0.0001);
    if (Ratio == 1) {
      benchmark::DoNotOptimize(Lab.Bitmap().Image().constBits());
      continue;
    }
    const QImage Picture =
        ScreenPicture(Lab.size(), Ratio, [&Lab](const TCanvasDevice& Device) { return Lab.RenderPicture(Device); });
    benchmark::DoNotOptimize(Picture.constBits());
  }
}
BENCHMARK(BM_NumLabNewValue)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
