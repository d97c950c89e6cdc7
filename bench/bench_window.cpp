// The simulation as a user runs it: inside the main window's Start handler, with the window shown
// (offscreen), a round of message handling per sample and a repaint of the chart every 100 samples.
// Beside it the same samples drawn by the engine alone, and the time from a Stop click to the end of
// the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "app/aboutbox.h"
#include "app/frmzorbat.h"
#include "app/samplewindow.h"
#include "engine/simulation.h"
#include "hostlink/programinfo.h"
#include "numlib/curvefit.h"
#include "platform/application.h"

namespace {

constexpr int32_t SamplesPerRun = 20'000;

// The program's choice of event dispatcher, made before main() creates the application.
const bool DispatcherChosen = (PreferPlainEventDispatcher(), true);

// The main window, shown, under a program name of its own (no About box: it would wait for a click).
class TShownWindow {
public:
  TShownWindow() {
    ProgramPathHook = [this] { return Dir.path().toStdString() + "/zorbatbench"; };
    Window = std::make_unique<TFrmZaviZave>();
    Window->show();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  }

  // One run of Samples samples with n observations, ended from the per-sample hook.
  void Run(int Observations, int32_t Samples) {
    Window->ScrBNobserv->setValue(Observations);
    Window->OnSampleCounted = [this, Samples] {
      if (Window->Simulation.NumSamples == Samples) Window->Simulation.StopSimul = true;
    };
    Window->SBButGoClick();
    Window->SBButStopClick();
  }

