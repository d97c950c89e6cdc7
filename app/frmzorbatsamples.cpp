// The main window's side of the sample window: opening and placing it, the seed of the next Start,
// and the pace of a run while the window is open.
#include <QInputDialog>
#include <QScreen>
#include <QTimer>

#include "app/frmzorbat.h"
#include "app/histogramchart.h"
#include "app/samplewindow.h"
#include "platform/application.h"
#include "platform/screenfit.h"

namespace {

using TClock = std::chrono::steady_clock;

// The gap between the main window and the sample window beside it.
constexpr int WindowGap = 8;

}  // namespace

void TFrmZaviZave::SetUpSampleWindow() {
  fSampleChoices = LoadSampleChoices(UserTeachingSettings());
  fWake = new QTimer(this);
  fWake->setSingleShot(true);
  // Only its event matters: it ends the wait for the next sample of a timed speed.
  connect(fWake, &QTimer::timeout, this, [] {});
  fFinalPicture = new QTimer(this);
  fFinalPicture->setSingleShot(true);
  connect(fFinalPicture, &QTimer::timeout, this, [this] {
    if (fRunning || !fSampleWindow || !fSampleWindow->isVisible()) return;
    fSampleUpdates.Due(TClock::now());
    fSampleWindow->ShowSample(fSample, fRecent);
  });
}

void TFrmZaviZave::OpenSampleWindow() {
  if (!fSampleWindow) {
    fSampleWindow = new TSampleWindow(this, [this](const std::string& K, const std::vector<std::string>& P) {
      return Text(K, P);
    });
    fSampleWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    fSampleWindow->OnSpeedChosen = [this](TSampleSpeed Speed) {
      GuardEvent([&] {
        TSampleChoices C = fSampleChoices;
        C.Speed = Speed;
        SetSampleChoices(C);
      });
    };
    fSampleWindow->OnNextSample = [this] { GuardEvent([this] { RequestSample(); }); };
    // Where the user put it is remembered; a window left where it was placed is placed anew next time.
    fSampleWindow->OnClosed = [this] {
      GuardEvent([this] {
        TSampleChoices C = fSampleChoices;
        if (fSampleWindow->pos() != fSamplePlacedAt) C.Position = fSampleWindow->pos();
        SetSampleChoices(C);
      });
    };
    // The keys of the teaching menu work there too.
    fSampleWindow->installEventFilter(this);
    for (QWidget* Child : fSampleWindow->findChildren<QWidget*>()) Child->installEventFilter(this);
  }
  const bool WasOpen = fSampleWindow->isVisible();
  if (!WasOpen) {
    fSampleWindow->SetSpeed(fSampleChoices.Speed);
    fSampleWindow->SetAxes(fRunAxes);
    ShowSeeds();
    PlaceSampleWindow();
  }
  fSampleWindow->show();
  fSampleWindow->raise();
  fSampleWindow->activateWindow();
  if (!WasOpen) ApplyRunSpeed();
}

// Where the user left it, else beside the main window; whole on the screen in every case.
void TFrmZaviZave::PlaceSampleWindow() {
  const QScreen* Screen = this->screen();
  // A small or scaled screen may not hold its design size.
  const QSize Fitted = FittedClientSize(*fSampleWindow, fSampleWindow->size());
  if (Fitted != fSampleWindow->size()) {
    fSampleWindow->setMinimumSize(fSampleWindow->minimumSize().boundedTo(Fitted));
    fSampleWindow->resize(Fitted);
  }
  QRect Outer(QPoint(), fSampleWindow->frameGeometry().size());
  if (fSampleChoices.Position) {
    Outer.moveTopLeft(*fSampleChoices.Position);
  } else {
    const TBeside Placed = PlaceBeside(frameGeometry(), Outer.size(), Screen ? Screen->availableGeometry() : frameGeometry(),
                                       WindowGap);
    if (Placed.Main.topLeft() != frameGeometry().topLeft()) move(Placed.Main.topLeft());
    Outer = Placed.Other;
  }
  if (Screen) Outer = KeepInside(Outer, Screen->availableGeometry());
  fSampleWindow->move(Outer.topLeft());
  fSamplePlacedAt = fSampleWindow->pos();
}

void TFrmZaviZave::SetSampleChoices(const TSampleChoices& Choices, bool Remember) {
  fSampleChoices = Choices;
  if (Remember) {
    QSettings Settings = UserTeachingSettings();
    SaveSampleChoices(Settings, Choices);
  }
  if (fSampleWindow) fSampleWindow->SetSpeed(Choices.Speed);
  ApplyRunSpeed();
  ShowSeeds();
}

void TFrmZaviZave::RestoreSampleDefaults() {
  QSettings Settings = UserTeachingSettings();
  ClearSampleChoices(Settings);
  SetSampleChoices({}, false);
  // An open window goes back beside this one.
  if (fSampleWindow && fSampleWindow->isVisible()) PlaceSampleWindow();
}

