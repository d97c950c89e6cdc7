#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <deque>

#include "app/histogramchart.h"
#include "app/samplewindow.h"
#include "chart/rchart.h"
#include "form_fixture.h"

namespace {

constexpr uint32_t FixedSeed = 20261213;

struct SampleWindow : ProgramWindows {
  void SetUp() override {
    ProgramWindows::SetUp();
    CreateWindows();
    ShowMainWindow();
  }

  TSampleWindow& Open() {
    Main->TeachingMenu->WatchSamplesAction()->trigger();
    EXPECT_NE(Main->SampleWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Main->SampleWindow()));
    EXPECT_TRUE(Main->SampleWindow()->isVisible());
    return *Main->SampleWindow();
  }
  void FixSeed(const QString& Text) {
    Main->AskSeedText = [Text](const QString&) { return std::optional<QString>(Text); };
    Main->TeachingMenu->SeedAction()->trigger();
  }
  // A click on the button's circle: its middle may lie beyond a short caption, where a click misses.
  void ChooseSpeed(TSampleSpeed Speed) {
    QRadioButton* B = Main->SampleWindow()->SpeedButtons[size_t(Speed)];
    ClickAt(B, QPoint(B->height() / 2, B->height() / 2));
    EXPECT_TRUE(B->isChecked());
  }

  // One step of a script that runs while a run waits between samples: Action, once Ready holds.
  struct TStep {
    template <typename F>
    TStep(F Act) : Action(std::move(Act)) {}
    TStep(std::function<bool()> R, std::function<void()> A) : Ready(std::move(R)), Action(std::move(A)) {}
    std::function<bool()> Ready;
    std::function<void()> Action;
  };
  static TStep Until(std::function<bool()> Ready, std::function<void()> Action) { return {std::move(Ready), std::move(Action)}; }

  // Starts a run by a click on StartButton (the click returns when the run has ended) and takes the
  // steps one after the other, each in a round of message handling of its own, so that the run has
  // drawn what the step before asked for. The last step has to end the run; a run still going after
  // 20 seconds is stopped and the test fails.
  void RunWith(QWidget* StartButton, std::deque<TStep> Steps) {
    QTimer Script;
    Script.setInterval(10);
    QElapsedTimer Clock;
    Clock.start();
    QObject::connect(&Script, &QTimer::timeout, [&] {
      if (Clock.elapsed() > 20000) {
        ADD_FAILURE() << "the run did not end; " << Steps.size() << " steps left";
        Main->Simulation.StopSimul = true;
        Steps.clear();
      }
      if (Steps.empty() || (Steps.front().Ready && !Steps.front().Ready())) return;
      const std::function<void()> Action = std::move(Steps.front().Action);
      Steps.pop_front();
      Action();
    });
    Script.start();
    Click(StartButton);
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps left when the run ended";
  }

  int64_t Samples() const { return Main->Simulation.NumSamples; }

  // The counts of the first k samples of a run from Seed, drawn by the engine alone (what
  // --simulate --seed prints).
  TClassCounts HeadlessCounts(uint32_t Seed, int Observations, int Position, int32_t K) const {
    TSimulation Run;
    Run.Population = Main->Simulation.Population;
    Run.ClearRun(Observations);
    Run.Seed = Seed;
    Run.RunSamples(Position, K);
    return Run.HistoCnt;
  }

  // Markers in the scatter: one per pair of the sample shown.
  static int PointsShown(const TSampleWindow& W) {
    int Points = 0;
    for (int i = 0; i < W.Scatter->Count(); ++i) Points += W.Scatter->Item(i).Mark != 0;
    return Points;
  }
};

