#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <climits>
#include <limits>
#include <vector>

#include "scale/scale.h"
#include "scale/scaleprops.h"
#include "scale/ticks.h"

namespace {

// A loaded stand-alone scale, 400 x 400 with margins of 20, painting allowed.
struct ScaleTest : ::testing::Test {
  ScaleTest() {
    Scale.BeginLoading();
    Scale.Loaded();
  }
  void PaintNow() { Scale.SetPaintSuspended(false); }
  TColor Pixel(int X, int Y) {
    const QRgb P = Scale.Bitmap().Image().pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
  }
  TScale Scale;
};

TEST_F(ScaleTest, EqualRangeEndsAreMovedApartUpwards) {
  Scale.SetRangeLow(100);  // equal to RangeHigh
  EXPECT_EQ(Scale.RangeLow(), 100);
  EXPECT_EQ(Scale.RangeHigh(), 101);
  Scale.SetRangeLow(0);
  Scale.SetRangeHigh(0);  // equal to RangeLow: a reversed axis
  EXPECT_EQ(Scale.RangeHigh(), 0);
  EXPECT_EQ(Scale.RangeLow(), 1);
}

TEST_F(ScaleTest, SettersValidate) {
  struct Case {
    void (TScale::*Set)(int);
    int (TScale::*Get)() const;
    int Value, Stored;
  };
  const Case Cases[] = {
      {&TScale::SetMinTicks, &TScale::MinTicks, 1, 2},     {&TScale::SetMinTicks, &TScale::MinTicks, 15, 10},
      {&TScale::SetMinTicks, &TScale::MinTicks, 0, 0},     {&TScale::SetMinTicks, &TScale::MinTicks, -4, 2},
      {&TScale::SetDecPlaces, &TScale::DecPlaces, -5, -3}, {&TScale::SetDecPlaces, &TScale::DecPlaces, 20, 12},
      {&TScale::SetMarginLeft, &TScale::MarginLeft, -3, 0}, {&TScale::SetMarginBottom, &TScale::MarginBottom, 7, 7},
  };
  for (const Case& C : Cases) {
    (Scale.*C.Set)(C.Value);
    EXPECT_EQ((Scale.*C.Get)(), C.Stored) << C.Value;
  }
}

TEST_F(ScaleTest, LogarithmicNeedsPositiveRangeAndNoCalendar) {
  Scale.SetLogarithmic(true);  // range 0..100 after loading
  EXPECT_FALSE(Scale.Logarithmic());
  Scale.SetRangeLow(1);
  Scale.SetRangeHigh(1000);
  Scale.SetLogarithmic(true);
  EXPECT_TRUE(Scale.Logarithmic());
  Scale.SetLabelType(ftDateTime);
  EXPECT_FALSE(Scale.Logarithmic());
  Scale.SetLogarithmic(true);
  EXPECT_FALSE(Scale.Logarithmic());
  Scale.SetLabelType(ftTime);
  EXPECT_EQ(Scale.DecPlaces(), 4);

  TScale Fresh;  // never loaded: still initialising, so nothing is refused
  Fresh.SetLogarithmic(true);
  EXPECT_TRUE(Fresh.Logarithmic());
}

TEST_F(ScaleTest, TransformMapsTheRangeOntoTheMargins) {
  EXPECT_EQ(Scale.ValueToPixel(0), 20);
  EXPECT_EQ(Scale.ValueToPixel(100), 379);
  EXPECT_EQ(Scale.ValueToPixel(50), 199);  // 3.59 is a little less as a double: 199.4999...
  Scale.SetScaleType(sctYL);
  EXPECT_EQ(Scale.ValueToPixel(100), 20);
  EXPECT_EQ(Scale.ValueToPixel(0), 379);
  Scale.SetRangeLow(1);
  Scale.SetRangeHigh(1000);
  Scale.SetLogarithmic(true);
  EXPECT_EQ(Scale.ValueToPixel(1000), 20);
  EXPECT_EQ(Scale.ValueToPixel(1), 379);
  EXPECT_NEAR(Scale.ValueToPixel(std::sqrt(1000.0)), 199.5, 0.5);
  EXPECT_EQ(Scale.ValueToPixel(0), 0);  // no logarithm: the low end of the control
}

TEST_F(ScaleTest, ValueToPixelClampsAndRounds) {
  Scale.SetRangeHigh(359);  // one pixel per unit: halves are exact and go to the even neighbour
  EXPECT_EQ(Scale.ValueToPixel(0.5), 20);
  EXPECT_EQ(Scale.ValueToPixel(1.5), 22);
  EXPECT_EQ(Scale.ValueToPixel(1e300), 2147483647);
  EXPECT_EQ(Scale.ValueToPixel(-1e300), -2147483647);
  EXPECT_EQ(Scale.ValueToPixel(std::nan("")), 0);
}

TEST_F(ScaleTest, NarrowScaleMapsEverythingToItsMiddle) {
  Scale.SetBounds(0, 0, 35, 400);  // 35 - 20 - 20 - 1 < 0
  EXPECT_EQ(Scale.PixPerUnit(), 0);
  EXPECT_EQ(Scale.PixOffset(), 17.5);
  EXPECT_EQ(Scale.ValueToPixel(-1e6), 18);
  EXPECT_EQ(Scale.ValueToPixel(42), 18);
}

TEST_F(ScaleTest, ColorSchemeSelectsFrameColours) {
  Scale.SetColorScheme(csSystem);
  EXPECT_EQ(Scale.FrameColorShadow(), clBtnShadow);
  EXPECT_EQ(Scale.FrameColorLight(), clBtnHighlight);
  Scale.SetColorScheme(csBWG);
  EXPECT_EQ(Scale.FrameColorShadow(), clGray);
  EXPECT_EQ(Scale.FrameColorLight(), clWhite);
}

TEST_F(ScaleTest, OpaqueBottomScalePicture) {
  Scale.SetRangeLow(-1);
  Scale.SetRangeHigh(1);
  PaintNow();
  ASSERT_EQ(Scale.Bitmap().Width(), 400);
  for (int X = 20; X < 379; ++X) ASSERT_EQ(Pixel(X, 379), clBlack) << X;  // base line
  for (int Y = 373; Y <= 379; ++Y) EXPECT_EQ(Pixel(20, Y), clBlack) << Y;  // long tick, 7 up
  EXPECT_EQ(Pixel(20, 372), 0xC0C0C0u);
  EXPECT_EQ(Pixel(20, 380), 0xC0C0C0u);  // nothing below the base line
  // The lowered frame: grey and white outer ring, black and silver inner ring.
  EXPECT_EQ(Pixel(0, 0), clGray);
  EXPECT_EQ(Pixel(0, 200), clGray);
  EXPECT_EQ(Pixel(399, 200), clWhite);
  EXPECT_EQ(Pixel(200, 399), clWhite);
  EXPECT_EQ(Pixel(1, 200), clBlack);
  EXPECT_EQ(Pixel(398, 200), clSilver);
  // Labels sit above the ticks: some text pixels between the frame and the tick tops.
  int TextPixels = 0;
  for (int Y = 340; Y < 372; ++Y)
    for (int X = 2; X < 398; ++X) TextPixels += Pixel(X, Y) != clSilver;
  EXPECT_GT(TextPixels, 20);
}

TEST_F(ScaleTest, RightScaleTicksPointLeft) {
  Scale.SetScaleType(sctYR);
  Scale.SetFrameStyle(fsNone);
  PaintNow();
  const int X = 379;  // base line
  EXPECT_EQ(Pixel(X, 20), clBlack);
  EXPECT_EQ(Pixel(X - 5, 20), clBlack);  // long tick, 6 to the left
  EXPECT_EQ(Pixel(X - 6, 20), clSilver);
  EXPECT_EQ(Pixel(X + 1, 20), clSilver);
}

TEST_F(ScaleTest, TransparentScaleDrawsOverTheTarget) {
  TBitmap Target(400, 400);
  Target.Canvas().Brush.Color = clRed;
  Target.Canvas().FillRect({0, 0, 400, 400});
  Scale.SetTransparent(true);
  Scale.SetInChart(true);
  Scale.SetTargetCanvas(&Target.Canvas(), 0, 0);
  Scale.SetCaption(QStringLiteral("Caption"));
  PaintNow();
  auto At = [&](int X, int Y) { return Target.Canvas().Pixel(X, Y); };
  EXPECT_EQ(At(0, 0), clRed);    // no frame
  EXPECT_EQ(At(200, 200), clRed);  // no background
  EXPECT_EQ(At(100, 379), clBlack);
}

TEST_F(ScaleTest, EventsFireInOrderAndTicksAreRecorded) {
  std::vector<std::string> Events;
  int Ticks = 0;
  Scale.OnBeforeScaleRendered = [&](TObject* Sender, TCanvas&) {
    EXPECT_EQ(Sender, static_cast<TObject*>(&Scale));
    Events.push_back("before");
  };
  Scale.OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType Type, double Value, int X, int Y) {
    EXPECT_EQ(Type, sctXB);
    EXPECT_EQ(X, Scale.ValueToPixel(Value));
    EXPECT_EQ(Y, 379);
    ++Ticks;
  };
  Scale.OnAfterScaleRendered = [&](TObject*, TCanvas&) { Events.push_back("after"); };
  PaintNow();
  EXPECT_EQ(Events, (std::vector<std::string>{"before", "after"}));
  EXPECT_GT(Ticks, 0);
  EXPECT_EQ(Scale.NumTicks(), std::min(Ticks, TScale::TickListCapacity));
  EXPECT_EQ(Scale.TickValue(0), 0);
  EXPECT_EQ(Scale.TickValue(Scale.NumTicks() + 1), 0);
}

