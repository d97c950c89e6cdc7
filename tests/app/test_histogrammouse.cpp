// The main window's chart under the mouse: it reports positions and nothing else. A click leaves the
// focus where it was, the cursor stays the default one, and nothing is drawn over the histogram.

#include <QImage>
#include <QTest>

#include "chart/rchart.h"
#include "form_fixture.h"

namespace {

using HistogramMouse = ProgramWindows;

TEST_F(HistogramMouse, ChartReportsPositionsAndChangesNothing) {
  CreateWindows();
  ShowMainWindow();
  TRChart* Chart = Main->RCHist;
  EXPECT_EQ(Chart->MouseAction(), maNone);
  EXPECT_TRUE(Chart->MouseCursorFixed());
  Main->activateWindow();
  Main->SBarCorrCoeff->setFocus();
  ProcessUntil([&] { return Main->SBarCorrCoeff->hasFocus(); }, 1000);
  ASSERT_TRUE(Main->SBarCorrCoeff->hasFocus());
  const QImage Before = Chart->ControlBitmap().Image().copy();

  bool InChart = false;
  double X = 0, Y = 0;
  Chart->OnMouseMoveInChart = [&](TObject*, bool In, TShiftState, double DataX, double DataY) {
    InChart = In;
    X = DataX;
    Y = DataY;
  };
  QWidget* Top = Chart->window();
  // x = 0 lies in the middle of the data area (columns 50 to 632), y = 0.5 half-way up (rows 339 to 20).
  const QPoint Middle(341, 180);
  QTest::mouseMove(Top->windowHandle(), Chart->mapTo(Top, Middle));
  EXPECT_TRUE(InChart);
  EXPECT_NEAR(X, 0, 0.004);
  EXPECT_NEAR(Y, 0.5, 0.004);
  EXPECT_FALSE(Chart->testAttribute(Qt::WA_SetCursor));

  ClickAt(Chart, Middle);
  QTest::mouseDClick(Top->windowHandle(), Qt::LeftButton, {}, Chart->mapTo(Top, Middle));
  EXPECT_TRUE(Main->SBarCorrCoeff->hasFocus());
  EXPECT_EQ(Chart->ControlBitmap().Image(), Before);
  EXPECT_TRUE(Errors.empty());
}

}  // namespace