TEST_F(SampleWindow, StepModeDrawsOneSamplePerClickAndKeyAndCountsAsTheEngineAlone) {
  FixSeed(QStringLiteral(" 20261213 "));
  ASSERT_EQ(Main->SampleChoices().Seed, FixedSeed);
  TSampleWindow& W = Open();
  EXPECT_EQ(W.SeedLabel->text(), QStringLiteral("Next Start: seed <%1%> (fixed)").replace(QStringLiteral("<%1%>"), QString::number(FixedSeed)));
  ChooseSpeed(TSampleSpeed::Step);
  ASSERT_TRUE(W.NextButton->isEnabled());
  Main->ScrBNobserv->setValue(7);
  Main->SBarCorrCoeff->setValue(35);
  const auto Space = [&] {
    W.activateWindow();
    QApplication::setActiveWindow(&W);
    QTest::keyClick(W.windowHandle(), Qt::Key_Space);
  };
  RunWith(Main->SBButGo,
          {[&] { EXPECT_EQ(Samples(), 0); },  // Start in step mode draws nothing yet
           [&] { Click(W.NextButton); }, [&] { EXPECT_EQ(Samples(), 1); },
           [&] { Space(); }, [&] { EXPECT_EQ(Samples(), 2); },
           // The button with the focus, and Space: still one sample per press.
           [&] { W.NextButton->setFocus(); Space(); }, [&] { EXPECT_EQ(Samples(), 3); },
           // Five clicks before the run gets to them: five samples, none lost, none doubled.
           // (The window system may hand some of the clicks on later; each one still counts.)
           [&] { for (int i = 0; i < 5; ++i) Click(W.NextButton); },
           Until([&] { return Samples() >= 8; }, [] {}), [&] { EXPECT_EQ(Samples(), 8); },
           [&] {
             EXPECT_EQ(PointsShown(W), 7);
             EXPECT_EQ(W.SamplesShown(), 8);
             EXPECT_EQ(W.RLabel->text(), QStringLiteral("r = ") + QString::number(Main->Simulation.LastR, 'f', 3));
             EXPECT_TRUE(W.SeedLabel->text().contains(QString::number(FixedSeed)));
             // The bar of the last r is marked in the histogram, which shows every sample.
             const TRChart& H = *Main->RCHist;
             ASSERT_EQ(H.Count(), HistogramBars + 1);
             EXPECT_EQ(H.Item(H.Count() - 1).FillColor, MarkedBarColor);
             const int Bar = std::min(ClassOfR(Main->Simulation.LastR), HistogramBars - 1);
             EXPECT_DOUBLE_EQ(H.Item(H.Count() - 1).X1, H.Item(Bar).X1);
           },
           [&] { Click(Main->SBButStop); }});
  EXPECT_EQ(Samples(), 8);
  EXPECT_EQ(Main->RunSeed(), FixedSeed);
  EXPECT_EQ(Main->Simulation.HistoCnt, HeadlessCounts(FixedSeed, 7, 35, 8));
}

TEST_F(SampleWindow, NextSampleWithoutARunStartsOneAndTheSameSeedRepeatsIt) {
  FixSeed(QStringLiteral("5"));
  TSampleWindow& W = Open();
  ChooseSpeed(TSampleSpeed::Step);
  std::vector<double> FirstR;
  for (int Round = 0; Round < 2; ++Round) {
    RunWith(W.NextButton, {[&] { EXPECT_EQ(Samples(), 1); }, [&] { Click(W.NextButton); },
                           [&] { FirstR.push_back(Main->Simulation.LastR); }, [&] { Click(Main->SBButStop); }});
    EXPECT_EQ(Samples(), 2);
  }
  EXPECT_EQ(FirstR[0], FirstR[1]);
  EXPECT_EQ(Main->Simulation.HistoCnt, HeadlessCounts(5, 10, 0, 2));
  // With the clock again, the next run's seed is the clock's.
  FixSeed(QString());
  EXPECT_FALSE(Main->SampleChoices().Seed.has_value());
  EXPECT_TRUE(W.SeedLabel->text().endsWith(QStringLiteral("Next Start: seed from the clock")));
}

TEST_F(SampleWindow, SpeedsSwitchedDuringARunKeepTheSequence) {
  FixSeed(QStringLiteral("77"));
  TSampleWindow& W = Open();
  ChooseSpeed(TSampleSpeed::TwoPerSecond);
  int64_t AtStep = 0;
  RunWith(Main->SBButGo,
          {[&] { EXPECT_EQ(Samples(), 1); },  // 2 a second: only the first one yet
           [&] { ChooseSpeed(TSampleSpeed::Full); },
           Until([&] { return Samples() > 5000; },
                 [&] {
                   ChooseSpeed(TSampleSpeed::Step);
                   AtStep = Samples();
                 }),
           [&] { EXPECT_EQ(Samples(), AtStep); }, [&] { Click(W.NextButton); },
           [&] { EXPECT_EQ(Samples(), AtStep + 1); },
           [&] { ChooseSpeed(TSampleSpeed::TwentyPerSecond); },
           Until([&] { return Samples() >= AtStep + 4; },
                 [&] {
                   // Far fewer than at full speed: 20 a second.
                   EXPECT_LT(Samples(), AtStep + 40);
                   Click(Main->SBButStop);
                 })});
  EXPECT_EQ(Main->Simulation.HistoCnt, HeadlessCounts(77, 10, 0, int32_t(Samples())));
  EXPECT_EQ(W.RLabel->text(), QStringLiteral("r = ") + QString::number(Main->Simulation.LastR, 'f', 3));
}