TEST_F(ScaleTest, TickListHoldsShortTicksThenLongOnes) {
  Scale.SetRangeLow(-1);
  Scale.SetRangeHigh(1);
  PaintNow();
  ASSERT_EQ(Scale.NumTicks(), 26);
  for (int i = 0; i <= 20; ++i) EXPECT_NEAR(Scale.TickValue(i + 1), -1 + 0.1 * i, 1e-12) << i;
  for (int i = 0; i <= 4; ++i) EXPECT_NEAR(Scale.TickValue(22 + i), -1 + 0.5 * i, 1e-12) << i;
}

// A dense axis draws no tick (and no label) within a pixel of the previous drawn one; the tick list
// still holds the walk's ticks as they come.
TEST_F(ScaleTest, DenseTicksAreThinnedToThePixelsButAllRecorded) {
  struct Case {
    double Low, High;
    TFigType LabelType;
  };
  const Case Cases[] = {{0, 100000, ftNum}, {2958465, 3000000, ftNum}, {2958465, 3000000, ftTime}, {-1, 1, ftNum}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Low);
    Scale.SetLabelType(C.LabelType);
    Scale.SetRangeLow(C.Low);
    Scale.SetRangeHigh(C.High);
    Scale.SetMinTicks(C.Low == -1 ? 3 : 0);
    std::vector<int> Drawn;
    Scale.OnScaleTickDrawn = [&](TObject*, TCanvas*&, TScaleType, double, int X, int) { Drawn.push_back(X); };
    PaintNow();
    Scale.SetPaintSuspended(true);
    Scale.OnScaleTickDrawn = nullptr;

    TTickSettings Settings;
    Settings.RangeLow = C.Low;
    Settings.RangeHigh = C.High;
    Settings.MinTicks = Scale.MinTicks();
    Settings.LabelType = C.LabelType;
    const TScaleTicks Walk = ComputeTicks(Settings);  // unthinned
    ASSERT_EQ(Scale.NumTicks(), static_cast<int>(std::min<size_t>(Walk.Ticks.size(), TScale::TickListCapacity)));
    for (int I = 0; I < Scale.NumTicks(); ++I)
      EXPECT_EQ(Scale.TickValue(I + 1), Walk.Ticks[static_cast<size_t>(I)].Value) << I;

    int TooClose = 0;
    for (size_t I = 1; I < Drawn.size(); ++I) TooClose += std::abs(Drawn[I] - Drawn[I - 1]) <= 1;
    EXPECT_EQ(TooClose, 0);
    if (C.Low == -1)
      EXPECT_EQ(Drawn.size(), Walk.Ticks.size());  // ticks 18 pixels apart: all drawn
    else
      EXPECT_LE(Drawn.size(), 2u * 360 / 2 + 2);  // the short and the long run each every other pixel at most
  }
}

