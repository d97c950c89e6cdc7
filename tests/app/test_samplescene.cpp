#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "app/samplescene.h"
#include "app/samplesettings.h"
#include "numlib/curvefit.h"

namespace {

using namespace std::chrono_literals;
using TClock = TSamplePacer::TClock;

TEST(SampleAxes, HoldEveryPairThePopulationCanGive) {
  struct {
    TPopulation Population;
    int Position;
    TSampleAxes Axes;
  } const Cases[] = {
      {TPopulation::Classic, 0, {0, 1, 0, 1}},        {TPopulation::Classic, 70, {0, 1, 0, 1}},
      {TPopulation::Classic, 100, {0, 1, 0, 1}},      {TPopulation::Classic, -30, {0, 1, -0.3, 0.7}},
      {TPopulation::Classic, -100, {0, 1, -1, 0}},    {TPopulation::Normal, -60, {-3.5, 3.5, -3.5, 3.5}},
  };
  for (const auto& C : Cases) {
    const TSampleAxes Axes = SampleAxesOf(C.Population, CouplingOfPosition(C.Position));
    EXPECT_EQ(Axes, C.Axes) << C.Position;
    if (C.Population == TPopulation::Normal) continue;
    // The pairs themselves: every one inside, and the range nearly used up at both ends.
    TSimulation Run;
    Run.Population = C.Population;
    Run.Seed = 7;
    TCurveFit Stat(nullptr);
    Run.GeneratePairs(Stat, C.Position, 20000);
    double Low = INFINITY, High = -INFINITY;
    for (int i = 1; i <= Stat.NumData(); ++i) {
      const double X = Stat.Data().Elem(1, i), Y = Stat.Data().Elem(2, i);
      ASSERT_TRUE(X >= Axes.XLow && X <= Axes.XHigh && Y >= Axes.YLow && Y <= Axes.YHigh) << C.Position;
      Low = std::min(Low, Y);
      High = std::max(High, Y);
    }
    EXPECT_LT(Low - Axes.YLow, 0.05) << C.Position;
    EXPECT_LT(Axes.YHigh - High, 0.05) << C.Position;
  }
}

TEST(SampleLine, IsTheLeastSquaresLineAndUndefinedWithoutSpreadInX) {
  TSamplePoints Line{{1, 2, 3, 4}, {3, 5, 7, 9}, 1};
  TFitLine Fit = LeastSquaresLine(Line);
  ASSERT_TRUE(Fit.Defined);
  EXPECT_DOUBLE_EQ(Fit.Slope, 2);
  EXPECT_DOUBLE_EQ(Fit.Intercept, 1);
  // Residuals that cancel: the slope of the points' trend, through their means.
  Fit = LeastSquaresLine({{0, 1, 2}, {0, 2, 1}, 0.5});
  EXPECT_DOUBLE_EQ(Fit.Slope, 0.5);
  EXPECT_DOUBLE_EQ(Fit.Intercept, 0.5);
  // x values close together far from 0, where raw sums of squares lose every digit.
  Fit = LeastSquaresLine({{1e8, 1e8 + 1, 1e8 + 2}, {1, 2, 3}, 1});
  ASSERT_TRUE(Fit.Defined);
  EXPECT_DOUBLE_EQ(Fit.Slope, 1);
  EXPECT_FALSE(LeastSquaresLine({{0.5, 0.5, 0.5}, {0, 1, 2}, 0}).Defined);
  EXPECT_FALSE(LeastSquaresLine({{0.5}, {1}, 0}).Defined);
  EXPECT_FALSE(LeastSquaresLine({}).Defined);
}

TEST(SampleLine, TakesTheEnginesLastSample) {
  TSimulation Run;
  Run.Seed = 99;
  Run.ClearRun(6);
  TCurveFit Stat(nullptr);
  Run.SimulationPass(Stat, 40);
  TSamplePoints Sample{{9, 9, 9, 9, 9, 9, 9, 9}, {9}, 0};  // storage of an earlier, larger sample
  TakeSample(Stat, Run.LastR, Sample);
  ASSERT_EQ(Sample.X.size(), 6u);
  ASSERT_EQ(Sample.Y.size(), 6u);
  TCurveFit Again(nullptr);
  for (size_t i = 0; i < 6; ++i) Again.AddPair(Sample.X[i], Sample.Y[i]);
  EXPECT_EQ(Again.CorrCoeff(), Sample.R);
  // The line's slope has the sign of r.
  EXPECT_EQ(LeastSquaresLine(Sample).Slope > 0, Sample.R > 0);
}

TEST(RecentValues, KeepTheLastTwentyNewestFirst) {
  TRecentValues Recent;
  EXPECT_EQ(Recent.Count(), 0);
  for (int i = 1; i <= 25; ++i) Recent.Add(i / 100.0);
  ASSERT_EQ(Recent.Count(), TRecentValues::Capacity);
  for (int Age = 0; Age < TRecentValues::Capacity; ++Age) EXPECT_EQ(Recent.Value(Age), (25 - Age) / 100.0);
  Recent.Clear();
  Recent.Add(-0.5);
  EXPECT_EQ(Recent.Count(), 1);
  EXPECT_EQ(Recent.Value(0), -0.5);
}

TEST(SamplePacer, FullSpeedNeverWaitsAndStepsAreCountedOneByOne) {
  TSamplePacer Pacer;
  const TClock::time_point T0{};
  EXPECT_EQ(Pacer.WaitBefore(T0), TClock::duration::zero());
  Pacer.SetSpeed(TSampleSpeed::Step);
  EXPECT_EQ(Pacer.WaitBefore(T0), TClock::duration::max());
  for (int i = 0; i < 3; ++i) Pacer.RequestStep();  // three clicks before the run gets to them
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Pacer.WaitBefore(T0), TClock::duration::zero()) << i;
    Pacer.SampleDrawn(T0);
  }
  EXPECT_EQ(Pacer.WaitBefore(T0), TClock::duration::max());
  // Clicks of the step speed do not survive a change of speed, nor a new run.
  Pacer.RequestStep();
  Pacer.SetSpeed(TSampleSpeed::TwoPerSecond);
  Pacer.SetSpeed(TSampleSpeed::Step);
  EXPECT_EQ(Pacer.PendingSteps(), 0);
  Pacer.RequestStep();
  Pacer.Restart();
  EXPECT_EQ(Pacer.PendingSteps(), 0);
}

