/*
 * Runs the program's modes without a window: help, version, a single correlation estimate, a
 * threaded simulation, and the default run that prints a text histogram. RunCommandLine parses the
 * arguments into a TRequest, turns a TUsageError into ExitUsage, and dispatches on the mode.
 * Simulate seeds a TSimulation from the request and draws the samples, optionally catching Ctrl-C
 * and showing a progress line. It writes the CSV and summary to Out first and draws any PNG or PDF
 * picture afterwards. Each picture writer starts its own offscreen QApplication when none exists
 * yet.
 */
#include "app/cli.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

#include "app/cliparse.h"
#include "app/config.h"
#include "app/countscsv.h"
#include "app/histogramchart.h"
#include "app/interrupt.h"
#include "app/progressline.h"
#include "app/savefile.h"
#include "app/summarylines.h"
#include "app/teachingview.h"
#include "engine/simulation.h"
#include "engine/threadedrun.h"
#include "chart/rchart.h"
#include "numlib/correlationdensity.h"
#include "platform/canvas.h"

namespace {

// What the program does without arguments until the window takes over: a run that shows the
// typical skewed distribution of r for a strong coupling.
constexpr int DefaultCoupling = 50;
constexpr int DefaultObservations = 10;
// Together with DefaultCoupling, these make the default mode's run: 100000 samples of 10 pairs
// each.
constexpr int32_t DefaultSamples = 100000;
// The length in characters of the bar for the largest count; every other bar is scaled against it.
constexpr int TextBarWidth = 60;

const char* const HelpText =
    "zorbat - how the sample correlation coefficient r is distributed\n"
    "\n"
    "Usage:\n"
    "  zorbat [--language LANG]\n"
    "      open the window (without a display: run 100000 samples with coupling 50 and\n"
    "      10 observations and print a text histogram)\n"
    "  zorbat --simulate --coupling P --observations N --samples S [--seed K] [--threads T]\n"
    "                 [--population POP] [--summary]\n"
    "                 [--png FILE] [--pdf FILE] [--theory] [--titles] [--rho-line]\n"
    "      run S samples of N pairs and print the 51 classes of r as CSV:\n"
    "      class,lower,upper,count,density (density = 25 * count / S);\n"
    "      with --summary also the summary of r as \"# \" comment lines after the CSV;\n"
    "      with --png also save the window's histogram chart (658 x 391) as a PNG picture.\n"
    "      The first Ctrl-C ends the run early: the CSV then holds the first k samples\n"
    "      (density = 25 * count / k), one line on standard error says k, and the exit\n"
    "      status is 130; a second Ctrl-C ends zorbat at once\n"
    "  zorbat --estimate --coupling P [--seed K] [--population POP]\n"
    "      print r of 1000 pairs for the coupling, with 17 significant digits\n"
    "  zorbat --help\n"
    "      print this text\n"
    "  zorbat --version\n"
    "      print the program's name and version\n"
    "\n"
    "Options (\"--name value\" or \"--name=value\"):\n"
    "  --coupling P       coupling scroll bar position, -100..100 (c = P / 100)\n"
    "  --observations N   pairs per sample, 3..100\n"
    "  --samples S        samples to draw, 1..2147483647\n"
    "  --seed K           generator state at the start, 0..4294967295 (default: the clock)\n"
    "  --threads T        threads of a --simulate run, 1..1024 (default: one per usable core);\n"
    "                     the counts are the same for every T\n"
    "  --population POP   where the pairs come from: classic (the program's own pairs, x uniform,\n"
    "                     y a mix of uniforms; the default) or normal (a bivariate normal\n"
    "                     population with the same correlation rho)\n"
    "  --summary          --simulate: after the CSV, the samples, mean and standard deviation of\n"
    "                     r, its 2.5 % and 97.5 % points and rho as \"# \" lines (the same for\n"
    "                     every T); with --png also as a box in the picture\n"
    "  --png FILE         save the histogram chart as a PNG picture to FILE (--simulate only)\n"
    "  --pdf FILE         save it on an A4 page as PDF, drawn at 600 pixels per inch (--simulate only)\n"
    "  --theory           with --png or --pdf: draw the normal-theory density of r over the histogram\n"
    "  --titles           with --png or --pdf: axis titles (r, density)\n"
    "  --rho-line         with --png or --pdf: a dashed line at rho, the population's correlation\n"
    "  --language LANG    the window's language: de or en (default: from LC_ALL, LC_MESSAGES\n"
    "                     or LANG; a zorbat.itl beside the program wins)\n"
    "\n"
    "Exit status: 0 on success, 1 when the picture cannot be written, 2 on a missing, malformed or\n"
    "out-of-range argument or an unknown language, 130 when Ctrl-C ended a run.\n";

// A given seed is narrowed to uint32_t; without one, the generator is seeded by SeedRandom. A
// missing population means the classic pairs.
void StartGenerator(TSimulation& Run, const TRequest& Request) {
  if (const auto Start = Request.Get(OptSeed))
    Run.Seed = static_cast<uint32_t>(*Start);
  else
    Run.SeedRandom();
  Run.Population = Request.Population.value_or(TPopulation::Classic);
}

// One thread per usable core, capped at the option's maximum so the default stays within what the
// option accepts.
int DefaultThreads() { return static_cast<int>(std::min<int64_t>(UsableCores(), OptThreads.Max)); }

// Class i starts at (i - 25) / 25. Class 0 starts at -1, class 25 at 0 and class 50 at 1, so each
// class is 0.04 wide.
double ClassLower(int Class) { return (Class - 25) / 25.0; }
// This is the count divided by the samples and by the class width of 1/25. For example, 500 of
// 100000 samples in a class give 25 * 500 / 100000 = 0.125.
double Density(const TClassCounts& Counts, int Class, int32_t Samples) { return 25.0 * Counts[Class] / Samples; }

void WriteTextHistogram(std::ostream& Out, const TSimulation& Run, int Coupling, double Estimate) {
  const TClassCounts& Counts = Run.HistoCnt;
  const int32_t Samples = Run.NumSamples;
  // The estimate is rounded to four decimals for the header, so 0.74567 becomes 0.7457.
  Out << "Distribution of r: coupling " << Coupling << " (c = " << ShortestText(CouplingOfPosition(Coupling))
      << ", expected correlation about " << ShortestText(std::round(Estimate * 1e4) / 1e4) << "), " << Run.NumObs
      << " observations per sample, " << Samples << " samples\n\n";
  // Highest is 0 only when every class is empty; bars then get width 0 instead of dividing by
  // zero.
  const int32_t Highest = *std::max_element(Counts.begin(), Counts.end());
  char Line[128];
  for (int i = 0; i < NumClasses; ++i) {
    // A class holding half of Highest gets lround(60 * 0.5) = 30 '#' characters.
    const int Width = Highest > 0 ? static_cast<int>(std::lround(double(TextBarWidth) * Counts[i] / Highest)) : 0;
    std::snprintf(Line, sizeof Line, "%6.2f..%5.2f %7.3f |", ClassLower(i), ClassLower(i + 1),
                  Density(Counts, i, Samples));
    Out << Line << std::string(static_cast<size_t>(Width), '#') << '\n';
  }
  Out << "\n(r from .. to, probability density, bar; density = 25 * count / samples)\n";
}

// Scripts read our standard error as one line per failure; the platform's notes about its own
// set-up (a missing runtime directory and the like) would break that. Serious messages still pass.
void QuietPlatformNotes(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  // Lets only critical and fatal messages through; debug, info and warning messages are dropped.
  if (Type == QtCriticalMsg || Type == QtFatalMsg) qt_message_output(Type, Context, Message);
}

// The command-line modes have no window, and usually no display: the chart paints into its own
// bitmap, which needs a GUI application but no screen.
std::unique_ptr<QApplication> HeadlessApplication() {
  // An existing application is reused. The null result means the caller owns nothing and ends
  // nothing.
  if (QCoreApplication::instance()) return nullptr;
  // QApplication keeps references to argc and argv for its whole life, hence static storage.
  static int Argc = 1;
  static char Name[] = "zorbat";
  static char* Argv[] = {Name, nullptr};
  // Set before the QApplication is built, because the platform plugin is chosen during
  // construction. The last argument, 1, overrides any value already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(QuietPlatformNotes);
  auto App = std::make_unique<QApplication>(Argc, Argv);
  RegisterFontSubstitutions();
  return App;
}

TTeachingLook LookOf(const TRequest& Request) {
  TTeachingLook Look;
  Look.Summary = Request.Has(OptSummary);
  Look.Theory = Request.Has(OptTheory);
  Look.Titles = Request.Has(OptTitles);
  Look.RhoLine = Request.Has(OptRhoLine);
  return Look;
}

// The picture the window shows after the run: the stored chart with the run's histogram, and the
// parts of the teaching view asked for, in the program's own English texts.
// The window's chart after the run, with the parts of the teaching view that were asked for.
void DrawHistogram(TRChart& Chart, const TSimulation& Run, const TTeachingLook& Look, double Rho) {
  ConfigureHistogramChart(Chart);
  Chart.CreateWnd();
  const TTeachingScene Scene{Run.NumObs, Rho, FiguresOf(Run.Summary)};
  // The teaching view is added through the callback, in untranslated texts, with the Top that
  // ShowHistogram passes in.
  ShowHistogram(Chart, Run.HistoCnt, Run.NumSamples, [&](TRChart& Into, double Top) {
    AddTeachingView(Into, Look, Scene, Top, UntranslatedText);
  });
}

bool SaveHistogramPicture(const std::string& FileName, const TSimulation& Run, const TTeachingLook& Look,
                          double Rho) {
  // Declared before the chart, so the application outlives it: locals are destroyed in reverse
  // order.
  const auto App = HeadlessApplication();
  TRChart Chart;
  DrawHistogram(Chart, Run, Look, Rho);
  // decodeName turns the command-line bytes into a QString in the local 8-bit encoding, so
  // non-ASCII file names survive. A failed save returns false, which Simulate turns into
  // ExitCannotWrite.
  return Chart.ControlBitmap().Image().save(QFile::decodeName(FileName.c_str()), "PNG");
}

// The same picture on an A4 page in landscape, drawn at 600 pixels per inch so that it prints sharp.
// Written whole or not at all.
bool SaveHistogramPdf(const std::string& FileName, const TSimulation& Run, const TTeachingLook& Look, double Rho) {
  constexpr int PageResolution = 600;
  const auto App = HeadlessApplication();
  TRChart Chart;
  DrawHistogram(Chart, Run, Look, Rho);
  QImage Picture = Chart.RenderPicture(TCanvasDevice::Printer(PageResolution));
  // When the printer rendering yields no picture, the screen bitmap is used instead, so a PDF is
  // still produced.
  if (Picture.isNull()) Picture = Chart.ControlBitmap().Image();
  QByteArray Bytes;
  {
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Buffer);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    Writer.setPageOrientation(QPageLayout::Landscape);
    Writer.setResolution(PageResolution);
    Writer.setCreator(QStringLiteral("zorbat"));
    QPainter Painter;
    if (!Painter.begin(&Writer)) return false;
    const QRect Page = Painter.viewport();
    // Scaled to fit the page with its aspect ratio kept, and placed at the page's top left.
    Painter.drawImage(QRect(Page.topLeft(), Picture.size().scaled(Page.size(), Qt::KeepAspectRatio)), Picture);
    Painter.end();
  }
  QString Error;
  return SaveBytes(QFile::decodeName(FileName.c_str()), Bytes, Error);
}