// Thinning happens in the walk: ticks that are not drawn cost no label text, and once the ticks a
// scale records are made, the walk jumps over those that would not be drawn. The drawn ticks and
// their labels are the ones an unthinned walk gives.
TEST(TickThinning, UndrawnTicksCostNoTexts) {
  TTickSettings Settings;
  Settings.RangeLow = 0;
  Settings.RangeHigh = 50000;
  Settings.MinTicks = 0;
  Settings.ShortTicks = false;
  Settings.UserTickText = "a|b|c";  // numbered labels stay with their ticks
  for (TFigType LabelType : {ftNum, ftUserText}) {
    Settings.LabelType = LabelType;
    Settings.PixelOf = nullptr;
    const TScaleTicks All = ComputeTicks(Settings);
    ASSERT_EQ(All.Ticks.size(), 50001u);
    Settings.PixelOf = [](double V) { return static_cast<int>(V / 200); };  // 200 ticks to a pixel
    const TScaleTicks Thinned = ComputeTicks(Settings);
    ASSERT_GE(Thinned.Ticks.size(), RecordedTicks);
    EXPECT_LE(Thinned.Ticks.size(), RecordedTicks + 126);
    int DrawnCount = 0;
    size_t J = 0;  // the thinned ticks are a part of the walk's, in its order
    for (size_t I = 0; I < Thinned.Ticks.size(); ++I, ++J) {
      const TScaleTick& T = Thinned.Ticks[I];
      while (J < All.Ticks.size() && All.Ticks[J].Value != T.Value) ++J;
      ASSERT_LT(J, All.Ticks.size()) << I;
      if (I < RecordedTicks) {
        EXPECT_EQ(J, I);
      }
      EXPECT_EQ(T.Label, T.Drawn ? All.Ticks[J].Label : "") << I;
      DrawnCount += T.Drawn;
    }
    EXPECT_EQ(DrawnCount, 50000 / 400 + 1);  // pixels 0, 2, 4, ... 250
    EXPECT_EQ(Thinned.Ticks.back().Value, 50000);
  }
}