TEST(SamplePacer, TimedSpeedsKeepTheirBeatAndChangeAtTheNextSample) {
  TSamplePacer Pacer;
  Pacer.SetSpeed(TSampleSpeed::TwentyPerSecond);
  const TClock::time_point T0 = TClock::time_point{} + 10s;
  EXPECT_EQ(Pacer.WaitBefore(T0), TClock::duration::zero());  // the first sample at once
  Pacer.SampleDrawn(T0);
  EXPECT_EQ(Pacer.WaitBefore(T0 + 30ms), 20ms);
  // Drawn 5 ms late: the next one is still due on the beat, 50 ms after the first was.
  Pacer.SampleDrawn(T0 + 55ms);
  EXPECT_EQ(Pacer.WaitBefore(T0 + 60ms), 40ms);
  // A whole interval behind (the machine was busy): the beat starts again.
  Pacer.SampleDrawn(T0 + 300ms);
  EXPECT_EQ(Pacer.WaitBefore(T0 + 300ms), 50ms);
  // Slower from the next sample on, counted from the last one.
  Pacer.SetSpeed(TSampleSpeed::TwoPerSecond);
  EXPECT_EQ(Pacer.WaitBefore(T0 + 310ms), 490ms);
  Pacer.SetSpeed(TSampleSpeed::TwentyPerSecond);
  EXPECT_EQ(Pacer.WaitBefore(T0 + 400ms), TClock::duration::zero());
}

TEST(UpdateLimit, ShowsAtMostOncePerInterval) {
  TUpdateLimit Limit(std::chrono::nanoseconds(std::chrono::seconds(1)) / 30);
  const auto T0 = std::chrono::steady_clock::time_point{} + 1s;
  int Shown = 0;
  // One candidate per millisecond for a second: 30 pictures, the first at once.
  for (int Ms = 0; Ms < 1000; ++Ms) Shown += Limit.Due(T0 + std::chrono::milliseconds(Ms));
  EXPECT_EQ(Shown, 30);
  // The last picture was at 986 ms (29 intervals of 34 whole milliseconds).
  EXPECT_EQ(Limit.Wait(T0 + 1000ms), std::chrono::nanoseconds(std::chrono::seconds(1)) / 30 - 14ms);
  Limit.Reset();
  EXPECT_TRUE(Limit.Due(T0 + 1001ms));
}

TEST(SampleSettings, SeedsAreWholeNumbersOf32Bits) {
  struct {
    const char* Text;
    std::optional<uint32_t> Seed;
  } const Cases[] = {{"0", 0u},           {" 42 ", 42u},        {"4294967295", 4294967295u}, {"0004294967295", 4294967295u},
                     {"4294967296", {}},  {"99999999999999999999", {}}, {"-1", {}}, {"+1", {}}, {"1e3", {}},
                     {"12 34", {}},       {"", {}},             {"   ", {}},             {"٣", {}}};
  for (const auto& C : Cases) EXPECT_EQ(ParseSeed(QString::fromUtf8(C.Text)), C.Seed) << C.Text;
}

TEST(SampleSettings, RememberedUntilClearedAndDamagedValuesLeaveTheDefault) {
  QTemporaryDir Dir;
  QSettings Settings(Dir.path() + QStringLiteral("/zorbat.ini"), QSettings::IniFormat);
  EXPECT_EQ(LoadSampleChoices(Settings), TSampleChoices{});
  const TSampleChoices Chosen{TSampleSpeed::TwoPerSecond, 4000000000u, QPoint(-20, 300)};
  SaveSampleChoices(Settings, Chosen);
  EXPECT_EQ(LoadSampleChoices(QSettings(Settings.fileName(), QSettings::IniFormat)), Chosen);
  SaveSampleChoices(Settings, {TSampleSpeed::Step, std::nullopt, std::nullopt});
  EXPECT_EQ(LoadSampleChoices(Settings), (TSampleChoices{TSampleSpeed::Step, std::nullopt, std::nullopt}));
  for (const char* Speed : {"fast", "", "3"}) {
    Settings.setValue(QStringLiteral("samples/speed"), QString::fromLatin1(Speed));
    Settings.setValue(QStringLiteral("samples/seed"), QStringLiteral("-5"));
    Settings.setValue(QStringLiteral("samples/position"), QStringLiteral("left"));
    EXPECT_EQ(LoadSampleChoices(Settings), TSampleChoices{}) << Speed;
  }
  SaveSampleChoices(Settings, Chosen);
  ClearSampleChoices(Settings);
  EXPECT_EQ(LoadSampleChoices(Settings), TSampleChoices{});
  EXPECT_TRUE(Settings.childGroups().isEmpty());
}

}  // namespace
