/*
 * Tests the command-line mode in this process through RunCommandLine, with string streams standing
 * in for standard output and error. Each histogram, estimate and summary is checked against a
 * reference: the same seed drawn again through TPlainSampler, with every r recomputed by the
 * TCurveFit accumulator. Wrong arguments must give exit status 2, no standard output and a single
 * "zorbat: " line on the error stream. The output must not change with the number of threads.
 * Finally the built program is run through the shell without a display, to check its exit status
 * and its fallback when no window can open.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "numlib/curvefit.h"
#include "plain_correlation.h"

namespace {

// Exit status and everything written to the two streams.
struct TResult {
  int Status;
  std::string Out, Err;
};

// The streams are the only output, so a run needs no child process, files or display.
TResult RunInProcess(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  const int Status = RunCommandLine(Args, Out, Err);
  return {Status, Out.str(), Err.str()};
}

// Splits at newlines with getline, so a trailing newline adds no empty element: "a\nb\n" gives two
// lines and "" gives none.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) Result.push_back(Line);
  return Result;
}

// 52 rows: the header plus one row for each class 0 to 50.
TEST(CommandLine, SimulatePrintsTheClassesAsCsv) {
  const TResult R = RunInProcess({"--simulate", "--coupling", "-30", "--observations", "7", "--samples", "1234", "--seed", "99"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Err, "");
  const auto Rows = Lines(R.Out);
  ASSERT_EQ(Rows.size(), 52u);
  EXPECT_EQ(Rows[0], "class,lower,upper,count,density");

  // The reference draws the same samples in the same order from the same seed, and ClassOf gives
  // the class index of each r.
  TPlainSampler Plain(99);
  int Expected[51] = {};
  for (int s = 0; s < 1234; ++s) ++Expected[TPlainSampler::ClassOf(Plain.SampleR(-30, 7))];
  // Class i runs from (i-25)/25 to (i-24)/25, so class 0 spans -1 to -0.96; its density is the
  // count over samples times class width 0.04, that is 25 * count / 1234.
  for (int i = 0; i <= 50; ++i) {
    char Density[32];
    *std::to_chars(Density, Density + 31, 25.0 * Expected[i] / 1234).ptr = '\0';
    char Lower[16], Upper[16];
    *std::to_chars(Lower, Lower + 15, (i - 25) / 25.0).ptr = '\0';
    *std::to_chars(Upper, Upper + 15, (i - 24) / 25.0).ptr = '\0';
    EXPECT_EQ(Rows[i + 1], std::to_string(i) + "," + Lower + "," + Upper + "," + std::to_string(Expected[i]) + "," +
                               Density);
  }
  // to_chars writes the shortest form, so -1 is printed as "-1"; the last class, 50, starts at 1
  // and reaches 1.04.
  EXPECT_EQ(Rows[1].substr(0, 10), "0,-1,-0.96");
  EXPECT_EQ(Rows[26].substr(0, 10), "25,0,0.04,");
  EXPECT_EQ(Rows[51].substr(0, 10), "50,1,1.04,");
  // The same seed gives the same run; the option may also be written with "=".
  EXPECT_EQ(RunInProcess({"--simulate", "--seed=99", "--samples=1234", "--observations=7", "--coupling=-30"}).Out, R.Out);
}

// --estimate prints one r from 1000 observations with 17 significant digits, enough for strtod to
// give back the very same double.
TEST(CommandLine, EstimatePrintsSeventeenDigits) {
  const TResult R = RunInProcess({"--estimate", "--coupling", "50", "--seed", "4294967295"});
  ASSERT_EQ(R.Status, 0) << R.Err;
  TPlainSampler Plain(4294967295u);
  const double Expected = Plain.SampleR(50, 1000);
  // 4294967295 is the largest seed accepted.
  char Text[40];
  *std::to_chars(Text, Text + 39, Expected, std::chars_format::general, 17).ptr = '\0';
  EXPECT_EQ(R.Out, std::string(Text) + "\n");
  EXPECT_EQ(std::strtod(R.Out.c_str(), nullptr), Expected);
  // At coupling 100 r comes out as exactly 1, printed without decimals.
  EXPECT_EQ(RunInProcess({"--estimate", "--coupling", "100", "--seed", "3"}).Out, "1\n");
}

// Every case must exit with 2, write nothing to standard output and write exactly "zorbat: " +
// message + newline to the error stream.
TEST(CommandLine, BadArgumentsNameTheArgumentAndItsRange) {
  struct Case {
    std::vector<std::string> Args;
    const char* Message;
  };
  // A simulate command with valid observations and samples; With appends the arguments under test,
  // so each case varies one thing.
  const std::vector<std::string> Sim = {"--simulate", "--observations", "10", "--samples", "5"};
  auto With = [&](std::vector<std::string> Extra) {
    auto Args = Sim;
    Args.insert(Args.end(), Extra.begin(), Extra.end());
    return Args;
  };
  // Ranges: coupling -100..100, observations 3..100, samples 1..2147483647, seed 0..4294967295,
  // threads 1..1024; options are checked for their mode, for repetition and for values they must
  // or must not take.
  const Case Cases[] = {
      {With({"--coupling", "101"}), "--coupling must be an integer from -100 to 100, not \"101\""},
      {With({"--coupling", "-101"}), "--coupling must be an integer from -100 to 100, not \"-101\""},
      {With({"--coupling", "5x"}), "--coupling must be an integer from -100 to 100, not \"5x\""},
      {With({"--coupling", ""}), "--coupling must be an integer from -100 to 100, not \"\""},
      {With({"--coupling", "+-5"}), "--coupling must be an integer from -100 to 100, not \"+-5\""},
      {With({"--coupling", "99999999999999999999999"}),
       "--coupling must be an integer from -100 to 100, not \"99999999999999999999999\""},
      {With({"--coupling"}), "--coupling needs a value: an integer from -100 to 100"},
      {{"--simulate", "--coupling", "0", "--observations", "2", "--samples", "5"},
       "--observations must be an integer from 3 to 100, not \"2\""},
      {{"--simulate", "--coupling", "0", "--observations", "3", "--samples", "0"},
       "--samples must be an integer from 1 to 2147483647, not \"0\""},
      {{"--simulate", "--coupling", "0", "--observations", "3", "--samples", "2147483648"},
       "--samples must be an integer from 1 to 2147483647, not \"2147483648\""},
      {With({"--coupling", "0", "--seed", "-1"}), "--seed must be an integer from 0 to 4294967295, not \"-1\""},
      {With({"--coupling", "0", "--seed", "4294967296"}),
       "--seed must be an integer from 0 to 4294967295, not \"4294967296\""},
      {Sim, "--simulate needs --coupling (an integer from -100 to 100)"},
      {{"--simulate", "--coupling", "0", "--samples", "5"}, "--simulate needs --observations (an integer from 3 to 100)"},
      {{"--simulate", "--coupling", "0", "--observations", "3"},
       "--simulate needs --samples (an integer from 1 to 2147483647)"},
      {{"--estimate"}, "--estimate needs --coupling (an integer from -100 to 100)"},
      {{"--estimate", "--coupling", "1", "--samples", "5"}, "--samples is not an option of --estimate"},
      {{"--estimate", "--coupling", "1", "--threads", "2"}, "--threads is not an option of --estimate"},
      {With({"--coupling", "0", "--threads", "0"}), "--threads must be an integer from 1 to 1024, not \"0\""},
      {With({"--coupling", "0", "--threads", "-2"}), "--threads must be an integer from 1 to 1024, not \"-2\""},
      {With({"--coupling", "0", "--threads=1025"}), "--threads must be an integer from 1 to 1024, not \"1025\""},
      {With({"--coupling", "0", "--threads", "two"}), "--threads must be an integer from 1 to 1024, not \"two\""},
      {With({"--coupling", "0", "--threads", "2.5"}), "--threads must be an integer from 1 to 1024, not \"2.5\""},
      {With({"--coupling", "0", "--threads"}), "--threads needs a value: an integer from 1 to 1024"},
      {{"--estimate", "--simulate"}, "--simulate and --estimate cannot be combined"},
      {{"--estimate", "--estimate", "--coupling", "1"}, "--estimate is given twice"},
      {{"--estimate", "--coupling", "1", "--coupling", "2"}, "--coupling is given twice"},
      {{"--coupling", "1"}, "--coupling needs a mode: --simulate or --estimate"},
      {{"--frobnicate"}, "unknown argument \"--frobnicate\" (see zorbat --help)"},
      {{"simulate"}, "unknown argument \"simulate\" (see zorbat --help)"},
      // an argument's control characters are shown, so that the error stays one line
      {{"--x\nzorbat: y"}, "unknown argument \"--x\\x0Azorbat: y\" (see zorbat --help)"},
      {With({"--coupling", "1\r\x7F"}), "--coupling must be an integer from -100 to 100, not \"1\\x0D\\x7F\""},
      {With({"--coupling", "0", "--population", "gauss"}), "--population must be classic or normal, not \"gauss\""},
      {With({"--coupling", "0", "--population", "Normal"}), "--population must be classic or normal, not \"Normal\""},
      {With({"--coupling", "0", "--population="}), "--population must be classic or normal, not \"\""},
      {With({"--coupling", "0", "--population"}), "--population needs a value: classic or normal"},
      {With({"--coupling", "0", "--population", "normal", "--population=classic"}), "--population is given twice"},
      {{"--population", "normal"}, "--population needs a mode: --simulate or --estimate"},
      {With({"--coupling", "0", "--summary=yes"}), "--summary takes no value"},
      {With({"--coupling", "0", "--summary", "--summary"}), "--summary is given twice"},
      {{"--estimate", "--coupling", "1", "--summary"}, "--summary is an option of --simulate only"},
      {{"--summary"}, "--summary is an option of --simulate only"},
      {With({"--coupling", "0", "--theory"}), "--theory draws into the picture: it needs --png FILE or --pdf FILE"},
      {With({"--coupling", "0", "--titles", "--summary"}), "--titles draws into the picture: it needs --png FILE or --pdf FILE"},
      {With({"--coupling", "0", "--rho-line"}), "--rho-line draws into the picture: it needs --png FILE or --pdf FILE"},
  };
  // Each case gets its own in-process run, so one failure cannot change the next case.
  for (const Case& C : Cases) {
    const TResult R = RunInProcess(C.Args);
    EXPECT_EQ(R.Status, 2) << C.Message;
    EXPECT_EQ(R.Out, "") << C.Message;
    EXPECT_EQ(R.Err, std::string("zorbat: ") + C.Message + "\n");
  }
}

// The CSV is the same, byte for byte, however many threads draw the samples, also with more threads
// than samples.
TEST(CommandLine, SimulateGivesTheSameCsvOnEveryNumberOfThreads) {
  // An ordinary case; 5 samples, so that up to 1024 threads far outnumber the samples; and 100
  // observations with the largest seed.
  const std::vector<std::vector<std::string>> Runs = {
      {"--simulate", "--coupling", "-30", "--observations", "7", "--samples", "1234", "--seed", "99"},
      {"--simulate", "--coupling", "100", "--observations", "3", "--samples", "5", "--seed", "0"},
      {"--simulate", "--coupling", "61", "--observations", "100", "--samples", "3001", "--seed", "4294967295"},
  };
  for (const auto& Run : Runs) {
    // Appends --threads=N to the run, written in the "=" form.
    auto With = [&](const std::string& Threads) {
      auto Args = Run;
      Args.push_back("--threads=" + Threads);
      return RunInProcess(Args);
    };
    const TResult One = With("1");
    ASSERT_EQ(One.Status, 0) << One.Err;
    // Each count of threads is compared byte for byte with the one-thread output.
    for (const char* Threads : {"2", "3", "8", "64", "1024"}) {
      const TResult Many = With(Threads);
      EXPECT_EQ(Many.Status, 0);
      EXPECT_EQ(Many.Err, "");
      EXPECT_EQ(Many.Out, One.Out) << Run[6] << " samples on " << Threads << " threads";
    }
  }
}

// The summary lines of a run, by name: "# name: value".
std::map<std::string, std::string> SummaryOf(const std::string& Out) {
  // Only lines starting "# " are read, split at the first ": ": "# mean of r: 0.123" gives "mean
  // of r" -> "0.123"; a line without ": " is skipped and a repeated name keeps its last value.
  std::map<std::string, std::string> Figures;
  for (const std::string& Line : Lines(Out)) {
    if (Line.rfind("# ", 0) != 0) continue;
    const size_t Colon = Line.find(": ");
    if (Colon != std::string::npos) Figures[Line.substr(2, Colon - 2)] = Line.substr(Colon + 2);
  }
  return Figures;
}

// --population and its value come last, so dropping the last two elements gives the same command
// without the option.
std::vector<std::string> SimulateArgs(const std::string& Population, int Position, int N, int Samples, uint32_t Seed) {
  return {"--simulate", "--coupling", std::to_string(Position), "--observations", std::to_string(N), "--samples",
          std::to_string(Samples), "--seed", std::to_string(Seed), "--population", Population};
}

// r of every sample computed again, one sample at a time through the accumulator, from pairs drawn by
// the formulas as written.
std::vector<double> RecomputedR(bool Normal, int Position, int N, int Samples, uint32_t Seed) {
  // Reset before each sample, so every r uses only that sample's N pairs; the normal pairs get the
  // rho that RhoOf derives from the coupling position.
  TPlainSampler Plain(Seed);
  TCurveFit Stat(nullptr);
  std::vector<double> R;
  for (int s = 0; s < Samples; ++s) {
    Stat.Reset();
    for (int i = 0; i < N; ++i) {
      double X, Y;
      if (Normal)
        Plain.NormalPair(TPlainSampler::RhoOf(Position), X, Y);
      else
        Plain.ClassicPair(Position, X, Y);
      Stat.AddPair(X, Y);
    }
    R.push_back(Stat.CorrCoeff());
  }
  return R;
}

// The classic population is the default, its CSV unchanged; the normal one gives the classes of its
// own pairs, the same on every number of threads, and so does --estimate.
TEST(CommandLine, PopulationChoosesThePairs) {
  // Resizing away "--population classic" gives the default command, which must print the same CSV.
  const auto Classic = SimulateArgs("classic", 71, 10, 2001, 2024);
  auto Default = Classic;
  Default.resize(Default.size() - 2);
  EXPECT_EQ(RunInProcess(Classic).Out, RunInProcess(Default).Out);

  // A positive, a negative and a zero coupling, each with 5 observations.
  for (const int Position : {71, -30, 0}) {
    const TResult Normal = RunInProcess(SimulateArgs("normal", Position, 5, 2001, 7));
    ASSERT_EQ(Normal.Status, 0) << Normal.Err;
    int Expected[51] = {};
    for (const double R : RecomputedR(true, Position, 5, 2001, 7)) ++Expected[TPlainSampler::ClassOf(R)];
    const auto Rows = Lines(Normal.Out);
    ASSERT_EQ(Rows.size(), 52u);
    for (int i = 0; i <= 50; ++i) {
      const std::string& Row = Rows[size_t(i) + 1];
      // The index of the third comma; the count follows it, and stoi stops at the next comma,
      // before the density.
      const size_t Third = Row.find(',', Row.find(',', Row.find(',') + 1) + 1);
      EXPECT_EQ(std::stoi(Row.substr(Third + 1)), Expected[i]) << Position << " class " << i;
    }
    // The same seed must give a different CSV for the two populations.
    EXPECT_NE(Normal.Out, RunInProcess(SimulateArgs("classic", Position, 5, 2001, 7)).Out);
  }

  // A normal estimate is one recomputed sample of 1000 pairs, matched within 1e-12; classic, named
  // or by default, prints the same estimate.
  const TResult Estimate = RunInProcess({"--estimate", "--coupling", "-45", "--seed", "12", "--population", "normal"});
  ASSERT_EQ(Estimate.Status, 0) << Estimate.Err;
  EXPECT_NEAR(std::strtod(Estimate.Out.c_str(), nullptr), RecomputedR(true, -45, 1000, 1, 12)[0], 1e-12);
  EXPECT_EQ(RunInProcess({"--estimate", "--coupling", "-45", "--seed", "12", "--population", "classic"}).Out,
            RunInProcess({"--estimate", "--coupling", "-45", "--seed", "12"}).Out);
}

// The summary lines against a computation of their own: every r again through the accumulator, the
// mean and standard deviation in long double, the percentiles from the sorted values. The printed
// figures have 3 decimals, the percentiles come from bins 0.0001 wide.
TEST(CommandLine, SummaryLinesAreTheFiguresOfTheRun) {
  for (const bool Normal : {false, true}) {
    const char* Population = Normal ? "normal" : "classic";
    SCOPED_TRACE(Population);
    const auto Args = SimulateArgs(Population, 71, 10, 3001, 86399999u);
    auto WithSummary = Args;
    WithSummary.push_back("--summary");
    const TResult R = RunInProcess(WithSummary);
    ASSERT_EQ(R.Status, 0) << R.Err;
    const std::string Csv = RunInProcess(Args).Out;
    // The summary is appended after the CSV, which stays byte for byte as without --summary, and
    // is exactly seven "# " lines.
    ASSERT_EQ(R.Out.substr(0, Csv.size()), Csv);  // the lines follow the CSV, which stays as it is
    const auto After = Lines(R.Out.substr(Csv.size()));
    ASSERT_EQ(After.size(), 7u) << R.Out.substr(Csv.size());
    for (const std::string& Line : After) EXPECT_EQ(Line.rfind("# ", 0), 0u) << Line;

    // The reference mean is summed in long double, and the standard deviation divides by n - 1.
    std::vector<double> Rs = RecomputedR(Normal, 71, 10, 3001, 86399999u);
    long double Sum = 0, Squares = 0;
    for (const double V : Rs) Sum += V;
    const long double Mean = Sum / Rs.size();
    for (const double V : Rs) Squares += (V - Mean) * (V - Mean);
    const double Spread = static_cast<double>(std::sqrt(Squares / (Rs.size() - 1)));
    std::sort(Rs.begin(), Rs.end());
    // Interpolates between sorted neighbours at (n - 1) * P; with 3001 values P = 0.025 lands
    // exactly on index 75 and 0.975 on 2925.
    auto Quantile = [&](double P) {
      const double At = (Rs.size() - 1) * P;
      const size_t Low = static_cast<size_t>(At);
      return Rs[Low] + (At - Low) * (Rs[std::min(Low + 1, Rs.size() - 1)] - Rs[Low]);
    };
    const auto Figures = SummaryOf(R.Out);
    EXPECT_EQ(Figures.at("samples"), "3001");
    // Requires exactly three decimals (length = position of the dot + 4) and a value within the
    // rounding of 0.0005 plus the slack.
    auto Near = [](const std::string& Text, double Exact, double Slack) {
      EXPECT_EQ(Text.size(), Text.find('.') + 4) << Text;  // 3 decimals
      EXPECT_NEAR(std::stod(Text), Exact, 0.0005 + Slack) << Text;
    };
    Near(Figures.at("mean of r"), static_cast<double>(Mean), 1e-12);
    Near(Figures.at("standard deviation of r"), Spread, 1e-12);
    // The extra 0.00005 is half of a 0.0001 wide percentile bin.
    Near(Figures.at("2.5 % point of r"), Quantile(0.025), 0.00005);
    Near(Figures.at("97.5 % point of r"), Quantile(0.975), 0.00005);
    // rho is expected with four decimals, as %.4f formats it.
    char Rho[16];
    std::snprintf(Rho, sizeof Rho, "%.4f", TPlainSampler::RhoOf(71));
    EXPECT_EQ(Figures.at("correlation of the population (rho)"), Rho);
    // Only the start of the population line is fixed.
    EXPECT_EQ(Figures.at("population").rfind(Population, 0), 0u);

    // The same lines for every number of threads.
    for (const char* Threads : {"1", "2", "3", "5", "8", "64"}) {
      // Each thread count must reproduce the whole output, summary included.
      auto On = WithSummary;
      On.push_back(std::string("--threads=") + Threads);
      EXPECT_EQ(RunInProcess(On).Out, R.Out) << Threads << " threads";
    }
  }
}

// One sample has a mean but no spread; its percentiles are its own r.
TEST(CommandLine, SummaryOfOneSampleHasNoSpread) {
  // One sample of 3 observations: no standard deviation can be formed, and the mean and both
  // percentiles must all come out near that sample's r.
  auto Args = SimulateArgs("normal", 30, 3, 1, 5);
  Args.push_back("--summary");
  const TResult R = RunInProcess(Args);
  ASSERT_EQ(R.Status, 0) << R.Err;
  const auto Figures = SummaryOf(R.Out);
  EXPECT_EQ(Figures.at("samples"), "1");
  // Printed as words, and the NaN checks below forbid a number printed as nan instead.
  EXPECT_EQ(Figures.at("standard deviation of r"), "none for one sample");
  const double Only = RecomputedR(true, 30, 3, 1, 5)[0];
  // 0.00055 allows the three-decimal rounding plus half of a 0.0001 bin.
  for (const char* Name : {"mean of r", "2.5 % point of r", "97.5 % point of r"})
    EXPECT_NEAR(std::stod(Figures.at(Name)), Only, 0.00055) << Name;
  EXPECT_EQ(R.Out.find("nan"), std::string::npos);
  EXPECT_EQ(R.Out.find("NAN"), std::string::npos);
}

TEST(CommandLine, HelpListsModesAndOptions) {
  // --help exits 0 and must name each mode, option, range and value.
  const TResult R = RunInProcess({"--help"});
  EXPECT_EQ(R.Status, 0);
  // Ctrl-C must be mentioned in the help text as well.
  for (const char* Word : {"--simulate", "--estimate", "--coupling", "--observations", "--samples", "--seed", "-100..100",
                           "--threads", "1..1024", "Ctrl-C", "--population POP", "classic", "normal", "--summary"})
    EXPECT_NE(R.Out.find(Word), std::string::npos) << Word;
}

// The real program, as a script would call it.
TResult RunProgram(const std::string& Args) {
  // File names carry the process id, so suites running in parallel never share output files.
  const auto Dir = std::filesystem::temp_directory_path();
  const std::string Unique = std::to_string(getpid());
  const std::string Out = (Dir / ("zorbat-cli-out" + Unique)).string(), Err = (Dir / ("zorbat-cli-err" + Unique)).string();
  // Without a display, whatever the machine running the tests has.
  const int Raw = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(ZORBAT_EXECUTABLE) +
                               " " + Args + " >" + Out + " 2>" + Err).c_str());
  // Both files are read back in full and then removed.
  auto Slurp = [](const std::string& Name) {
    std::ifstream In(Name);
    return std::string(std::istreambuf_iterator<char>(In), {});
  };
  // The exit code is taken with WEXITSTATUS; a program killed by a signal gives -1.
  TResult Result{WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, Slurp(Out), Slurp(Err)};
  std::remove(Out.c_str());
  std::remove(Err.c_str());
  return Result;
}

TEST(CommandLine, ProgramExitsWithTwoOnBadInputAndPrintsResultsOtherwise) {
  // The built program must fail with status 2 and the same message the in-process run gives.
  const TResult Bad = RunProgram("--simulate --coupling 500 --observations 10 --samples 5");
  EXPECT_EQ(Bad.Status, 2);
  EXPECT_EQ(Bad.Out, "");
  EXPECT_EQ(Bad.Err, "zorbat: --coupling must be an integer from -100 to 100, not \"500\"\n");

  // A valid estimate must print what the in-process run prints.
  const TResult Good = RunProgram("--estimate --coupling -20 --seed 12");
  EXPECT_EQ(Good.Status, 0);
  EXPECT_EQ(Good.Out, RunInProcess({"--estimate", "--coupling", "-20", "--seed", "12"}).Out);

  // No display: one line says so, and the simulation runs without a window.
  const TResult Default = RunProgram("");
  EXPECT_EQ(Default.Status, 0);
  EXPECT_EQ(Lines(Default.Out).size(), 55u) << Default.Out;
  EXPECT_EQ(Lines(Default.Err).size(), 1u) << Default.Err;
  EXPECT_EQ(Default.Err.rfind("zorbat: no display", 0), 0u) << Default.Err;
}

}  // namespace