// The --simulate run: the samples on their threads, a progress line on a terminal, and the first
// Ctrl-C answered with the samples drawn so far.
int Simulate(const TRequest& Request, std::ostream& Out, std::ostream& Err, const TConsole& Console) {
  TSimulation Run;
  StartGenerator(Run, Request);
  const int Coupling = static_cast<int>(*Request.Get(OptCoupling));
  const auto Samples = static_cast<int32_t>(*Request.Get(OptSamples));
  Run.ClearRun(static_cast<int32_t>(*Request.Get(OptObservations)));
  TRunSettings Settings;
  Settings.Threads = static_cast<int>(Request.Get(OptThreads).value_or(DefaultThreads()));
  const TTeachingLook Look = LookOf(Request);
  // The summary is gathered only when it will be printed.
  Settings.KeepSummary = Look.Summary;

  std::optional<TInterruptCatcher> Catcher;
  if (Console.CatchInterrupt) Catcher.emplace();
  std::optional<TProgressLine> Progress;
  if (Console.ErrIsTerminal) Progress.emplace(Err, Samples);
  const auto Start = std::chrono::steady_clock::now();
  // With neither a catcher nor a progress line, no poll callback is installed at all.
  if (Catcher || Progress)
    Settings.OnPoll = [&](int64_t Done) {
      // The callback only sets StopSimul; RunSamples returns how many samples it actually drew.
      if (Catcher && Catcher->Interrupted()) Run.StopSimul = true;
      if (Progress)
        Progress->Show(Done, std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    };
  const int32_t Drawn = Run.RunSamples(Coupling, Samples, Settings);
  // Erased before anything else goes to Err, so no message shares a line with the progress bar.
  if (Progress) Progress->Erase();
  // From here on Ctrl-C ends the program as usual.
  Catcher.reset();

  // Nothing is printed in this case, since the densities would divide by zero samples.
  if (Drawn == 0) {
    Err << "zorbat: interrupted before the first sample was drawn\n";
    return ExitInterrupted;
  }
  const double Rho = CoupledCorrelation(CouplingOfPosition(Coupling));
  // Densities use Drawn, not Samples, so an interrupted run reports densities of its own samples.
  // For example, 400 in a class out of 20000 drawn gives 0.5.
  WriteCountsCsv(Out, Run.HistoCnt, Drawn);
  if (Look.Summary) WriteSummaryLines(Out, Run.Summary, Run.Population, Rho);
  if (Drawn < Samples) {
    // Out is flushed before writing to Err so that, when both reach one terminal or file, the CSV
    // comes before the message.
    Out.flush();
    Err << "zorbat: interrupted: the CSV holds the first " << Drawn << " of " << Samples << " samples\n";
  }
  // Pictures are drawn only after the CSV is out. A write failure returns ExitCannotWrite even for
  // an interrupted run, and the PDF is then not attempted.
  if (Request.Png && !SaveHistogramPicture(*Request.Png, Run, Look, Rho)) {
    Out.flush();
    Err << "zorbat: cannot write " << *Request.Png << '\n';
    return ExitCannotWrite;
  }
  if (Request.Pdf && !SaveHistogramPdf(*Request.Pdf, Run, Look, Rho)) {
    Out.flush();
    Err << "zorbat: cannot write " << *Request.Pdf << '\n';
    return ExitCannotWrite;
  }
  // An interrupted run that saved its pictures still ends with ExitInterrupted.
  return Drawn < Samples ? ExitInterrupted : ExitSuccess;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
                   const TConsole& Console) {
  TRequest Request;
  // Only TUsageError is caught; the message goes to Err on one line, and nothing is written to
  // Out.
  try {
    Request = ParseCommandLine(Args);
  } catch (const TUsageError& Error) {
    Err << "zorbat: " << Error.Message << '\n';
    return ExitUsage;
  }

  TCurveFit Stat(nullptr);
  // Shared by the Estimate and Default modes; Simulate builds its own run.
  TSimulation Run;
  switch (Request.Mode) {
    case TMode::Help:
      Out << HelpText;
      break;
    case TMode::Version:
      Out << "zorbat " << ZorbatVersion << '\n';
      break;
    case TMode::Estimate: {
      StartGenerator(Run, Request);
      char Buffer[40];
      const double R = Run.EstimateCorrelation(Stat, static_cast<int>(*Request.Get(OptCoupling)));
      // 17 significant digits read back to the same double, and the 40-character buffer holds the
      // longest such text.
      const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, R, std::chars_format::general, 17);
      Out << std::string_view(Buffer, static_cast<size_t>(Result.ptr - Buffer)) << '\n';
      break;
    }
    case TMode::Simulate:
      return Simulate(Request, Out, Err, Console);
    case TMode::Default: {
      // The estimate is taken before ClearRun sets the sample size, and this mode has no interrupt
      // catcher, progress line or summary.
      Run.SeedRandom();
      const double Estimate = Run.EstimateCorrelation(Stat, DefaultCoupling);
      Run.ClearRun(DefaultObservations);
      TRunSettings Settings;
      Settings.Threads = DefaultThreads();
      // The returned count is not used; WriteTextHistogram reads NumSamples from the run instead.
      Run.RunSamples(DefaultCoupling, DefaultSamples, Settings);
      WriteTextHistogram(Out, Run, DefaultCoupling, Estimate);
      break;
    }
  }
  return ExitSuccess;
}
