#pragma once
// The main window: the two parameters of the simulation (coupling and observations per sample), Start,
// Stop, About and Exit, the explanatory text and the histogram chart. The simulation runs inside the
// Start button's handler on the GUI thread and lets the application handle what is pending once per
// sample, so the window stays alive without a timer or a second thread.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/simulation.h"
#include "app/samplescene.h"
#include "app/samplesettings.h"
#include "app/teachingmenu.h"
#include "platform/bitbtn.h"
#include "platform/scrollbar.h"

class QMenu;
class QPrinter;
class QPlainTextEdit;
class TCurveFit;
class TNumLab;
class TPanel;
class TRChart;
class TSampleWindow;
class QTimer;
class ZeriDemonClient;

// The window's design size: its client area (the outer size less a 4-pixel border on each side and
// a 29-pixel caption) and the client height the minimum outer height of 400 leaves.
inline constexpr int FormClientWidth = 658;
inline constexpr int FormClientHeight = 544;
inline constexpr int FormMinClientHeight = 367;

class TFrmZaviZave : public QWidget {
  Q_OBJECT

public:
  // Creates the window from its design: its components load, the host-link client starts (it loads
  // the translation and translates the window, and may end a second instance), then FormCreate.
  // ShippedItlFile is the translation to take when none lies beside the program (empty: none).
  // Raises what the host-link client raises when it cannot start.
  explicit TFrmZaviZave(QWidget* Parent = nullptr, const std::string& ShippedItlFile = {});
  ~TFrmZaviZave() override;

  TPanel* Panel1;
  TBitBtn* SBButExit;
  TBitBtn* SBButGo;
  TBitBtn* SBButStop;
  TBitBtn* SoundBitBtn1;
  TNumLab* NLabCorrCoeff;
  TNumLab* NLNobserv;
  TScrollBar* SBarCorrCoeff;
  TScrollBar* ScrBNobserv;
  QPlainTextEdit* MMExplain;
  QMenu* PopupMenu1;
  TRChart* RCHist;
  ZeriDemonClient* clidemon;
  std::unique_ptr<TCurveFit> Stat;
  // The simulation's state: the generator (seeded from the clock when the window is made, continued
  // by the coupling's estimate, reseeded at every Start), the stop flag, n, the counts and the
  // number of samples of the run.
  TSimulation Simulation;

  void FormCreate();
  void FormShow();
  void ScrBNobservChange();
  void SBarCorrCoeffChange();
  void SBButGoClick();
  void SBButStopClick();
  void SBButExitClick();
  void SoundBitBtn1Click();
  void clidemonParamsChange();
  // Rebuilds the chart from the counts of the run (every 100 samples), with the parts of the teaching
  // view that are chosen; what it shows is kept as the state every export shows.
  // At a slow speed MarkedBar (0..HistogramBars - 1) is the bar the latest sample's r fell into,
  // marked until the next redraw.
  void ShowHistogram(int MarkedBar = -1);

  // ---- the teaching view (off until the user turns parts of it on) ----
  TTeachingMenu* TeachingMenu = nullptr;
  const TTeachingChoices& TeachingChoices() const { return fTeaching; }
  // Applies Choices: remembered for the user, shown at once when no run is going on, else at the
  // next redraw. A change of population takes effect at the next Start (and in the estimate now).
  void SetTeachingChoices(const TTeachingChoices& Choices);
  void ShowTeachingMenu(const QPoint& GlobalPosition);
  void SaveChartPicture();
  void SaveCounts();
  void CopyChartPicture();
  void PrintChart();
  // Where an export goes; by default a file dialog asks (empty: cancelled). Tests set it.
  std::function<QString(const QString& Title, const QString& Suggested, const QString& Filter)> AskSavePath;
  // Sets up the printer instead of the print dialog (false: cancelled). Tests set it.
  std::function<bool(QPrinter& Printer)> PreparePrinter;
  // How an export's failure is told; by default a message box. Tests set it.
  std::function<void(const QString& Message)> ReportProblem;

  // ---- the sample window (closed until the user opens it) ----
  TSampleWindow* SampleWindow() const { return fSampleWindow; }
  // Opens the sample window beside this one (or brings it to the front). While it is open, the run
  // goes at the speed chosen in it; closed, at full speed.
  void OpenSampleWindow();
  const TSampleChoices& SampleChoices() const { return fSampleChoices; }
  // Remembers Choices for the user and applies them (a speed at once, a seed at the next Start).
  void SetSampleChoices(const TSampleChoices& Choices, bool Remember = true);
  // Asks for the seed of the next Start (empty: the clock); a text that is not a seed is reported and
  // changes nothing.
  void ChooseSeed();
  // One more sample at the step speed; with no run going on, Start with that one sample.
  void RequestSample();
  // The seed the current (or last) run started from; none before the first Start.
  std::optional<uint32_t> RunSeed() const { return fRunSeed; }
  // Asks for the seed's text instead of a dialog (none: cancelled). Tests set it.
  std::function<std::optional<QString>(const QString& Current)> AskSeedText;

  // Called after every sample of a run, with the state the next round of message handling sees;
  // for observers of a run (tests, benchmarks), empty in the program.
  std::function<void()> OnSampleCounted;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void CreateComponents();
  void ApplyDesign();
  void ConnectHandlers();
  void LoadTranslatedIcon();
  void LoadIcons(const std::string& FileName);
  void FillAboutBox();
  void PlaceComponents();

  std::string fShippedItlFile;
  bool fCentred = false;
  void SetUpTeachingView();
  // Draws the state of the last redraw again, with the view as it is chosen now.
  void RedrawShown();
  QString Text(const std::string& Key, const std::vector<std::string>& Params = {});
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  TTeachingChoices fTeaching;
  void Report(const QString& Message);

  // The sample window's side of a run: pacing, and what is shown after a sample.
  void StartSampleView(int CouplingPosition);
  bool SampleDue();
  void SampleCounted(TPassResult Result);
  void EndSampleView();
  void ShowLatestSample();
  void ApplyRunSpeed();
  void ShowSeeds();
  void PlaceSampleWindow();
  void RestoreSampleDefaults();
  void SetUpSampleWindow();
  TSampleWindow* fSampleWindow = nullptr;
  TSampleChoices fSampleChoices;
  TSamplePacer fPacer;
  TUpdateLimit fSampleUpdates{std::chrono::nanoseconds(std::chrono::seconds(1)) / 30};
  TSamplePoints fSample;
  TRecentValues fRecent;
  TSampleAxes fRunAxes{0, 1, 0, 1};
  QPoint fSamplePlacedAt;
  std::optional<uint32_t> fRunSeed;
  QTimer* fWake = nullptr;
  QTimer* fFinalPicture = nullptr;  // the last sample of a run at full speed, within the limit
  bool fStartWithStep = false;
  // What the chart shows since its last redraw: every export shows this state.
  struct TShown {
    TClassCounts Counts{};
    int32_t Samples = 0;
    TRSummary Summary;  // its figures are made when they are shown
    TPopulation Population = TPopulation::Classic;
    TTeachingScene Scene;
    int MarkedBar = -1;  // the bar of the latest sample at a slow speed, none at full speed
  } fShown;
  bool fRunning = false;
};

// The program's main window, set while it exists.
extern TFrmZaviZave* FrmZaviZave;

// True for the name of a file inside a directory: not empty, no directory separator of either kind,
// not "." or "..". The icon that the translation table names is written and read only under such a name.
bool IsPlainFileName(const std::string& Name);