  QTemporaryDir Dir;
  std::unique_ptr<TFrmZaviZave> Window;
};

// Made once, and gone with the application object (a window must not outlive it).
TShownWindow* ShownInstance = nullptr;
TShownWindow& Shown() {
  if (!ShownInstance) {
    ShownInstance = new TShownWindow;
    qAddPostRoutine([] {
      delete ShownInstance;
      ShownInstance = nullptr;
    });
  }
  return *ShownInstance;
}

void BM_WindowRun(benchmark::State& State) {
  const int Observations = static_cast<int>(State.range(0));
  TShownWindow& W = Shown();
  for (auto _ : State) W.Run(Observations, SamplesPerRun);
  State.SetItemsProcessed(State.iterations() * SamplesPerRun);
}
BENCHMARK(BM_WindowRun)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Runs with and without the sample window open at full speed, taken in turns. The window shows the latest sample at most 30 times a second;
// "cost %" is how much longer a watched run takes than a plain one. Runs of 100,000 samples (about
// a third of a second) stand for the long runs a class watches.
void BM_WindowRunWatchedVsPlain(benchmark::State& State) {
  using Clock = std::chrono::steady_clock;
  constexpr int32_t Samples = 100'000;
  const int Observations = static_cast<int>(State.range(0));
  TShownWindow& W = Shown();
  W.Window->SetSampleChoices({TSampleSpeed::Full, std::nullopt, std::nullopt}, false);
  W.Window->OpenSampleWindow();
  TSampleWindow& Watching = *W.Window->SampleWindow();
  Clock::duration Plain{}, Watched{};
  const int64_t ShownBefore = Watching.SamplesShown();
  bool PlainFirst = true;
  for (auto _ : State) {
    // Plain, watched, watched, plain, ...: a drift of the machine's speed weighs on both alike.
    const bool Order[2] = {!PlainFirst, PlainFirst};
    PlainFirst = !PlainFirst;
    for (const bool Open : Order) {
      if (Open) W.Window->OpenSampleWindow(); else Watching.close();
      // Opening and closing (the window system's events and the first paint) are not the run's.
      for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
      const auto Start = Clock::now();
      W.Run(Observations, Samples);
      (Open ? Watched : Plain) += Clock::now() - Start;
    }
  }
  Watching.close();
  const double WatchedSeconds = std::chrono::duration<double>(Watched).count();
  State.counters["cost %"] = 100 * (WatchedSeconds / std::chrono::duration<double>(Plain).count() - 1);
  State.counters["pictures/s"] = double(Watching.SamplesShown() - ShownBefore) / WatchedSeconds;
  State.SetItemsProcessed(State.iterations() * 2 * Samples);
}
BENCHMARK(BM_WindowRunWatchedVsPlain)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(12);

// One picture of a sample of n pairs in the sample window, on the screen.
void BM_SamplePicture(benchmark::State& State) {
  const int Observations = static_cast<int>(State.range(0));
  TShownWindow& W = Shown();
  W.Window->OpenSampleWindow();
  TSimulation Run;
  Run.ClearRun(Observations);
  Run.Seed = 1;
  TCurveFit Stat(nullptr);
  // Two samples in turn, so that every picture changes what the screen shows, as in a run.
  TSamplePoints Samples[2];
  for (TSamplePoints& Sample : Samples) {
    Run.SimulationPass(Stat, 50);
    TakeSample(Stat, Run.LastR, Sample);
  }
  TRecentValues Recent;
  for (int i = 0; i < TRecentValues::Capacity; ++i) Recent.Add(i / 20.0 - 0.5);
  size_t Turn = 0;
  for (auto _ : State) {
    Recent.Add(Samples[Turn].R);
    W.Window->SampleWindow()->ShowSample(Samples[Turn], Recent);
    QCoreApplication::processEvents();
    Turn ^= 1;
  }
  W.Window->SampleWindow()->close();
}
BENCHMARK(BM_SamplePicture)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same samples without the window: the engine's passes back to back.
void BM_HeadlessRun(benchmark::State& State) {
  const int Observations = static_cast<int>(State.range(0));
  TCurveFit Stat(nullptr);
  TSimulation Run;
  for (auto _ : State) {
    Run.ClearRun(Observations);
    Run.SeedRandom();
    for (int32_t s = 0; s < SamplesPerRun; ++s) Run.SimulationPass(Stat, 0);
    benchmark::DoNotOptimize(Run.HistoCnt);
  }
  State.SetItemsProcessed(State.iterations() * SamplesPerRun);
}
BENCHMARK(BM_HeadlessRun)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// From the moment the Stop button's click is handled (inside the run's message handling) until
// Start's handler returns: one more sample, as the loop tests its flag before every pass.
void BM_StopClickToEndOfRun(benchmark::State& State) {
  const int Observations = static_cast<int>(State.range(0));
  TShownWindow& W = Shown();
  W.Window->ScrBNobserv->setValue(Observations);
  using Clock = std::chrono::steady_clock;
  Clock::time_point Clicked;
  const auto Connection =
      QObject::connect(W.Window->SBButStop, &QPushButton::clicked, [&] { Clicked = Clock::now(); });
  for (auto _ : State) {
    W.Window->OnSampleCounted = [&W] {
      if (W.Window->Simulation.NumSamples == 1000)
        QMetaObject::invokeMethod(W.Window->SBButStop, "click", Qt::QueuedConnection);
    };
    W.Window->SBButGoClick();
    State.SetIterationTime(std::chrono::duration<double>(Clock::now() - Clicked).count());
  }
  QObject::disconnect(Connection);
}
BENCHMARK(BM_StopClickToEndOfRun)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The two costs of a run beside the samples: one round of message handling with nothing pending,
// and one rebuild of the histogram with the paint that puts it on the screen.
void BM_MessageRound(benchmark::State& State) {
  TShownWindow& W = Shown();
  // Argument 1: with the sample window open beside the main window.
  if (State.range(0)) W.Window->OpenSampleWindow();
  for (auto _ : State) QCoreApplication::processEvents();
  if (State.range(0)) W.Window->SampleWindow()->close();
}
BENCHMARK(BM_MessageRound)->Arg(0)->Arg(1);

void BM_HistogramRepaint(benchmark::State& State) {
  TShownWindow& W = Shown();
  W.Run(10, 1000);
  for (auto _ : State) {
    W.Window->ShowHistogram();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_HistogramRepaint)->Unit(benchmark::kMicrosecond);

// The program's start-up with a hostile translation: every key the program looks up has a text of
// Argument bytes without a line break (the longest a translation keeps is MaxItlTextLength), beside
// the shipped English texts (Argument 0). Each iteration creates both windows, shows the main window,
// lets its start-up fill and show the About box, closes the box and handles what is pending.
void BM_StartUpWithLongTexts(benchmark::State& State) {
  const auto Length = static_cast<size_t>(State.range(0));
  QTemporaryDir Dir;
  const std::string Program = Dir.path().toStdString() + "/zorbatlongtexts";
  const auto SavedPath = ProgramPathHook;
  ProgramPathHook = [&] { return Program; };
  {
    std::ifstream Shipped(ZORBAT_TRANSLATIONS_DIR "/zorbat_en.itl", std::ios::binary);
    std::ostringstream Bytes;
    if (Length == 0) {
      Bytes << Shipped.rdbuf();
    } else {
      // The shipped keys with texts of one letter repeated: one word as long as the text.
      std::string Line;
      while (std::getline(Shipped, Line))
        if (const size_t Separator = Line.find("]="); Separator != std::string::npos)
          Bytes << Line.substr(0, Separator + 2) << std::string(Length, 'W') << "|$$\r\n";
    }
    std::ofstream(Program + ".itl", std::ios::binary) << Bytes.str();
  }
  for (auto _ : State) {
    auto Main = std::make_unique<TFrmZaviZave>();
    auto About = std::make_unique<TFrmAbout>();
    bool Closed = false;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
      if (QApplication::activeModalWidget() != About.get()) return;
      About->done(0);
      Closed = true;
    });
    Watch.start(0);
    Main->show();
    while (!Closed) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  ProgramPathHook = SavedPath;
}
BENCHMARK(BM_StartUpWithLongTexts)->Arg(0)->Arg(1 << 10)->Arg(16 << 10)->Arg(3 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
