// One labelled 600-pixel scale drawn into a bitmap, as a chart draws its axes, beside a baseline that
// draws the same lines and texts with the canvas directly: the ratio is the cost of the tick logic.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/canvas.h"
#include "platform/datetime.h"
#include "scale/scale.h"

namespace {

constexpr int Width = 600, Height = 60;

// The last three are the densest scales there are, all with MinTicks 0 (a step of one): the calendar
// values from 9999-12-31 to the highest 3000000 drawn as numbers (41,536 labelled ticks and as many
// short ones; the calendar walk itself has no date to label there), 0..100000 (the walks' cap of
// 100,000 ticks), and a logarithmic axis of less than a decade, 2.792e16..9.444e15, with 1.8e16
// ticks (the slowest input the fuzzing of the walks found).
enum TKind { Linear, Logarithmic, Calendar, DenseDayNumbers, DenseLinear, DenseLogarithmic };

double Day(int Year, int Month, int DayOfMonth) {
  int32_t Number = 0;
  EncodeDate(Year, Month, DayOfMonth, Number);
  return Number;
}

void Configure(TScale& S, TKind Kind) {
  S.BeginLoading();
  S.Loaded();
  S.SetBounds(0, 0, Width, Height);
  S.SetTransparent(true);
  S.SetInChart(true);
  switch (Kind) {
    case Linear: S.SetRangeLow(-1); S.SetRangeHigh(1); break;
    case Logarithmic: S.SetRangeLow(1); S.SetRangeHigh(1e5); S.SetMinTicks(6); S.SetLogarithmic(true); break;
    case Calendar:
      S.SetLabelType(ftDateTime);
      S.SetRangeLow(Day(2026, 1, 1));
      S.SetRangeHigh(Day(2027, 1, 1));
      break;
    case DenseDayNumbers:
      S.SetRangeLow(2958465);
      S.SetRangeHigh(3000000);
      S.SetMinTicks(0);
      break;
    case DenseLinear: S.SetRangeLow(0); S.SetRangeHigh(100000); S.SetMinTicks(0); break;
    case DenseLogarithmic:
      S.SetRangeLow(2.792e16);
      S.SetRangeHigh(9.444e15);
      S.SetMinTicks(0);
      S.SetLogarithmic(true);
      break;
  }
}

void BM_DrawScale(benchmark::State& State) {
  TBitmap Target(Width, Height);
  TScale Scale;
  Configure(Scale, static_cast<TKind>(State.range(0)));
  Scale.SetTargetCanvas(&Target.Canvas(), 0, 0);
  int Drawn = 0;
  Scale.OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int, int) { ++Drawn; };
  for (auto _ : State) {
    Drawn = 0;
    Scale.ForcePaint();
  }
  State.counters["ticks"] = Scale.NumTicks();  // recorded in the tick list
  State.counters["drawn"] = Drawn;
}

// The same primitives without the scale: one line per tick and one text per label, at the places the
// scale drew them.
void BM_DrawPrimitives(benchmark::State& State) {
  TBitmap Target(Width, Height);
  TScale Scale;
  Configure(Scale, static_cast<TKind>(State.range(0)));
  TTickSettings Settings;
  Settings.RangeLow = Scale.RangeLow();
  Settings.RangeHigh = Scale.RangeHigh();
  Settings.Logarithmic = Scale.Logarithmic();
  Settings.MinTicks = Scale.MinTicks();
  Settings.LabelType = Scale.LabelType();
  const TScaleTicks Ticks = ComputeTicks(Settings);
  struct TLine { int X, Length; bool Labelled; QString Text; };
  std::vector<TLine> Lines;
  for (const TScaleTick& T : Ticks.Ticks)
    Lines.push_back({Scale.ValueToPixel(T.Value), T.Long ? 7 : 4, T.Labelled, QString::fromStdString(T.Label)});
  TCanvas& C = Target.Canvas();
  C.Brush.Style = bsClear;
  const int Y = Height - 21;
  for (auto _ : State) {
    for (const TLine& L : Lines) {
      C.MoveTo(L.X, Y);
      C.LineTo(L.X, Y - L.Length);
      if (L.Labelled) C.TextOut(L.X - C.TextWidth(L.Text) / 2, Y - C.TextHeight(L.Text) - 7, L.Text);
    }
    C.MoveTo(20, Y);
    C.LineTo(Width - 21, Y);
  }
  State.counters["ticks"] = static_cast<double>(Lines.size());
}

}  // namespace

BENCHMARK(BM_DrawScale)->Arg(Linear)->Arg(Logarithmic)->Arg(Calendar);
BENCHMARK(BM_DrawScale)->Arg(DenseDayNumbers)->Arg(DenseLinear)->Arg(DenseLogarithmic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPrimitives)->Arg(Linear)->Arg(Logarithmic)->Arg(Calendar);
