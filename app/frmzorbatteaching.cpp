// The main window's teaching view: its context menu, the remembered choices, and the exports of what
// the chart shows.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <sstream>

#include "app/countscsv.h"
#include "app/frmzorbat.h"
#include "app/histogramchart.h"
#include "app/savefile.h"
#include "app/summarylines.h"
#include "chart/rchart.h"
#include "hostlink/client.h"
#include "translate/translator.h"
#include "numlib/correlationdensity.h"
#include "platform/application.h"

// Without the host-link client the key comes back untranslated, with its parameters filled in by
// UntranslatedText; with it, the client's translator writes the text into Result.
QString TFrmZaviZave::Text(const std::string& Key, const std::vector<std::string>& Params) {
  if (!clidemon) return UntranslatedText(Key, Params);
  std::string Result;
  clidemon->Translator().TranslateKey(Key, Params, Result);
  return QString::fromStdString(Result);
}

// Called once while the window is set up; it loads the remembered teaching choices and, through
// SetUpSampleWindow, the sample choices and their timers.
void TFrmZaviZave::SetUpTeachingView() {
  fTeaching = LoadTeachingChoices(UserTeachingSettings());
  // Set before the first Start, so that the first run and the coupling's estimate already use the
  // remembered population.
  Simulation.Population = fTeaching.NormalPopulation ? TPopulation::Normal : TPopulation::Classic;
  TeachingMenu = new TTeachingMenu(this, [this](const std::string& Key, const std::vector<std::string>& Params) {
    return Text(Key, Params);
  });
  TeachingMenu->SetChoices(fTeaching);
  TeachingMenu->OnChoicesChanged = [this](const TTeachingChoices& C) {
    GuardEvent([&] { SetTeachingChoices(C); });
  };
  // Clears the stored teaching choices and resets both menu and view to the defaults;
  // RestoreSampleDefaults also resets the sample choices without remembering them and places an
  // open sample window beside this one again.
  TeachingMenu->OnRestoreDefaults = [this] {
    GuardEvent([this] {
      QSettings Settings = UserTeachingSettings();
      ClearTeachingChoices(Settings);
      TeachingMenu->SetChoices({});
      SetTeachingChoices({});
      RestoreSampleDefaults();
    });
  };
  TeachingMenu->OnSavePicture = [this] { GuardEvent([this] { SaveChartPicture(); }); };
  TeachingMenu->OnSaveCounts = [this] { GuardEvent([this] { SaveCounts(); }); };
  TeachingMenu->OnCopy = [this] { GuardEvent([this] { CopyChartPicture(); }); };
  TeachingMenu->OnPrint = [this] { GuardEvent([this] { PrintChart(); }); };
  TeachingMenu->OnWatchSamples = [this] { GuardEvent([this] { OpenSampleWindow(); }); };
  TeachingMenu->OnChooseSeed = [this] { GuardEvent([this] { ChooseSeed(); }); };
  SetUpSampleWindow();
  RCHist->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RCHist, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { ShowTeachingMenu(RCHist->mapToGlobal(At)); });
  // The menu key and Shift+F10 open the menu wherever the focus is in the window.
  installEventFilter(this);
  // A key press goes to the focused child first, so each child that exists now gets the filter as
  // well as the window itself.
  for (QWidget* Child : findChildren<QWidget*>()) Child->installEventFilter(this);
}

namespace {

// The menu key and Shift+F10, which some window systems turn into a context menu event and others
// leave as keys.
bool IsMenuRequest(QEvent* Event) {
  // Only a keyboard context menu counts here; a mouse request on the chart arrives through
  // customContextMenuRequested instead.
  if (Event->type() == QEvent::ContextMenu)
    return static_cast<QContextMenuEvent*>(Event)->reason() == QContextMenuEvent::Keyboard;
  if (Event->type() != QEvent::KeyPress) return false;
  const auto* Key = static_cast<QKeyEvent*>(Event);
  return Key->key() == Qt::Key_Menu || (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier);
}

}  // namespace

