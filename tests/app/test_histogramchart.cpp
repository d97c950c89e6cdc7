#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/histogramchart.h"
#include "engine/simulation.h"
#include "chart/rchart.h"

namespace {

using TCounts = std::array<int32_t, NumClasses>;

// The window's chart with its window created, counting its paints.
class HistogramChart : public ::testing::Test {
protected:
  void SetUp() override {
    ConfigureHistogramChart(Chart);
    Chart.CreateWnd();
    Chart.OnScalesRendered = [this](TObject*, TCanvas*&, int, int) { ++Paints; };
  }
  TColor At(int X, int Y) const { return FromQColor(QColor(Chart.ControlBitmap().Image().pixel(X, Y))); }

  TRChart Chart;
  int Paints = 0;
};

// 1000 samples: the highest count (400) first in class 25 and again in class 26, so the y range is
// 27.5 * 400 / 1000 = 11 and the tallest bars (density 10) reach row 49 of the picture.
TCounts SmallHistogram() {
  TCounts Counts{};
  Counts[0] = 40;
  Counts[10] = 200;
  Counts[25] = 400;
  Counts[26] = 400;
  Counts[30] = 100;
  Counts[50] = 40;
  return Counts;
}

TEST_F(HistogramChart, RebuildPaintsOnceWithOneBarPerClassAndTheLastTwoTogether) {
  EXPECT_FALSE(Chart.Loading());
  EXPECT_FALSE(Chart.AutoRedraw());
  EXPECT_EQ(Paints, 0);  // creating the window ends the deferral without a paint

  const TCounts Counts = SmallHistogram();
  ShowHistogram(Chart, Counts, 1000);
  EXPECT_EQ(Paints, 1);
  EXPECT_FALSE(Chart.DeferPainting());
  ASSERT_EQ(Chart.Count(), HistogramBars);
  for (int i = 0; i < HistogramBars; ++i) {
    const TChartItem& Bar = Chart.Item(i);
    EXPECT_EQ(Bar.Kind, ItemKindRectangle);
    EXPECT_EQ(Bar.Layer, 1);
    EXPECT_EQ(Bar.Color, clBlack);
    EXPECT_EQ(Bar.FillColor, clYellow);
    EXPECT_EQ(Bar.X1, (i - 25) / 25.0) << i;
    EXPECT_EQ(Bar.X2, (i - 24) / 25.0) << i;
    EXPECT_EQ(Bar.Y1, 0.0);
    // Class 50 (r = 1) is counted in the last bar, over [0.96, 1].
    EXPECT_EQ(Bar.Y2, 25.0 * (i == 49 ? Counts[49] + Counts[50] : Counts[i]) / 1000) << i;
  }
  EXPECT_EQ(Chart.ScaleX(1).RangeLow(), -1.0);
  EXPECT_EQ(Chart.ScaleX(1).RangeHigh(), 1.0);
  EXPECT_EQ(Chart.ScaleY(1).RangeLow(), 0.0);
  EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 11.0);

  // A rebuild replaces the bars and the range, also when the new maximum is lower.
  TCounts Flat{};
  Flat.fill(3);
  ShowHistogram(Chart, Flat, 153);
  EXPECT_EQ(Paints, 2);
  ASSERT_EQ(Chart.Count(), HistogramBars);
  EXPECT_EQ(Chart.Item(48).Y2, 75.0 / 153);
  EXPECT_EQ(Chart.Item(49).Y2, 150.0 / 153);
  EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 27.5 * 6 / 153);  // the bars drawn decide the range
}

// At the strongest positive coupling most samples give r = 1 exactly: the chart is scaled to their
// bar, and that bar is inside the data area, as the bar of r = -1 is at the left.
TEST_F(HistogramChart, SamplesOfRExactlyOneShowAtTheRightEnd) {
  TCounts Counts{};
  Counts[0] = 40;
  Counts[49] = 100;
  Counts[50] = 860;
  ShowHistogram(Chart, Counts, 1000);
  EXPECT_EQ(Chart.Item(49).Y2, 24.0);
  EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 27.5 * 960 / 1000);
  // y = 0 at row 339 and the top 26.4 at row 20; x = 0.96 at column 620, x = 1 at 632.
  EXPECT_EQ(At(626, 200), clYellow);
  EXPECT_EQ(At(626, 50), clYellow);
  EXPECT_EQ(At(56, 335), clYellow);  // the bar at -1, for comparison
  EXPECT_EQ(At(636, 200), ColorToRGB(clBtnFace));  // nothing right of x = 1
}