// The chosen speed holds while the sample window is open; without it there is nothing to watch or to
// step with, and the run goes at full speed.
void TFrmZaviZave::ApplyRunSpeed() {
  const bool Open = fSampleWindow && fSampleWindow->isVisible();
  fPacer.SetSpeed(Open ? fSampleChoices.Speed : TSampleSpeed::Full);
  // A run waiting for its next sample looks again at once.
  if (fWake) fWake->start(0);
}

void TFrmZaviZave::ShowSeeds() {
  if (fSampleWindow) fSampleWindow->ShowSeeds(fRunSeed, fSampleChoices.Seed);
}

void TFrmZaviZave::ChooseSeed() {
  const QString Current = fSampleChoices.Seed ? QString::number(*fSampleChoices.Seed) : QString();
  std::optional<QString> Answer;
  if (AskSeedText) {
    Answer = AskSeedText(Current);
  } else {
    bool Accepted = false;
    const QString Typed = QInputDialog::getText(this, Text("Seed of the next Start"),
                                                Text("Seed prompt"),
                                                QLineEdit::Normal, Current, &Accepted);
    if (Accepted) Answer = Typed;
  }
  if (!Answer) return;
  TSampleChoices C = fSampleChoices;
  if (Answer->trimmed().isEmpty()) {
    C.Seed.reset();
  } else if (const std::optional<uint32_t> Seed = ParseSeed(*Answer)) {
    C.Seed = Seed;
  } else {
    return Report(Text("Not a seed: <%1%>",
                       {Answer->left(40).toStdString()}));
  }
  SetSampleChoices(C);
}

void TFrmZaviZave::RequestSample() {
  if (fRunning) {
    fPacer.RequestStep();
    return;
  }
  if (!SBButGo->isEnabled()) return;
  fStartWithStep = true;
  SBButGoClick();
}

void TFrmZaviZave::StartSampleView(int CouplingPosition) {
  fRunSeed = Simulation.Seed;
  fRunAxes = SampleAxesOf(Simulation.Population, CouplingOfPosition(CouplingPosition));
  fRecent.Clear();
  fPacer.Restart();
  if (fStartWithStep) fPacer.RequestStep();
  fStartWithStep = false;
  fFinalPicture->stop();
  ApplyRunSpeed();
  if (fSampleWindow) {
    fSampleWindow->SetAxes(fRunAxes);
    ShowSeeds();
  }
}

// Waits, handling messages, while the next sample is not yet due; true when it may be drawn now.
bool TFrmZaviZave::SampleDue() {
  if (fPacer.Speed() == TSampleSpeed::Full) return true;
  const TClock::duration Wait = fPacer.WaitBefore(TClock::now());
  if (Wait == TClock::duration::zero()) return true;
  if (Wait != TClock::duration::max())
    fWake->start(int(std::chrono::ceil<std::chrono::milliseconds>(Wait).count()));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return false;
}

void TFrmZaviZave::SampleCounted(TPassResult Result) {
  if (fPacer.Speed() == TSampleSpeed::Full) {
    if (Result == TPassResult::HistogramDue) ShowHistogram();
    if (!fSampleWindow || !fSampleWindow->isVisible()) return;
    fRecent.Add(Simulation.LastR);
    // The clock is read every 64th sample only: at a few microseconds a sample that is still a
    // fraction of a millisecond, and it keeps the clock out of the run's cost.
    if ((Simulation.NumSamples & 63) == 0 && fSampleUpdates.Due(TClock::now())) ShowLatestSample();
    return;
  }
  fPacer.SampleDrawn(TClock::now());
  fRecent.Add(Simulation.LastR);
  ShowHistogram(std::min(ClassOfR(Simulation.LastR), HistogramBars - 1));
  ShowLatestSample();
}

void TFrmZaviZave::ShowLatestSample() {
  if (!fSampleWindow || !fSampleWindow->isVisible() || Simulation.NumSamples == 0) return;
  TakeSample(*Stat, Simulation.LastR, fSample);
  fSampleWindow->ShowSample(fSample, fRecent);
}

void TFrmZaviZave::EndSampleView() {
  // At full speed the last picture may be up to a thirtieth of a second old: where the run ended is
  // shown as soon as the limit allows, from a copy (the coupling's estimate reuses the engine's store).
  if (fPacer.Speed() != TSampleSpeed::Full || !fSampleWindow || !fSampleWindow->isVisible() ||
      Simulation.NumSamples == 0)
    return;
  TakeSample(*Stat, Simulation.LastR, fSample);
  fFinalPicture->start(int(std::chrono::ceil<std::chrono::milliseconds>(fSampleUpdates.Wait(TClock::now())).count()));
}
