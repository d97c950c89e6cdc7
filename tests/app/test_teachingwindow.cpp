/*
 * Tests the main window's teaching menu, how its choices persist between starts, and its chart
 * exports, using the ProgramWindows fixture. Tests replace the window's hooks for problem reports,
 * save paths and printer setup so that no dialog is opened. RunAndStopAt250 gives every run the
 * same chart to compare exports against.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <sstream>

#include "app/countscsv.h"
#include "chart/rchart.h"
#include "form_fixture.h"

namespace {

struct TeachingWindow : ProgramWindows {
  // Runs 250 samples and stops: the chart shows the state after 200.
  void RunAndStopAt250() {
    // The callback fires after each counted sample. The stop is queued rather than clicked at
    // once, so one more sample is counted and the run ends at 251 samples.
    Main->OnSampleCounted = [this] {
      if (Main->Simulation.NumSamples == 250) ClickLater(Main->SBButStop);
    };
    Click(Main->SBButGo);
    // The lambda captures this and would stop any later run, so it is cleared. Click returns only
    // after the run has stopped, which the callers' checks rely on.
    Main->OnSampleCounted = nullptr;
  }
};

TEST_F(TeachingWindow, MenuByRightClickAndByKeyboardAllOffAtFirst) {
  CreateWindows();
  ShowMainWindow();
  EXPECT_TRUE(Main->TeachingChoices() == TTeachingChoices{});
  QMenu& Menu = Main->TeachingMenu->Menu();
  // Shift+F10 goes to the focused widget, so focus is put inside the window first. ProcessUntil
  // then waits for the menu to appear.
  Main->ScrBNobserv->setFocus();
  QTest::keyClick(Main->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
  ProcessUntil([&] { return Menu.isVisible(); });
  EXPECT_TRUE(Menu.isVisible());
  Menu.hide();
  // The right button's context menu event, as the desktop's window system sends it (the offscreen one
  // sends none for a click).
  const QPoint At = Main->RCHist->rect().center();
  QContextMenuEvent RightClick(QContextMenuEvent::Mouse, At, Main->RCHist->mapToGlobal(At));
  QApplication::sendEvent(Main->RCHist, &RightClick);
  EXPECT_TRUE(Menu.isVisible());
  Menu.hide();
  // At the first start the summary and theory entries are unchecked and the classic look is
  // checked.
  for (QAction* A : {Main->TeachingMenu->SummaryAction(), Main->TeachingMenu->TheoryAction()}) EXPECT_FALSE(A->isChecked());
  EXPECT_TRUE(Main->TeachingMenu->ClassicAction()->isChecked());
}

TEST_F(TeachingWindow, ChoicesShowTheStateOfTheLastRedrawAndAreRememberedUntilRestored) {
  CreateWindows();
  ShowMainWindow();
  RunAndStopAt250();
  ASSERT_EQ(Main->Simulation.NumSamples, 251);
  Main->TeachingMenu->SummaryAction()->trigger();  // after the run: shown at once
  const TTextLabel& Box = *Main->RCHist->TextLabel(1);
  EXPECT_EQ(Box.Mode(), tlBox);
  // The caption gives 200 samples, not 251, because the summary comes from the last redraw of the
  // chart.
  EXPECT_TRUE(Box.Caption().startsWith(QStringLiteral("Samples: 200\n"))) << Box.Caption().toStdString();
  Main->TeachingMenu->TitlesAction()->trigger();
  EXPECT_EQ(Main->RCHist->ScaleX(1).Caption(), QStringLiteral("r"));

  // Closing and recreating the windows shows the choices are saved. Restore resets them, and the
  // reset is saved as well.
  CloseWindows();  // the next start remembers
  CreateWindows();
  ShowMainWindow();
  EXPECT_TRUE(Main->TeachingChoices().Look.Summary);
  EXPECT_TRUE(Main->TeachingMenu->TitlesAction()->isChecked());
  Main->TeachingMenu->RestoreAction()->trigger();
  EXPECT_TRUE(Main->TeachingChoices() == TTeachingChoices{});
  CloseWindows();
  CreateWindows();
  ShowMainWindow();
  EXPECT_TRUE(Main->TeachingChoices() == TTeachingChoices{});
}

TEST_F(TeachingWindow, PopulationAppliesAtTheNextStart) {
  CreateWindows();
  ShowMainWindow();
  // The Normal population choice reaches Simulation.Population at once and stays after a run.
  Main->TeachingMenu->NormalAction()->trigger();
  EXPECT_TRUE(Main->TeachingChoices().NormalPopulation);
  EXPECT_EQ(Main->Simulation.Population, TPopulation::Normal);
  RunAndStopAt250();
  EXPECT_EQ(Main->Simulation.Population, TPopulation::Normal);
}

TEST_F(TeachingWindow, ExportsWriteWhatTheChartShowsAndReportFailures) {
  CreateWindows();
  ShowMainWindow();
  std::vector<QString> Problems;
  Main->ReportProblem = [&](const QString& P) { Problems.push_back(P); };
  QString Target;
  // Each save dialog returns whatever Target holds, so every step sets Target before it calls the
  // export.
  Main->AskSavePath = [&](const QString&, const QString&, const QString&) { return Target; };

  Target = Dir.filePath(QStringLiteral("none.csv"));
  // With no chart drawn yet, the export reports one problem and writes no file.
  Main->SaveCounts();  // nothing drawn yet
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_FALSE(QFile::exists(Target));

  RunAndStopAt250();
  Target = Dir.filePath(QStringLiteral("chart.png"));
  Main->SaveChartPicture();
  EXPECT_EQ(QImage(Target).convertToFormat(QImage::Format_RGB32),
            Main->RCHist->ControlBitmap().Image().convertToFormat(QImage::Format_RGB32));
  Target = Dir.filePath(QStringLiteral("counts.csv"));
  Main->SaveCounts();
  QFile Csv(Target);
  ASSERT_TRUE(Csv.open(QIODevice::ReadOnly));
  const QString Text = QString::fromUtf8(Csv.readAll());
  EXPECT_TRUE(Text.startsWith(QStringLiteral("class,lower,upper,count,density\n")));
  // Column 3 of each data row is the count. Skipping the header and empty lines, the counts add up
  // to the chart's 200 samples.
  int Total = 0;
  for (const QString& Line : Text.split(QLatin1Char('\n')).mid(1))
    if (!Line.isEmpty()) Total += Line.section(QLatin1Char(','), 3, 3).toInt();
  EXPECT_EQ(Total, 200);  // the state the chart shows, not the 251 samples drawn
  // Without the summary in view, the file has no comment lines starting with '#'.
  EXPECT_FALSE(Text.contains(QLatin1Char('#')));
  Main->TeachingMenu->SummaryAction()->trigger();  // with the summary in view the file has it too
  Main->SaveCounts();
  QFile Again(Target);  // a new file took the old one's place
  ASSERT_TRUE(Again.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(Again.readAll()).contains(QStringLiteral("\n# samples: 200\n")));

  // Saving into a folder that does not exist fails, and the failure is reported as a problem
  // starting "Cannot save ".
  Target = Dir.filePath(QStringLiteral("missing/folder/chart.png"));
  Main->SaveChartPicture();
  ASSERT_EQ(Problems.size(), 2u);
  EXPECT_TRUE(Problems.back().startsWith(QStringLiteral("Cannot save ")));

  Main->CopyChartPicture();
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            Main->RCHist->ControlBitmap().Image().convertToFormat(QImage::Format_RGB32));

  const QString Pdf = Dir.filePath(QStringLiteral("chart.pdf"));
  // Returning true lets printing go ahead. The PDF output lets the test check the printed page.
  Main->PreparePrinter = [&](QPrinter& Printer) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Pdf);
    return true;
  };
  Main->PrintChart();
  QFile Page(Pdf);
  ASSERT_TRUE(Page.open(QIODevice::ReadOnly));
  const QByteArray Bytes = Page.readAll();
  EXPECT_TRUE(Bytes.startsWith("%PDF"));
  EXPECT_GT(Bytes.size(), 20000);  // a picture at the printer's resolution, not a thumbnail
  // Both line-ending forms are counted, so the check finds exactly one page whichever ending the
  // PDF uses.
  EXPECT_EQ(Bytes.count("/Type /Page\n") + Bytes.count("/Type /Page\r"), 1);
  Main->PreparePrinter = [&](QPrinter& Printer) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(Dir.filePath(QStringLiteral("missing/folder/chart.pdf")));
    return true;
  };
  Main->PrintChart();
  // A PDF path in a missing folder makes printing report a third problem.
  EXPECT_EQ(Problems.size(), 3u);
}

}  // namespace