TEST_F(SampleWindow, ClosingItDuringARunGoesOnAtFullSpeedAndItReopens) {
  TSampleWindow& W = Open();
  ChooseSpeed(TSampleSpeed::Step);
  int64_t Shown = 0;
  RunWith(Main->SBButGo, {[&] { EXPECT_EQ(Samples(), 0); },
                          [&] { W.close(); },
                          Until([&] { return Samples() > 1000; },
                                [&] {
                                  Shown = W.SamplesShown();
                                  Open();
                                }),
                          // Reopened, the run waits for steps again.
                          [&] { EXPECT_EQ(W.Speed(), TSampleSpeed::Step); }, [&] { Click(Main->SBButStop); }});
  EXPECT_EQ(Shown, 0);  // nothing is drawn for a closed window
  EXPECT_FALSE(Main->SBButStop->isEnabled());
}

TEST_F(SampleWindow, AtFullSpeedItShowsAtMostThirtyPicturesASecond) {
  TSampleWindow& W = Open();
  QElapsedTimer Clock;
  Main->OnSampleCounted = [&] {
    if (Samples() == 20000) ClickLater(Main->SBButStop);
  };
  Clock.start();
  Click(Main->SBButGo);
  // The run's last sample follows within the limit.
  const QString Last = QStringLiteral("r = ") + QString::number(Main->Simulation.LastR, 'f', 3);
  ProcessUntil([&] { return W.RLabel->text() == Last; }, 1000);
  const double Seconds = Clock.elapsed() / 1000.0;
  EXPECT_EQ(W.RLabel->text(), Last);
  EXPECT_LE(W.SamplesShown(), int64_t(std::floor(Seconds * 30)) + 1) << Seconds;
  EXPECT_GE(W.SamplesShown(), 1);
  EXPECT_EQ(PointsShown(W), 10);
}

TEST_F(SampleWindow, NChangedWhileOpenAppliesToTheNextRun) {
  TSampleWindow& W = Open();
  ChooseSpeed(TSampleSpeed::Step);
  for (int N : {5, 12}) {
    Main->ScrBNobserv->setValue(N);
    RunWith(W.NextButton, {[&] { EXPECT_EQ(PointsShown(W), N); }, [&] { Click(Main->SBButStop); }});
  }
}

TEST_F(SampleWindow, ClosingTheMainWindowEndsTheRunAndClosesBoth) {
  TSampleWindow& W = Open();
  ChooseSpeed(TSampleSpeed::TwoPerSecond);
  RunWith(Main->SBButGo, {[&] { Main->close(); }});
  EXPECT_FALSE(Main->isVisible());
  EXPECT_FALSE(W.isVisible());
  EXPECT_TRUE(Main->Simulation.StopSimul);
}

TEST_F(SampleWindow, ChoicesAreRememberedUntilRestoredAndABadSeedChangesNothing) {
  std::vector<QString> Reports;
  Main->ReportProblem = [&](const QString& M) { Reports.push_back(M); };
  FixSeed(QStringLiteral("123"));
  for (const char* Bad : {"abc", "-1", "4294967296"}) {
    FixSeed(QString::fromLatin1(Bad));
    ASSERT_FALSE(Reports.empty());
    EXPECT_TRUE(Reports.back().contains(QString::fromLatin1(Bad))) << Reports.back().toStdString();
  }
  EXPECT_EQ(Reports.size(), 3u);
  EXPECT_EQ(Main->SampleChoices().Seed, 123u);
  TSampleWindow& W = Open();
  ChooseSpeed(TSampleSpeed::TwentyPerSecond);
  W.move(W.pos() + QPoint(-30, 20));
  const QPoint Left = W.pos();
  W.close();

  CloseWindows();  // the next start remembers
  CreateWindows();
  ShowMainWindow();
  EXPECT_EQ(Main->SampleChoices().Seed, 123u);
  EXPECT_EQ(Main->SampleChoices().Speed, TSampleSpeed::TwentyPerSecond);
  TSampleWindow& Again = Open();
  EXPECT_EQ(Again.pos(), Left);
  EXPECT_TRUE(Again.SpeedButtons[size_t(TSampleSpeed::TwentyPerSecond)]->isChecked());
  Main->TeachingMenu->RestoreAction()->trigger();
  EXPECT_EQ(Main->SampleChoices(), TSampleChoices{});
  EXPECT_TRUE(Again.SpeedButtons[size_t(TSampleSpeed::Full)]->isChecked());
  Again.close();
  CloseWindows();
  CreateWindows();
  ShowMainWindow();
  EXPECT_EQ(Main->SampleChoices(), TSampleChoices{});
}

}  // namespace