TEST_F(HistogramChart, LongRunsAndEmptyRuns) {
  // 25 * 100,000,000 does not fit in 32 bits; the bar must still be 1.25 high.
  TCounts Counts{};
  Counts[25] = 100'000'000;
  Counts[40] = 1;
  ShowHistogram(Chart, Counts, 2'000'000'000);
  EXPECT_EQ(Chart.Item(25).Y2, 1.25);
  EXPECT_EQ(Chart.Item(40).Y2, 25.0 / 2'000'000'000);
  EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 1.375);

  // Without samples there is no density: nothing changes and nothing is painted.
  for (const int32_t Samples : {0, -5}) {
    ShowHistogram(Chart, SmallHistogram(), Samples);
    EXPECT_EQ(Paints, 1) << Samples;
    EXPECT_EQ(Chart.Item(25).Y2, 1.25) << Samples;
    EXPECT_EQ(Chart.ScaleY(1).RangeHigh(), 1.375) << Samples;
  }
}

TEST_F(HistogramChart, PictureFollowsTheDataAreaMapping) {
  ShowHistogram(Chart, SmallHistogram(), 1000);
  ASSERT_EQ(Chart.ControlBitmap().Width(), HistogramChartWidth);
  ASSERT_EQ(Chart.ControlBitmap().Height(), HistogramChartHeight);
  ASSERT_EQ(Chart.DataBitmap().Width(), 583);
  ASSERT_EQ(Chart.DataBitmap().Height(), 320);

  // x maps by 291 * x + 341 (x = -1 at column 50, x = 1 at 632), y by 339 - 29 * y (y = 0 at row 339,
  // the range top 11 at row 20).
  const TColor Face = ColorToRGB(clBtnFace);
  struct TPixel {
    int X, Y;
    TColor Want;
    const char* What;
  };
  const TPixel Pixels[] = {
      {50, 200, clBlack, "data area left edge, x = -1"},
      {632, 200, clBlack, "data area right edge, x = 1"},
      {200, 20, clBlack, "data area top, y = 11"},
      {200, 339, clBlack, "data area bottom, y = 0"},
      {200, 21, clWhite, "inside the data area above the bars"},
      {341, 200, clBlack, "class 25 left outline at x = 0"},
      {347, 200, clYellow, "class 25 fill"},
      {353, 200, clBlack, "border shared by classes 25 and 26 (x = 0.04 -> 352.64)"},
      {358, 200, clYellow, "class 26 fill"},
      {364, 200, clBlack, "class 26 right outline (x = 0.08 -> 364.28)"},
      {365, 200, clWhite, "empty class 27"},
      {347, 48, clWhite, "above the tallest bar"},
      {347, 49, clBlack, "top outline of the tallest bar, y = 10"},
      {347, 50, clYellow, "below it"},
      {172, 193, clWhite, "above class 10"},
      {172, 194, clBlack, "top outline of class 10, y = 5"},
      {172, 195, clYellow, "class 10 fill"},
      {166, 250, clBlack, "class 10 left outline (x = -0.6 -> 166.4)"},
      {167, 250, clYellow, "class 10 fill at its left"},
      {178, 250, clBlack, "class 10 right outline (x = -0.56 -> 178.04)"},
      {56, 310, clBlack, "top outline of class 0, y = 1"},
      {56, 320, clYellow, "class 0 fill"},
      {626, 309, clWhite, "above the last bar (classes 49 and 50, y = 1)"},
      {626, 310, clBlack, "top outline of the last bar"},
      {626, 320, clYellow, "last bar fill, left of x = 1"},
      {620, 320, clBlack, "last bar left outline (x = 0.96 -> 620.36)"},
      {633, 320, Face, "nothing right of x = 1"},
      {640, 320, Face, "nothing right of x = 1"},
      {653, 200, clGray, "right shadow band"},
      {300, 386, clGray, "bottom shadow band"},
      {653, 4, Face, "shadow background square, top right"},
      {4, 386, Face, "shadow background square, bottom left"},
      {648, 200, clBlack, "front face outline, right"},
      {300, 381, clBlack, "front face outline, bottom"},
      {0, 200, clBlack, "front face outline, left"},
      {300, 0, clBlack, "front face outline, top"},
      {640, 100, Face, "window colour between data area and shadow"},
  };
  for (const TPixel& P : Pixels)
    EXPECT_EQ(At(P.X, P.Y), P.Want) << P.What << " at (" << P.X << ", " << P.Y << ")";

  // The mapping itself, for the points the picture is checked at.
  int PX = 0, PY = 0;
  Chart.DataToPixel(1, -1, 0, PX, PY);
  EXPECT_EQ(PX, 50);
  EXPECT_EQ(PY, 339);
  Chart.DataToPixel(1, 1, 11, PX, PY);
  EXPECT_EQ(PX, 632);
  EXPECT_EQ(PY, 20);
}

struct TResult {
  int Status;
  std::string Out, Err;
};

TResult RunInProcess(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  const int Status = RunCommandLine(Args, Out, Err);
  return {Status, Out.str(), Err.str()};
}

std::string TempPath(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("zorbat-" + std::to_string(getpid()) + "-" + Name)).string();
}