// A step of one over a span beyond what an index can count (1e300) or on an axis of a pixel: once
// the recorded ticks are made, a run that has nothing more to draw ends.
TEST(TickThinning, RunsWithNothingMoreToDrawEnd) {
  const std::pair<double, double> Ranges[] = {{1e19, 0}, {0, 1e300}, {-1e300, 1e300}};
  for (const auto& [Low, High] : Ranges) {
    TTickSettings Settings;
    Settings.RangeLow = Low;
    Settings.RangeHigh = High;
    Settings.MinTicks = 0;
    Settings.PixelOf = [Low = Low, High = High](double V) { return static_cast<int>((V - Low) / (High - Low)); };
    const TScaleTicks Ticks = ComputeTicks(Settings);
    EXPECT_FALSE(Ticks.Ticks.empty()) << Low;
    EXPECT_LE(Ticks.Ticks.size(), 2 * RecordedTicks + 8) << Low;
  }
}

// Settings no scale passes are brought into what one does before any walk: a calendar walk asked for
// a million intervals over a day would otherwise make ticks every hundredth of a second up to the
// cap, and 100 decimals make labels of a hundred digits to cut to 14.
TEST(ComputeTicks, BringsSettingsIntoWhatADrawingPasses) {
  struct TCase {
    int MinTicks, DecPlaces, UsedMinTicks, UsedDecPlaces;
  };
  const TCase Cases[] = {{1000000, 2, 20, 2}, {21, 2, 20, 2},   {1, 2, 2, 2},          {-5, 2, 2, 2},
                         {INT32_MIN, 2, 2, 2}, {3, 100, 3, 12}, {3, INT32_MIN, 3, -3}};
  for (TFigType LabelType : {ftNum, ftTime, ftDateTime}) {
    for (const TCase& C : Cases) {
      const int Given = C.MinTicks;
      TTickSettings Settings;
      Settings.RangeLow = 40000;
      Settings.RangeHigh = 40001;
      Settings.LabelType = LabelType;
      Settings.MinTicks = C.MinTicks;
      Settings.DecPlaces = C.DecPlaces;
      const TScaleTicks Ticks = ComputeTicks(Settings);
      Settings.MinTicks = C.UsedMinTicks;
      Settings.DecPlaces = C.UsedDecPlaces;
      const TScaleTicks Expected = ComputeTicks(Settings);
      ASSERT_EQ(Ticks.Ticks.size(), Expected.Ticks.size()) << Given;
      for (size_t I = 0; I < Ticks.Ticks.size(); ++I) EXPECT_EQ(Ticks.Ticks[I].Label, Expected.Ticks[I].Label);
    }
  }
}

