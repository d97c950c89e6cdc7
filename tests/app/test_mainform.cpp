#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <array>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "app/histogramchart.h"
#include "engine/simulation.h"
#include "chart/rchart.h"
#include "form_fixture.h"
#include "hostlink/client.h"
#include "platform/panel.h"
#include "widgets/numlab.h"
#include "widgets/urllab.h"

namespace {

using MainWindow = ProgramWindows;

std::string ShippedTranslation(const char* Language) {
  std::ifstream File(std::string(ZORBAT_SOURCE_DIR) + "/translations/zorbat_" + Language + ".itl", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

int32_t Total(const std::array<int32_t, NumClasses>& Counts) { return std::accumulate(Counts.begin(), Counts.end(), 0); }

TEST_F(MainWindow, StartsWithTheStoredDesign) {
  CreateWindows();
  EXPECT_EQ(Main->size(), QSize(FormClientWidth, FormClientHeight));
  EXPECT_EQ(Main->minimumSize(), QSize(FormClientWidth, FormMinClientHeight));
  const struct {
    QWidget* Widget;
    QRect Bounds;
  } Stored[] = {
      {Main->SBButExit, {8, 7, 113, 29}},        {Main->SBButGo, {128, 7, 113, 29}},
      {Main->SBButStop, {128, 42, 113, 29}},     {Main->SoundBitBtn1, {8, 42, 113, 29}},
      {Main->NLabCorrCoeff, {248, 16, 193, 22}}, {Main->NLNobserv, {448, 16, 206, 22}},
      {Main->SBarCorrCoeff, {248, 48, 193, 20}}, {Main->ScrBNobserv, {456, 48, 193, 20}},
      {Main->Panel1, {0, 0, 658, 77}},           {Main->MMExplain, {0, 77, 658, 76}},
      {Main->RCHist, {0, 153, 658, 391}},
  };
  for (const auto& S : Stored) EXPECT_EQ(S.Widget->geometry(), S.Bounds) << S.Widget->objectName().toStdString();

  EXPECT_TRUE(Main->SBButGo->isEnabled());
  EXPECT_FALSE(Main->SBButStop->isEnabled());
  EXPECT_EQ(Main->ScrBNobserv->minimum(), 3);
  EXPECT_EQ(Main->ScrBNobserv->maximum(), 100);
  EXPECT_EQ(Main->ScrBNobserv->value(), 10);
  EXPECT_EQ(Main->SBarCorrCoeff->minimum(), -100);
  EXPECT_EQ(Main->SBarCorrCoeff->maximum(), 100);
  EXPECT_EQ(Main->SBarCorrCoeff->value(), 0);
  EXPECT_EQ(Main->NLNobserv->Value(), 10);
  EXPECT_EQ(Main->NLabCorrCoeff->Value(), 0);  // no estimate before the coupling moves
  EXPECT_TRUE(Main->MMExplain->isReadOnly());
  for (const QPushButton* B : {Main->SBButExit, Main->SBButGo, Main->SBButStop, Main->SoundBitBtn1})
    EXPECT_FALSE(B->icon().isNull());

  // Keyboard order through the panel: Exit, Start, About (Stop is disabled), observations, coupling.
  std::vector<QWidget*> Order;
  for (QWidget* W = Main->SBButExit->nextInFocusChain(); W != Main->SBButExit && Order.size() < 50; W = W->nextInFocusChain())
    if (W->focusPolicy() & Qt::TabFocus) Order.push_back(W);
  const std::vector<QWidget*> Expected{Main->SBButGo, Main->SBButStop, Main->SoundBitBtn1, Main->ScrBNobserv,
                                       Main->SBarCorrCoeff};
  ASSERT_GE(Order.size(), Expected.size());
  EXPECT_EQ(std::vector<QWidget*>(Order.begin(), Order.begin() + 5), Expected);
}

// No translation file: every key shows without its prefix, and the window works as usual.
TEST_F(MainWindow, WithoutTranslationsShowsTheBareKeysAndWorks) {
  WriteTranslation("[Something]=else|$$\n");
  CreateWindows();
  EXPECT_EQ(Main->windowTitle(), "Probability Density Function of the Correlation Coefficient");
  EXPECT_EQ(Main->SBButExit->text(), "Exit");
  EXPECT_EQ(Main->SBButGo->text(), "Start");
  EXPECT_EQ(Main->SBButStop->text(), "Stop");
  EXPECT_EQ(Main->SoundBitBtn1->text(), "About");
  EXPECT_EQ(Main->NLabCorrCoeff->LeftText(), "Expected Corr.Coeff.");
  EXPECT_EQ(Main->NLNobserv->LeftText(), "Number of Observations");
  EXPECT_EQ(Main->MMExplain->toPlainText(), "MMExplain");
  ShowMainWindow();
  EXPECT_TRUE(AboutShown);
  EXPECT_EQ(About->LblWebSite->text(), "More information can be found at the following Web sites:");
  EXPECT_EQ(About->windowTitle(), "About");

  Main->OnSampleCounted = [&] {
    if (Main->Simulation.NumSamples == 120) ClickLater(Main->SBButStop);
  };
  Click(Main->SBButGo);
  EXPECT_EQ(Main->Simulation.NumSamples, 121);
  EXPECT_EQ(Main->RCHist->Count(), HistogramBars);
  EXPECT_TRUE(Errors.empty());
}

TEST_F(MainWindow, ShippedTranslationsFillEveryText) {
  WriteTranslation(ShippedTranslation("de"));
  CreateWindows();
  EXPECT_EQ(Main->windowTitle(), "Wahrscheinlichkeitsdichte des Korrelationskoeffizienten");
  EXPECT_EQ(Main->SBButExit->text(), "Beenden");
  EXPECT_TRUE(Main->MMExplain->toPlainText().startsWith("Der Korrelationskoeffizient r"));
  EXPECT_GT(Main->MMExplain->document()->blockCount(), 1);  // the text's line breaks survive
}

// Without a translation file beside the program the window takes the shipped one it was given; one
// beside the program wins. A shipped one that is missing or unusable leaves the bare keys and says so
// in one line on standard error.
TEST_F(MainWindow, ShippedTranslationUnlessOneLiesBesideTheProgram) {
  const std::string Shipped = Dir.path().toStdString() + "/zorbat_de.itl";
  const std::string Unusable = Dir.path().toStdString() + "/unusable.itl";
  std::ofstream(Shipped, std::ios::binary) << ShippedTranslation("de");
  std::filesystem::create_directory(Unusable);
  const std::string Name = "zorbatgui" + std::to_string(getpid()) + ": ";
  const struct {
    std::string Beside, Shipped, Exit, Err;
  } Cases[] = {
      {"", Shipped, "Beenden", ""},
      {ShippedTranslation("en"), Shipped, "Exit", ""},
      {"[Exit]=Raus|$$", "", "Raus", ""},
      {"", "", "Exit", ""},
      {"", Shipped + ".missing", "Exit",
       Name + "the translation file \"" + Shipped + ".missing\" is missing; the texts stay untranslated\n"},
      {"", Unusable, "Exit",
       "zorbat: the translation file \"" + Unusable + "\" is not a regular file; the texts stay untranslated\n"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Shipped + " / " + C.Beside.substr(0, 20));
    std::filesystem::remove(Dir.path().toStdString() + "/" + ItlName());
    if (!C.Beside.empty()) WriteTranslation(C.Beside);
    testing::internal::CaptureStderr();
    CreateWindows(C.Shipped);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), C.Err);
    EXPECT_EQ(Main->SBButExit->text().toStdString(), C.Exit);
    CloseWindows();
  }
}

// The About box comes up over the main window at start, and the main window takes no input until
// it is closed.
TEST_F(MainWindow, AboutBoxShowsAtStartBeforeTheWindowCanBeUsed) {
  CreateWindows();
  ShowMainWindow([&] {
    EXPECT_TRUE(Main->isVisible());
    EXPECT_TRUE(About->isVisible());
    EXPECT_EQ(About->LblName->text(), "Zorbat");
    EXPECT_EQ(About->LblVersion->text(), "Version 1.0");
    bool RunStarted = false;
    Main->OnSampleCounted = [&] {
      RunStarted = true;
      Main->Simulation.StopSimul = true;
    };
    Click(Main->SBButGo);  // blocked by the modal box
    EXPECT_FALSE(RunStarted);
    EXPECT_FALSE(Main->SBButStop->isEnabled());
  });
  EXPECT_TRUE(AboutShown);
  EXPECT_FALSE(About->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The About button shows it again, as often as asked.
  for (int Round = 0; Round < 2; ++Round) {
    bool Seen = false;
    QTimer::singleShot(0, [&] {
      Seen = QApplication::activeModalWidget() == About.get();
      Click(About->BButOK);
    });
    Click(Main->SoundBitBtn1);
    EXPECT_TRUE(Seen);
    EXPECT_FALSE(About->isVisible());
  }
}

TEST_F(MainWindow, ObservationsScrollBarUpdatesItsLabel) {
  CreateWindows();
  ShowMainWindow();
  QScrollBar* Bar = Main->ScrBNobserv;
  ClickAt(Bar, {Bar->width() - 3, Bar->height() / 2});  // the arrow at the right end
  EXPECT_EQ(Bar->value(), 11);
  EXPECT_EQ(Main->NLNobserv->Value(), 11);
  ClickAt(Bar, {2, Bar->height() / 2});
  ClickAt(Bar, {2, Bar->height() / 2});
  EXPECT_EQ(Main->NLNobserv->Value(), 9);
  // The keyboard moves it too: Right one up, Home to the minimum.
  Bar->setFocus();
  QTest::keyClick(Main->windowHandle(), Qt::Key_Right);
  EXPECT_EQ(Main->NLNobserv->Value(), 10);
  QTest::keyClick(Main->windowHandle(), Qt::Key_Home);
  EXPECT_EQ(Main->NLNobserv->Value(), 3);
  for (const int Wanted : {1000, -5}) {
    Bar->setValue(Wanted);
    EXPECT_EQ(Main->NLNobserv->Value(), std::clamp(Wanted, 3, 100));
  }
}

// The coupling does not give its own value as correlation: position 50 gives c / sqrt(c² + (1-c)²).
TEST_F(MainWindow, CouplingShowsTheEstimatedCorrelation) {
  CreateWindows();
  ShowMainWindow();
  Main->SBarCorrCoeff->setValue(50);
  EXPECT_NEAR(Main->NLabCorrCoeff->Value(), 0.5 / std::sqrt(0.5), 0.03);
  Main->SBarCorrCoeff->setValue(-100);
  EXPECT_NEAR(Main->NLabCorrCoeff->Value(), -1, 1e-12);
  Main->SBarCorrCoeff->setValue(0);
  EXPECT_NEAR(Main->NLabCorrCoeff->Value(), 0, 0.15);
}

// Stop is handled at the next round of message handling: that sample is still counted, and the
// chart keeps the picture of the last full hundred.
TEST_F(MainWindow, StopAfter250SamplesCounts251AndShows200) {
  CreateWindows();
  ShowMainWindow();
  std::array<int32_t, NumClasses> At200{};
  bool RunningStateSeen = false;
  Main->OnSampleCounted = [&] {
    if (Main->Simulation.NumSamples == 1)
      RunningStateSeen = !Main->SBButGo->isEnabled() && Main->SBButStop->isEnabled() &&
                         !Main->ScrBNobserv->isEnabled() && !Main->SBarCorrCoeff->isEnabled() &&
                         Main->SBButExit->isEnabled() && Main->SoundBitBtn1->isEnabled();
    if (Main->Simulation.NumSamples == 200) At200 = Main->Simulation.HistoCnt;
    if (Main->Simulation.NumSamples == 250) ClickLater(Main->SBButStop);
  };
  Click(Main->SBButGo);
  EXPECT_TRUE(RunningStateSeen);
  EXPECT_EQ(Main->Simulation.NumSamples, 251);
  EXPECT_EQ(Total(Main->Simulation.HistoCnt), 251);
  EXPECT_EQ(Main->Simulation.NumObs, 10);
  ASSERT_EQ(Main->RCHist->Count(), HistogramBars);
  for (int i = 0; i < HistogramBars; ++i) EXPECT_EQ(Main->RCHist->Item(i).Y2, 25.0 * BarCount(At200, i) / 200) << i;
  EXPECT_TRUE(Main->SBButGo->isEnabled());
  EXPECT_FALSE(Main->SBButStop->isEnabled());
  EXPECT_TRUE(Main->ScrBNobserv->isEnabled());
  EXPECT_TRUE(Main->SBarCorrCoeff->isEnabled());
}

// A new Start clears the counts; the old bars stay until the new run has 100 samples.
TEST_F(MainWindow, StartAgainClearsTheCounts) {
  CreateWindows();
  ShowMainWindow();
  Main->OnSampleCounted = [&] {
    if (Main->Simulation.NumSamples == 300) ClickLater(Main->SBButStop);
  };
  Click(Main->SBButGo);
  std::vector<double> OldBars;
  for (int i = 0; i < HistogramBars; ++i) OldBars.push_back(Main->RCHist->Item(i).Y2);

  Main->ScrBNobserv->setValue(50);
  bool ClearedAtFirst = false, OldBarsAt99 = true;
  Main->OnSampleCounted = [&] {
    if (Main->Simulation.NumSamples == 1) ClearedAtFirst = Total(Main->Simulation.HistoCnt) == 1;
    if (Main->Simulation.NumSamples == 99)
      for (int i = 0; i < HistogramBars; ++i) OldBarsAt99 = OldBarsAt99 && Main->RCHist->Item(i).Y2 == OldBars[size_t(i)];
    if (Main->Simulation.NumSamples == 150) ClickLater(Main->SBButStop);
  };
  Click(Main->SBButGo);
  EXPECT_TRUE(ClearedAtFirst);
  EXPECT_TRUE(OldBarsAt99);
  EXPECT_EQ(Main->Simulation.NumObs, 50);
  EXPECT_EQ(Total(Main->Simulation.HistoCnt), 151);
}

// Exit during a run ends it after the current sample and closes the window. So does the window's
// close box, instead of leaving a hidden window drawing samples for ever.
TEST_F(MainWindow, ExitOrCloseBoxDuringARunEndsItAfterTheCurrentSample) {
  const struct {
    const char* Way;
    std::function<void(TFrmZaviZave&)> Close;
  } Ways[] = {
      {"Exit", [](TFrmZaviZave& W) { ClickLater(W.SBButExit); }},
      {"close box", [](TFrmZaviZave& W) { QTimer::singleShot(0, &W, [&W] { W.close(); }); }},
  };
  for (const auto& Way : Ways) {
    CreateWindows();
    ShowMainWindow();
    Main->OnSampleCounted = [&] {
      if (Main->Simulation.NumSamples == 42) Way.Close(*Main);
    };
    Click(Main->SBButGo);
    EXPECT_EQ(Main->Simulation.NumSamples, 43) << Way.Way;
    EXPECT_FALSE(Main->isVisible()) << Way.Way;
    CloseWindows();
  }
}

// The host may ask the program to quit while a run is going on: the run ends and the program with it.
TEST_F(MainWindow, QuitRequestDuringARunEndsIt) {
  CreateWindows();
  ShowMainWindow();
  Main->OnSampleCounted = [&] {
    if (Main->Simulation.NumSamples == 50) QCoreApplication::quit();
    if (Main->Simulation.NumSamples == 1'000'000) Main->Simulation.StopSimul = true;  // only when quitting failed
  };
  QTimer::singleShot(0, [&] { Click(Main->SBButGo); });
  QApplication::exec();
  EXPECT_LE(Main->Simulation.NumSamples, 51);
  EXPECT_FALSE(Main->isVisible());
}

// A window made as small as it may be during a run keeps running and drawing: the chart gets
// what is left below panel and text.
TEST_F(MainWindow, ResizedToItsMinimumDuringARun) {
  CreateWindows();
  ShowMainWindow();
  Main->OnSampleCounted = [&] {
    if (Main->Simulation.NumSamples == 150) Main->resize(10, 10);
    if (Main->Simulation.NumSamples == 400) ClickLater(Main->SBButStop);
  };
  Click(Main->SBButGo);
  EXPECT_EQ(Main->Simulation.NumSamples, 401);
  EXPECT_EQ(Main->size(), QSize(FormClientWidth, FormMinClientHeight));
  EXPECT_EQ(Main->RCHist->geometry(), QRect(0, 153, FormClientWidth, FormMinClientHeight - 153));
  const QImage Picture = Main->RCHist->grab().toImage();
  EXPECT_EQ(Picture.size(), QSize(FormClientWidth, FormMinClientHeight - 153));
  EXPECT_EQ(Main->RCHist->ControlBitmap().Image().size(), Picture.size());
}

// The text box has an empty menu of its own: a right click shows nothing.
TEST_F(MainWindow, RightClickOnTheTextShowsNoMenu) {
  CreateWindows();
  ShowMainWindow();
  ClickAt(Main->MMExplain->viewport(), {20, 20}, Qt::RightButton);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(Main->PopupMenu1->actions().isEmpty());
}

// New parameters from the host bring the window to the front, also from the task bar.
TEST_F(MainWindow, HostParametersBringTheWindowToTheFront) {
  CreateWindows();
  ShowMainWindow();
  Main->showMinimized();
  ProcessUntil([&] { return Main->isMinimized(); }, 1000);
  ASSERT_TRUE(Main->clidemon->OnParamsChange);
  Main->clidemon->OnParamsChange(Main->clidemon);
  EXPECT_FALSE(Main->isMinimized());
  EXPECT_TRUE(Main->isVisible());
}

}  // namespace