// Serves both this window and the sample window (whose widgets install the same filter), so
// Watched is not examined; the request is consumed so that no other context menu opens, and the
// menu appears at the chart's centre because a key has no pointer position.
bool TFrmZaviZave::eventFilter(QObject* Watched, QEvent* Event) {
  if (TeachingMenu && IsMenuRequest(Event)) {
    ShowTeachingMenu(RCHist->mapToGlobal(RCHist->rect().center()));
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

void TFrmZaviZave::ShowTeachingMenu(const QPoint& GlobalPosition) {
  if (TeachingMenu) TeachingMenu->Menu().popup(GlobalPosition);
}

void TFrmZaviZave::SetTeachingChoices(const TTeachingChoices& Choices) {
  // Compared before fTeaching is overwritten, since afterwards both sides would be equal.
  const bool PopulationChanged = Choices.NormalPopulation != fTeaching.NormalPopulation;
  fTeaching = Choices;
  if (TeachingMenu && TeachingMenu->Choices() != Choices) TeachingMenu->SetChoices(Choices);
  QSettings Settings = UserTeachingSettings();
  SaveTeachingChoices(Settings, Choices);
  // During a run the engine draws with the population it started with; the next redraw shows the
  // rest.
  if (fRunning) return;
  // Calls the coupling bar's handler so that the estimate follows the new population at once.
  if (PopulationChanged) {
    Simulation.Population = Choices.NormalPopulation ? TPopulation::Normal : TPopulation::Classic;
    SBarCorrCoeffChange();
  }
  RedrawShown();
}

// Takes a snapshot of the run rather than reading Simulation later, so that an export made after
// the run goes on still shows what is on screen; Rho comes from the bar's position at this moment.
void TFrmZaviZave::ShowHistogram(int MarkedBar) {
  fShown.MarkedBar = MarkedBar;
  fShown.Counts = Simulation.HistoCnt;
  fShown.Samples = Simulation.NumSamples;
  fShown.Scene.N = Simulation.NumObs;
  fShown.Scene.Rho = CoupledCorrelation(CouplingOfPosition(SBarCorrCoeff->value()));
  fShown.Summary = Simulation.Summary;
  fShown.Population = Simulation.Population;
  RedrawShown();
}

void TFrmZaviZave::RedrawShown() {
  // Before the first sample there is nothing to draw, and Samples is a divisor in the bar heights.
  if (fShown.Samples <= 0) return;
  // With no teaching part and no mark, the plain rebuild runs with no Extras.
  if (fTeaching.Look == TTeachingLook{} && fShown.MarkedBar < 0)
    return ::ShowHistogram(*RCHist, fShown.Counts, fShown.Samples);
  if (fTeaching.Look.Summary) fShown.Scene.Figures = FiguresOf(fShown.Summary);
  ::ShowHistogram(*RCHist, fShown.Counts, fShown.Samples, [this](TRChart& Chart, double Top) {
    // Drawn after the yellow bars, so the red copy covers its own bar; the teaching view then goes
    // on top, up to Top.
    if (fShown.MarkedBar >= 0) MarkBar(Chart, fShown.Counts, fShown.Samples, fShown.MarkedBar);
    AddTeachingView(Chart, fTeaching.Look, fShown.Scene, Top,
                    [this](const std::string& K, const std::vector<std::string>& P) { return Text(K, P); });
  });
}

// The tests' hook takes the message when it is set; otherwise a warning box with the window's
// title shows it.
void TFrmZaviZave::Report(const QString& Message) {
  if (ReportProblem)
    ReportProblem(Message);
  else
    QMessageBox::warning(this, windowTitle(), Message);
}

namespace {

QString DefaultSavePath(QWidget* Parent, const QString& Title, const QString& Suggested, const QString& Filter) {
  return QFileDialog::getSaveFileName(Parent, Title, Suggested, Filter);
}

}  // namespace

void TFrmZaviZave::SaveChartPicture() {
  const QString Title = Text("Save picture...");
  const QString Path = AskSavePath ? AskSavePath(Title, QStringLiteral("zorbat-histogram.png"), QStringLiteral("PNG (*.png)"))
                                   : DefaultSavePath(this, Title, QStringLiteral("zorbat-histogram.png"),
                                                     QStringLiteral("PNG (*.png)"));
  // An empty path means the dialog was cancelled.
  if (Path.isEmpty()) return;
  QString Error;
  // Saves the chart's bitmap at screen size, which is the picture of the last redraw.
  if (!SavePng(Path, RCHist->ControlBitmap().Image(), Error)) Report(Error);
}

void TFrmZaviZave::SaveCounts() {
  const QString Title = Text("Save counts...");
  const QString Path = AskSavePath ? AskSavePath(Title, QStringLiteral("zorbat-counts.csv"), QStringLiteral("CSV (*.csv)"))
                                   : DefaultSavePath(this, Title, QStringLiteral("zorbat-counts.csv"),
                                                     QStringLiteral("CSV (*.csv)"));
  if (Path.isEmpty()) return;
  std::ostringstream Csv;
  // The counts come first; the summary lines are appended after them.
  if (fShown.Samples > 0) WriteCountsCsv(Csv, fShown.Counts, fShown.Samples);
  // With the summary in view, the file carries it too, as --simulate --summary writes it.
  if (fShown.Samples > 0 && fTeaching.Look.Summary)
    WriteSummaryLines(Csv, fShown.Summary, fShown.Population, fShown.Scene.Rho);
  QString Error;
  // With no samples, the empty-counts message is reported after the path has been asked for;
  // otherwise only a failed SaveBytes reports its Error.
  if (fShown.Samples <= 0)
    Error = Text("There are no counts to save yet: press Start first.");
  else if (SaveBytes(Path, QByteArray::fromStdString(Csv.str()), Error))
    return;
  Report(Error);
}

// Copies the screen-resolution bitmap, unlike printing, which renders again.
void TFrmZaviZave::CopyChartPicture() { QApplication::clipboard()->setImage(RCHist->ControlBitmap().Image()); }

void TFrmZaviZave::PrintChart() {
  QPrinter Printer(QPrinter::HighResolution);
  // Either a false from the hook or a rejected dialog ends the print quietly.
  if (PreparePrinter ? !PreparePrinter(Printer) : QPrintDialog(&Printer, this).exec() != QDialog::Accepted) return;
  // Drawn again at the printer's resolution, so that lines and text are sharp on paper; a page too
  // large for one bitmap takes the screen's picture, enlarged.
  QImage Picture = RCHist->RenderPicture(TCanvasDevice::Printer(Printer.resolution()));
  // A null image means the render at printer resolution could not be made.
  if (Picture.isNull()) Picture = RCHist->ControlBitmap().Image();
  QPainter Painter;
  if (!Painter.begin(&Printer)) {
    return Report(Text("The picture could not be printed."));
  }
  const QRect Page = Painter.viewport();
  // Fitted to the page with its aspect ratio kept and anchored at the top left: for example, 658 x
  // 391 on a 4800 x 6800 viewport becomes 4800 x 2852.
  Painter.drawImage(QRect(Page.topLeft(), Picture.size().scaled(Page.size(), Qt::KeepAspectRatio)), Picture);
  Painter.end();
}