TEST_F(ScaleTest, LogarithmicTickLengths) {
  Scale.SetRangeLow(1);
  Scale.SetRangeHigh(1000);
  Scale.SetMinTicks(4);  // 2 and 5 labelled, 3, 4, 6 ... as short ticks
  Scale.SetLogarithmic(true);
  Scale.SetFrameStyle(fsNone);
  PaintNow();
  const int At2 = Scale.ValueToPixel(2), At3 = Scale.ValueToPixel(3);
  EXPECT_EQ(Pixel(At2, 373), clBlack);  // labelled: 7 pixels up from 379
  EXPECT_EQ(Pixel(At3, 376), clBlack);  // unlabelled: 4
  EXPECT_EQ(Pixel(At3, 375), clSilver);

  Scale.SetScaleType(sctYL);  // vertical: every line is 6 long
  const int Y3 = Scale.ValueToPixel(3);
  EXPECT_EQ(Pixel(25, Y3), clBlack);
  EXPECT_EQ(Pixel(26, Y3), clSilver);
}

TEST_F(ScaleTest, HiddenChartScaleNeverPaints) {
  int Paints = 0;
  Scale.OnBeforeScaleRendered = [&](TObject*, TCanvas&) { ++Paints; };
  Scale.SetInChart(true);
  Scale.SetVisible(false);
  Scale.ForcePaint();
  EXPECT_EQ(Paints, 0);
  EXPECT_TRUE(Scale.PaintSuspended());  // ForcePaint restores the suspension
  Scale.SetVisible(true);
  Scale.ForcePaint();
  EXPECT_EQ(Paints, 1);
}

TEST_F(ScaleTest, AssignCopiesSettingsButNotChartMembership) {
  TScale Source;
  Source.SetRangeLow(-5);
  Source.SetRangeHigh(5);
  Source.SetCaption(QStringLiteral("x"));
  Source.SetScaleType(sctYL);
  Source.SetMarginLeft(33);
  Source.SetInChart(true);
  TFont Big;
  Big.Height = -30;
  Source.SetFont(Big);
  Scale.Assign(Source);
  EXPECT_EQ(Scale.RangeLow(), -5);
  EXPECT_EQ(Scale.Caption(), QStringLiteral("x"));
  EXPECT_EQ(Scale.ScaleType(), sctYL);
  EXPECT_EQ(Scale.MarginLeft(), 33);
  EXPECT_FALSE(Scale.InChart());
  EXPECT_NE(Scale.Font().Height, -30);
}

// Text backgrounds in a colour of their own show exactly where labels and captions went.
struct PlacementTest : ScaleTest {
  PlacementTest() {
    Scale.SetFrameStyle(fsNone);
    Scale.OnBeforeScaleRendered = [](TObject*, TCanvas& Canvas) { Canvas.Brush.Color = clRed; };
    Measure.Canvas().Font = Scale.Font();
  }
  // The red box within rows Top..Bottom - 1: {left, top, right, bottom}, right and bottom outside.
  TRect RedBox(int Top, int Bottom) {
    TRect Box{400, 400, -1, -1};
    for (int Y = Top; Y < Bottom; ++Y)
      for (int X = 0; X < 400; ++X)
        if (Pixel(X, Y) == clRed) Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                                         std::max(Box.Bottom, Y + 1)};
    return Box;
  }
  int Width(const char* Text) { return Measure.Canvas().TextWidth(QString::fromUtf8(Text)); }
  int Height(const char* Text) { return Measure.Canvas().TextHeight(QString::fromUtf8(Text)); }
  TBitmap Measure{1, 1};
};

TEST_F(PlacementTest, HorizontalLabelsKeepTwoPixelsFromTheEdges) {
  Scale.SetMarginLeft(3);
  Scale.SetMarginRight(3);
  Scale.SetMinTicks(2);  // 0, 50, 100
  PaintNow();
  const int Top = 379 - Height("0") - 7;
  const TRect First = RedBox(0, 400);
  EXPECT_EQ(First.Left, 2);  // centred on x = 3 would start at 0
  EXPECT_EQ(First.Top, Top);
  EXPECT_EQ(First.Bottom, 379 - 7);
  // The last label, at x = 396, is right-aligned inside the edge.
  TRect Last{400, 0, 0, 0};
  for (int X = 399; X >= 0; --X)
    if (Pixel(X, Top) == clRed) {
      Last.Right = X + 1;
      break;
    }
  EXPECT_EQ(Last.Right, 400 - 2 * (Width("100") / 2) - 2 + Width("100"));
}