std::string Slurp(const std::string& Name) {
  std::ifstream In(Name);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

const std::vector<std::string> SmallRun = {"--simulate", "--coupling",  "50", "--observations", "10",
                                           "--samples",  "2000", "--seed", "1"};

std::vector<std::string> RunWith(std::vector<std::string> Extra) {
  auto Args = SmallRun;
  Args.insert(Args.end(), Extra.begin(), Extra.end());
  return Args;
}

TEST(HistogramPicture, PngIsTheChartsPicture) {
  const std::string File = TempPath("run.png");
  const TResult R = RunInProcess(RunWith({"--png", File}));
  ASSERT_EQ(R.Status, ExitSuccess) << R.Err;
  EXPECT_EQ(R.Err, "");
  EXPECT_EQ(R.Out, RunInProcess(SmallRun).Out);  // the CSV is unchanged

  // The same run's counts, as the window would show them.
  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.ClearRun(10);
  Run.Seed = 1;
  for (int s = 0; s < 2000; ++s) Run.SimulationPass(Stat, 50);
  TRChart Chart;
  ConfigureHistogramChart(Chart);
  Chart.CreateWnd();
  ShowHistogram(Chart, Run.HistoCnt, 2000);
  const QImage Saved(QString::fromStdString(File), "PNG");
  ASSERT_EQ(Saved.width(), HistogramChartWidth);
  ASSERT_EQ(Saved.height(), HistogramChartHeight);
  EXPECT_TRUE(Saved.convertToFormat(QImage::Format_RGB32) == Chart.ControlBitmap().Image());

  // The program itself has no application and no display of its own; it makes the same picture.
  const std::string FromProgram = TempPath("program.png"), Out = TempPath("out"), Err = TempPath("err");
  std::string Command = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZORBAT_EXECUTABLE);
  for (const std::string& Arg : SmallRun) Command += " " + Arg;
  const int Raw = std::system((Command + " --png=" + FromProgram + " >" + Out + " 2>" + Err).c_str());
  ASSERT_TRUE(WIFEXITED(Raw));
  EXPECT_EQ(WEXITSTATUS(Raw), 0) << Slurp(Err);
  EXPECT_EQ(Slurp(Out), R.Out);
  EXPECT_EQ(Slurp(Err), "");
  EXPECT_TRUE(QImage(QString::fromStdString(FromProgram), "PNG").convertToFormat(QImage::Format_RGB32) ==
              Saved.convertToFormat(QImage::Format_RGB32));

  for (const std::string& Name : {File, FromProgram, Out, Err}) std::filesystem::remove(Name);
}

TEST(HistogramPicture, UnwritableFileFailsAfterTheCsv) {
  const std::string File = TempPath("no-such-dir") + "/h.png";
  const TResult R = RunInProcess(RunWith({"--png", File}));
  EXPECT_EQ(R.Status, ExitCannotWrite);
  EXPECT_EQ(R.Out, RunInProcess(SmallRun).Out);
  EXPECT_EQ(R.Err, "zorbat: cannot write " + File + "\n");
}

TEST(HistogramPicture, PngUsageErrors) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TCase Cases[] = {
      {RunWith({"--png"}), "--png needs a value: the name of a PNG file"},
      {RunWith({"--png="}), "--png needs a value: the name of a PNG file"},
      {RunWith({"--png", "a.png", "--png", "b.png"}), "--png is given twice"},
      {{"--estimate", "--coupling", "1", "--png", "a.png"}, "--png is an option of --simulate only"},
      {{"--png", "a.png"}, "--png is an option of --simulate only"},
  };
  for (const TCase& C : Cases) {
    const TResult R = RunInProcess(C.Args);
    EXPECT_EQ(R.Status, ExitUsage) << C.Message;
    EXPECT_EQ(R.Out, "") << C.Message;
    EXPECT_EQ(R.Err, std::string("zorbat: ") + C.Message + "\n");
  }
  EXPECT_NE(RunInProcess({"--help"}).Out.find("--png FILE"), std::string::npos);
}

}  // namespace
