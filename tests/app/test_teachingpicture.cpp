#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/histogramchart.h"
#include "app/teachingview.h"
#include "chart/rchart.h"
#include "engine/simulation.h"
#include "numlib/correlationdensity.h"

namespace {

std::string TempPath(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("zorbat-" + std::to_string(getpid()) + "-" + Name)).string();
}

const std::vector<std::string> NormalRun = {"--simulate", "--coupling", "50",   "--observations", "10",     "--samples",
                                            "2000",       "--seed",     "1",    "--population",   "normal", "--threads", "3"};

// The picture of a run with Extra options, read back; the run must succeed.
QImage Picture(const std::vector<std::string>& Extra, const std::string& Name) {
  const std::string File = TempPath(Name);
  auto Args = NormalRun;
  Args.insert(Args.end(), Extra.begin(), Extra.end());
  Args.insert(Args.end(), {"--png", File});
  std::ostringstream Out, Err;
  EXPECT_EQ(RunCommandLine(Args, Out, Err), ExitSuccess) << Err.str();
  EXPECT_EQ(Err.str(), "");
  QImage Image(QString::fromStdString(File), "PNG");
  std::filesystem::remove(File);
  return Image.convertToFormat(QImage::Format_RGB32);
}

// The flags draw the window's teaching view, with the run's own summary and population, in English.
TEST(TeachingPicture, FlagsDrawTheTeachingViewOfTheRun) {
  const QImage All = Picture({"--summary", "--theory", "--titles", "--rho-line"}, "all.png");
  ASSERT_FALSE(All.isNull());

  TCurveFit Stat(nullptr);
  TSimulation Run;
  Run.Population = TPopulation::Normal;
  Run.ClearRun(10);
  Run.Seed = 1;
  for (int s = 0; s < 2000; ++s) Run.SimulationPass(Stat, 50);
  TRChart Chart;
  ConfigureHistogramChart(Chart);
  Chart.CreateWnd();
  const TTeachingLook Look{true, true, true, true};
  const TTeachingScene Scene{10, CoupledCorrelation(0.5), FiguresOf(Run.Summary)};
  ShowHistogram(Chart, Run.HistoCnt, 2000, [&](TRChart& C, double Top) {
    AddTeachingView(C, Look, Scene, Top, UntranslatedText);
  });
  EXPECT_TRUE(All == Chart.ControlBitmap().Image());

  // Each flag draws its own part: every picture differs from the plain one and from the others.
  std::map<std::string, QImage> Pictures{{"", Picture({}, "plain.png")}};
  for (const char* Flag : {"--summary", "--theory", "--titles", "--rho-line"}) {
    const QImage One = Picture({Flag}, std::string(Flag + 2) + ".png");
    for (const auto& [Name, Other] : Pictures) EXPECT_FALSE(One == Other) << Flag << " against \"" << Name << "\"";
    Pictures[Flag] = One;
  }
}

}  // namespace

namespace {

// A page of the run's picture: a whole PDF of one page, big enough to hold the picture at 600 pixels
// per inch; a file that cannot be written is exit status 1 and nothing is left.
TEST(TeachingPicture, PdfPage) {
  const std::string File = TempPath("page.pdf");
  auto Args = NormalRun;
  Args.insert(Args.end(), {"--theory", "--pdf", File});
  std::ostringstream Out, Err;
  ASSERT_EQ(RunCommandLine(Args, Out, Err), ExitSuccess) << Err.str();
  std::ifstream In(File, std::ios::binary);
  const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  std::filesystem::remove(File);
  EXPECT_EQ(Bytes.rfind("%PDF", 0), 0u);
  EXPECT_GT(Bytes.size(), 20000u);
  size_t Pages = 0;
  for (size_t At = Bytes.find("/Type /Page"); At != std::string::npos; At = Bytes.find("/Type /Page", At + 1))
    Pages += Bytes.compare(At, 12, "/Type /Pages") != 0;
  EXPECT_EQ(Pages, 1u);

  const std::string Missing = TempPath("missing-folder/page.pdf");
  Args.back() = Missing;
  std::ostringstream Out2, Err2;
  EXPECT_EQ(RunCommandLine(Args, Out2, Err2), ExitCannotWrite);
  EXPECT_EQ(Err2.str(), "zorbat: cannot write " + Missing + "\n");
  EXPECT_FALSE(std::filesystem::exists(Missing));
}

}  // namespace