TEST_F(PlacementTest, CaptionAnchorsAndAlignments) {
  struct Case {
    TScaleUnitAnchor Anchor;
    TAlignment Alignment;
    int AnchorX;
  };
  const int W = Width("Cap");
  const Case Cases[] = {
      {uaSclTopLft, taLeftJustify, 4 + 20},
      {uaSclCenter, taCenter, 4 + 20 + 360 / 2 - W / 2},
      {uaSclBotRgt, taRightJustify, 4 + 400 - 20 - W},
  };
  Scale.SetLabelType(ftNoFigs);
  Scale.SetCaption(QStringLiteral("Cap"));
  for (const Case& C : Cases) {
    Scale.SetCaptionAnchor(C.Anchor);
    Scale.SetCaptionAlignment(C.Alignment);
    PaintNow();
    Scale.SetPaintSuspended(true);
    const TRect Box = RedBox(0, 400);
    EXPECT_EQ(Box.Left, C.AnchorX) << int(C.Anchor);
    EXPECT_EQ(Box.Top, 379 + 4);
    EXPECT_EQ(Box.Width(), W);
  }
}

TEST_F(ScaleTest, FrameStylesAndSchemes) {
  struct Case {
    TFrameStyle Style;
    TColorScheme Scheme;
    TColor OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
  };
  const TColor Face = clSilver, Shadow = ColorToRGB(clBtnShadow), Light = ColorToRGB(clBtnHighlight);
  const Case Cases[] = {
      {fsNone, csBWG, Face, Face, Face, Face},
      {fsSimple, csBWG, clBlack, clBlack, Face, Face},
      {fsLowered, csBWG, clGray, clWhite, clBlack, clSilver},
      {fsRaised, csBWG, clWhite, clBlack, clSilver, clGray},
      {fsEmbossed, csBWG, clWhite, clGray, clGray, clWhite},
      {fsEngraved, csBWG, clGray, clWhite, clWhite, clGray},
      {fsLowered, csSystem, Shadow, Light, clBlack, clSilver},
      {fsEngraved, csSystem, Shadow, Light, Light, Shadow},
  };
  Scale.SetShowBaseLine(false);
  Scale.SetLabelType(ftNoFigs);
  Scale.SetScaleType(sctXT);  // keeps ticks away from the rows looked at
  for (const Case& C : Cases) {
    Scale.SetFrameStyle(C.Style);
    Scale.SetColorScheme(C.Scheme);
    PaintNow();
    Scale.SetPaintSuspended(true);
    EXPECT_EQ(Pixel(0, 200), C.OuterTopLeft) << int(C.Style);
    EXPECT_EQ(Pixel(200, 0), C.OuterTopLeft) << int(C.Style);
    EXPECT_EQ(Pixel(399, 200), C.OuterBottomRight) << int(C.Style);
    EXPECT_EQ(Pixel(200, 399), C.OuterBottomRight) << int(C.Style);
    EXPECT_EQ(Pixel(1, 200), C.InnerTopLeft) << int(C.Style);
    EXPECT_EQ(Pixel(398, 200), C.InnerBottomRight) << int(C.Style);
  }
}

// Ranges no walk can use must still paint something bounded, or nothing, and return.
TEST_F(ScaleTest, UnusableRangesPaintAndReturn) {
  const double Inf = std::numeric_limits<double>::infinity(), NaN = std::nan("");
  struct Case {
    double Low, High;
    int MinTicks;
    TFigType Labels;
    bool Logarithmic;
  };
  const Case Cases[] = {
      {NaN, 1, 3, ftNum, false},          {0, Inf, 3, ftNum, false},         {-Inf, Inf, 3, ftTime, false},
      {0, 1e300, 0, ftNum, false},        {1, 1 + 1e-300, 3, ftNum, false},  {10, 0, 0, ftNum, false},
      {-1e300, 1e300, 3, ftNum, false},   {1e-300, 1e300, 10, ftNum, true},  {-1e9, 1e9, 3, ftDateTime, false},
      {0, 1e300, 0, ftDateTime, false},   {2958465, 2958500, 3, ftDateTime, false},
  };
  for (TScaleType Type : {sctXB, sctYL}) {
    Scale.SetScaleType(Type);
    for (const Case& C : Cases) {
      Scale.SetPaintSuspended(true);
      Scale.SetLogarithmic(false);
      Scale.SetLabelType(C.Labels);
      Scale.SetRangeLow(C.Low);
      Scale.SetRangeHigh(C.High);
      Scale.SetMinTicks(C.MinTicks);
      Scale.SetLogarithmic(C.Logarithmic);
      PaintNow();
      EXPECT_LE(Scale.NumTicks(), TScale::TickListCapacity) << C.Low << ".." << C.High;
    }
  }
}

// ---- settings objects ----

TEST(ScaleProps, RangeSettersKeepTheLeastSpan) {
  TScalePropsHoriz P;
  int Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  P.SetRangeLow(0.5);
  EXPECT_EQ(P.RangeLow(), 0.5);
  EXPECT_EQ(P.RangeHigh(), 1);
  P.SetRangeLow(1);
  EXPECT_EQ(P.RangeLow(), 1);
  EXPECT_EQ(P.RangeHigh(), 1 + 1e-10);
  EXPECT_EQ(Changes, 2);

  TScalePropsHoriz Log;
  Log.SetRangeLow(1);
  Log.SetRangeHigh(100);
  Log.SetLogarithmic(true);
  Log.SetRangeLow(0);  // ignored on a logarithmic axis
  EXPECT_EQ(Log.RangeLow(), 1);
}

TEST(ScaleProps, MinRangeWidensAboutTheCentre) {
  TScalePropsHoriz P;
  int Changes = 0;
  P.OnChange = [&](TObject*) { ++Changes; };
  P.SetMinRange(0.5);
  EXPECT_EQ(P.MinRange(), 0.5);
  EXPECT_EQ(Changes, 0);
  P.SetMinRange(5);
  EXPECT_EQ(P.RangeLow(), -2);
  EXPECT_EQ(P.RangeHigh(), 3);
  EXPECT_EQ(Changes, 1);
  P.SetMinRange(0);  // ignored
  EXPECT_EQ(P.MinRange(), 5);
}

TEST(ScaleProps, LocationSetsTypeAndScalePosItsSlot) {
  TScalePropsVert V;
  EXPECT_EQ(V.ScaleType(), sctXT);  // until a location is assigned
  V.SetScaleLocation(slRight);
  EXPECT_EQ(V.ScaleType(), sctYL);
  V.SetScalePos(50);
  EXPECT_EQ(V.ScalePosVert(), 50);
  EXPECT_EQ(V.ScalePosHoriz(), 0);
  V.SetScaleLocation(slLeft);
  EXPECT_EQ(V.ScaleType(), sctYR);
  TScalePropsHoriz H;
  H.SetScaleLocation(slTop);
  EXPECT_EQ(H.ScaleType(), sctXB);
  H.SetDecPlaces(-7);
  EXPECT_EQ(H.DecPlaces(), -3);
}

TEST(ScaleProps, CopyIntoTheScale) {
  TScalePropsHoriz P;
  P.SetScaleLocation(slBottom);  // sctXT: the base line on the data area's lower edge
  P.SetScalePos(30);
  P.SetRangeLow(-1);
  P.SetRangeHigh(1);
  P.SetMinTicks(1);
  P.SetVisible(true);
  P.SetCaption(QStringLiteral("r"));
  TScale Scale;
  const TChartFrame Chart{658, 391, 50, 16, 20, 42, 10};
  CopyPropsToScale(Scale, P, Chart);
  EXPECT_EQ(Scale.ScaleType(), sctXT);
  EXPECT_EQ(Scale.MarginTop(), 30 + 391 - 42 - 10);
  EXPECT_EQ(Scale.RangeLow(), -1);
  EXPECT_EQ(Scale.RangeHigh(), 1);
  EXPECT_EQ(Scale.MinTicks(), 2);
  EXPECT_TRUE(Scale.Visible());
  EXPECT_EQ(Scale.Caption(), QStringLiteral("r"));

  TScalePropsVert Y;
  Y.SetScaleLocation(slLeft);  // sctYR
  Y.SetScalePos(50);
  CopyPropsToScale(Scale, Y, Chart);
  EXPECT_EQ(Scale.MarginRight(), 50 + 658 - 50 - 1);
}

}  // namespace
