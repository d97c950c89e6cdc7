/*
 * Tests the number label in two layers: free functions that turn a value into text, and the
 * TNumLab control that paints that text. FormatNumLabValue formats a value under a TNumLabFormat.
 * FitNumLabText and NumLabText then check the text against the field width using a supplied
 * measuring function, and FormatDateTimePattern fills date-time texts. The control tests share the
 * NumLabTest fixture, whose label has finished loading before any property is set. They check
 * setters, repaint counts, AssignTo and mouse areas, then read pixels of the painted bitmap,
 * scaled pictures and on-screen grabs. InkBox and ReferenceInk let text placement be compared
 * without hard-coding font metrics: the expected text is drawn on its own bitmap and the two ink
 * boxes are compared.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/screenpicture.h"
#include "widgets/dtformat.h"
#include "widgets/numlab.h"
#include "widgets/numlabtext.h"

namespace {

// A quiet NaN, used both for the "NAN" texts and to show that setting a NaN repaints every time.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Appended after the degree part in the expectations for the degree display types.
const std::string Deg = "\xC2\xB0";

// Converts a calendar date to its day number through EncodeDate and returns it as a double, so a
// fraction added later is the time of day.
double Day(int Y, int M, int D) {
  int32_t N = 0;
  EncodeDate(Y, M, D, N);
  return N;
}

// ---------------------------------------------------------------- number text

struct FormatCase {
  // One table row holds the display type, the precision, the input value and the exact text
  // expected.
  TDisplay Type;
  int Precision;
  double Value;
  std::string Expected;
  // Comma swaps the decimal point for a comma. Plus is ForcePlusSign: the rows show "+" only above
  // zero, so 0 stays "0.0000".
  bool Comma = false;
  bool Plus = false;
};

// Worked examples for the general form: at precision 4, 1234.5 rounds to 1235 and stays plain,
// while 12345 rounds to 1.235E+04. At precision 2, 99.7 rounds to 100, which needs three digits
// and so takes the exponent form "1E+02".
TEST(NumLabText, EveryDisplayType) {
  // The same text as the control's default OverflowIndicator, so every overflowing row expects it.
  const std::string Ovf = "*********";
  // In the hex rows only the low digits survive: 65536 at four digits gives "0000". Values outside
  // the 32-bit range overflow: 4294967296 does, and so does -2147483649. Halves go to the even
  // neighbour: 2.5 gives 0002 and 3.5 gives 0004, and dtInt also turns 2.5 into "2". dtZeroInt
  // overflows above 2147483647, whereas dtInt prints any size.
  const std::vector<FormatCase> Cases = {
      // fixed point: separator, plus sign only above zero, halves away from zero, no "-0"
      {dtFixP, 4, 0.5, "0.5000"},
      {dtFixP, 4, 0.5, "0,5000", true},
      {dtFixP, 4, 0.5, "+0.5000", false, true},
      {dtFixP, 4, 0, "0.0000", false, true},
      {dtFixP, 4, -0.5, "-0.5000", false, true},
      {dtFixP, 0, 10, "10"},
      {dtFixP, 2, 0.125, "0.13"},
      {dtFixP, 6, 17592186044416.0078125, "17592186044416.007813"},  // an exact tie, rounded exactly
      {dtFixP, 2, -0.001, "0.00"},
      {dtFixP, 15, 1e20, "100000000000000000000.000000000000000"},
      {dtFixP, 2, NaN, "NAN"},
      {dtFixP, 2, Inf, "+INF", false, true},
      {dtFixP, 2, -Inf, "-INF"},
      // general: the choice of form follows the rounded value
      {dtFloat, 4, 1234.5, "1235"},
      {dtFloat, 4, 12345, "1.235E+04"},
      {dtFloat, 2, 99.7, "1E+02"},
      {dtFloat, 3, 0.5, "0.5"},
      {dtFloat, 4, -1.25, "-1.25"},
      {dtFloat, 4, 0.00001, "0.00001"},
      {dtFloat, 4, 0.0000099, "9.9E-06"},
      {dtFloat, 0, 7, "7"},
      {dtFloat, 2, 0, "0"},
      {dtFloat, 15, 0.1, "0.1"},
      {dtFloat, 3, 2.5, "2,5", true},
      // exponent: P digits in all, three exponent digits, rounding may carry into the exponent
      {dtExp, 3, 1234, "1.23E+003"},
      {dtExp, 1, -5, "-5E+000"},
      {dtExp, 3, 0, "0.00E+000"},
      {dtExp, 2, 9.96, "1.0E+001"},
      {dtExp, 3, 1.5e-100, "1.50E-100"},
      {dtExp, 3, 1.5e300, "+1,50E+300", true, true},
      // hexadecimal, binary, octal: low digits of the two's complement, 32-bit range only
      {dtHex, 4, 255, "00FF"},
      {dtHex, 4, 65536, "0000"},
      {dtHex, 4, -1, "FFFF"},
      {dtHex, 4, 4294967296, Ovf},
      {dtHex, 12, 4294967295, "FFFFFFFF"},
      {dtHex, 8, -2147483648.0, "80000000"},
      {dtHex, 8, -2147483649.0, Ovf},
      {dtHex, 4, 2.5, "0002"},
      {dtHex, 4, 3.5, "0004"},
      {dtHex, 0, 255, ""},
      {dtHex, 4, NaN, Ovf},
      {dtHex, 4, 255, "00FF", true, true},
      {dtBin, 4, 5, "0101"},
      {dtBin, 0, 5, ""},
      {dtBin, 15, -1, "111111111111111"},
      {dtBin, 4, 5, "0101", false, true},
      {dtOct, 3, 8, "010"},
      {dtOct, 12, -1, "37777777777"},
      {dtOct, 0, 8, ""},
      {dtOct, 3, -Inf, Ovf},
      // integers
      {dtZeroInt, 3, 7, "007"},
      {dtZeroInt, 3, -7, "-007"},
      {dtZeroInt, 3, 7, "+007", false, true},
      {dtZeroInt, 0, 0, "0"},
      {dtZeroInt, 3, 2147483647, "2147483647"},
      {dtZeroInt, 3, 2147483647.5, Ovf},
      {dtZeroInt, 3, 2147483648.0, Ovf},
      {dtInt, 3, 2147483648.0, "2147483648"},
      {dtInt, 0, 1e20, "100000000000000000000"},
      {dtInt, 0, 2.5, "2"},
      {dtInt, 0, -0.4, "0"},
      {dtInt, 0, NaN, "NAN"},
      // degrees: at most 8 decimals, snapping, carries, the sign of values above -1
      {dtDeg, 1, 12.5, "12.5" + Deg},
      {dtDeg, 12, 1, "1.00000000" + Deg},
      {dtDeg, 1, 12.5, "12,5" + Deg, true},
      {dtDegMin, 2, 12.5, "12" + Deg + " 30.00'"},
      {dtDegMin, 2, -12.5, "-12" + Deg + " 30.00'"},
      {dtDegMin, 2, -0.5, "-0" + Deg + " 30.00'"},
      {dtDegMin, 0, 12.1, "12" + Deg + "   6'"},
      {dtDegMin, 2, 12.9999999, "13" + Deg + "  0.00'"},
      {dtDegMin, 2, -0.00000001, "0" + Deg + "  0.00'"},
      {dtDegMinSec, 0, 12.5, "12" + Deg + " 30'   0\""},
      {dtDegMinSec, 1, 10.25, "10" + Deg + " 15'  0.0\""},
      {dtDegMinSec, 0, 12.999999999, "13" + Deg + "  0'   0\""},
      {dtDegMinSec, 0, 1.0000000000001, "1" + Deg + "  0'   0\""},
      {dtDegMinSec, 2, 0.5, "+0" + Deg + " 30'  0,00\"", true, true},
      {dtDegMin, 2, NaN, "NAN"},
      // engineering
      {dtEEng, 3, 4700, "4.70k"},
      {dtEEng, 3, 4700, "4,70k", true},
      {dtEEngNoDP, 3, 4700, "4k70"},
      {dtEEng, 3, -0.00123, "-1.23m"},
      // state and date-time texts keep their punctuation
      {dtState, 2, 1.5, "undefined"},
      {dtDateTime, 2, Day(2024, 1, 5), "Jan-05, 2024", true},
      {dtDateTime, 2, Day(2024, 1, 5), "Jan-05, 2024", false, true},
      {dtDateTime, 2, NaN, Ovf},
      {dtDateTime, 2, 1e7, Ovf},
  };
  // Each row starts from a fresh TNumLabFormat, so the fields a row does not set keep their
  // defaults. The failure message names type, precision, value and comma, which identifies the
  // failing row.
  for (const FormatCase& C : Cases) {
    TNumLabFormat F;
    F.DisplayType = C.Type;
    F.Precision = C.Precision;
    F.Comma = C.Comma;
    F.ForcePlusSign = C.Plus;
    EXPECT_EQ(FormatNumLabValue(C.Value, F), C.Expected)
        << "type " << int(C.Type) << " P " << C.Precision << " V " << C.Value << " comma " << C.Comma;
  }
}

// The format clamps precision to 0..15. At 99, the value 1 gets fifteen decimals. At -3 it becomes
// 0, so 1.5 rounds half away from zero to "2" under the default dtFixP.
TEST(NumLabText, PrecisionOutsideItsRangeIsTakenAsTheNearestEnd) {
  TNumLabFormat F;
  F.Precision = 99;
  EXPECT_EQ(FormatNumLabValue(1, F), "1.000000000000000");
  F.Precision = -3;
  EXPECT_EQ(FormatNumLabValue(1.5, F), "2");
}

// A state text is shown verbatim: neither the comma option nor the plus sign touches its points or
// commas.
TEST(NumLabText, StateTextKeepsItsPoints) {
  TNumLabFormat F;
  F.DisplayType = dtState;
  F.StateText = "v1.2, off";
  F.Comma = true;
  F.ForcePlusSign = true;
  EXPECT_EQ(FormatNumLabValue(3, F), "v1.2, off");
}

// Six pixels per byte: widths are easy to reason about.
int SixEach(const std::string& S) { return 6 * static_cast<int>(S.size()); }

// The usable width is LabelWidth less 6. Nine characters are 54 pixels and fit; ten are 60 and do
// not.
TEST(NumLabText, OverflowBeyondTheFieldLessSixPixels) {
  // LabelWidth 60 leaves 54 pixels: nine characters fit, ten do not.
  const TNumLabText Fits = FitNumLabText("123456789", dtFixP, "##", 60, SixEach);
  EXPECT_EQ(Fits.Text, "123456789");
  EXPECT_FALSE(Fits.Overflow);
  const TNumLabText Over = FitNumLabText("1234567890", dtFixP, "##", 60, SixEach);
  // On overflow the indicator replaces the text. MeasuredWidth keeps the rejected text's 60
  // pixels, and PlacementWidth is the indicator's own width, 2 x 6 = 12.
  EXPECT_EQ(Over.Text, "##");
  EXPECT_TRUE(Over.Overflow);
  EXPECT_EQ(Over.MeasuredWidth, 60);
  EXPECT_EQ(Over.PlacementWidth, 12);
  // A state text is clipped by the painter, never replaced.
  EXPECT_EQ(FitNumLabText("a very long state", dtState, "##", 20, SixEach).Text, "a very long state");
}

// NumLabText formats first, hands the text to the callback to rewrite, and only then fits the
// result.
TEST(NumLabText, BeforeDisplayChangesTheTextThatIsFitted) {
  TNumLabFormat F;
  F.Precision = 1;
  std::string Seen;
  const auto Shorten = [&](std::string& T) {
    Seen = T;
    T = "ok";
  };
  // The callback sees "123456789.0", the value at precision 1. Its replacement "ok" is 12 pixels
  // and fits the 24 left of 30.
  const TNumLabText R = NumLabText(123456789.0, F, 30, SixEach, Shorten);
  EXPECT_EQ(Seen, "123456789.0");
  EXPECT_EQ(R.Text, "ok");
  const auto Lengthen = [](std::string& T) { T += " units and more"; };
  // "1.0 units and more" is 18 characters, 108 pixels, beyond the 54 available, so the default
  // indicator is shown.
  EXPECT_EQ(NumLabText(1, F, 60, SixEach, Lengthen).Text, "*********");
}

// The rows show how each letter is read. "mm" after an hour means minutes, otherwise months, and
// "n" is always minutes. am/pm, AM/PM and a/p switch to a 12-hour clock. Quoted text is copied
// literally. "c" is date plus long time, "ddddd" the date, "t" the short time and "tt" the long
// time.
TEST(DateTimePattern, PlatformLetters) {
  // The fraction is 47229.25 seconds over 86400, which is 13:07:09.250 on 5 January 2024.
  const double T = Day(2024, 1, 5) + (13 * 3600 + 7 * 60 + 9.25) / 86400.0;  // a Friday
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"mmm-dd, yyyy", "Jan-05, 2024"},
      {"d/m/yy", "5/1/24"},
      {"dddd, mmmm d", "Friday, January 5"},
      {"ddd dd.mm.yyyy", "Fri 05.01.2024"},
      {"hh:mm:ss.zzz", "13:07:09.250"},
      {"h:n:s z", "13:7:9 250"},
      {"h:nn am/pm", "1:07 pm"},
      {"hh AM/PM", "01 PM"},
      {"h a/p", "1 p"},
      {"'mm' \"dd\" mm", "mm dd 01"},
      {"c", "1/5/2024 13:07:09"},
      {"ddddd t", "1/5/2024 13:07"},
      {"tt", "13:07:09"},
  };
  for (const auto& [Pattern, Expected] : Cases) {
    std::string Out;
    // ASSERT ends the loop at the first pattern that fails, so later rows are not compared against
    // stale output.
    ASSERT_TRUE(FormatDateTimePattern(Pattern, T, Out)) << Pattern;
    EXPECT_EQ(Out, Expected) << Pattern;
  }
}

TEST(DateTimePattern, FractionsRoundingAndLimits) {
  std::string Out;
  // A negative value's fraction counts forward from its day's midnight.
  ASSERT_TRUE(FormatDateTimePattern("yyyy-mm-dd hh:nn", -1.25, Out));
  EXPECT_EQ(Out, "1899-12-29 06:00");
  // A time that rounds to midnight is the next day.
  ASSERT_TRUE(FormatDateTimePattern("yyyy-mm-dd hh:nn:ss.zzz", Day(2024, 2, 28) + 0.9999999999, Out));
  EXPECT_EQ(Out, "2024-02-29 00:00:00.000");
  // With no fraction, "c" prints only the date.
  ASSERT_TRUE(FormatDateTimePattern("c", Day(2024, 1, 5), Out));
  EXPECT_EQ(Out, "1/5/2024");
  // A failing call must leave Out untouched, and the final check confirms "kept" survives four
  // rejected values.
  Out = "kept";
  EXPECT_FALSE(FormatDateTimePattern("yyyy", Inf, Out));
  EXPECT_FALSE(FormatDateTimePattern("yyyy", double(MaxDayNumber) + 1, Out));
  // This value is just short of the day after the maximum, rounds up to that day, and is therefore
  // rejected as out of range.
  EXPECT_FALSE(FormatDateTimePattern("yyyy", double(MaxDayNumber) + 0.99999999999, Out));
  EXPECT_FALSE(FormatDateTimePattern("yyyy", double(MinDayNumber) - 1, Out));
  EXPECT_EQ(Out, "kept");
  ASSERT_TRUE(FormatDateTimePattern("yyyy-mm-dd", MaxDayNumber, Out));
  EXPECT_EQ(Out, "9999-12-31");
}

// ---------------------------------------------------------------- the control

constexpr TColor Grey = RGB(128, 128, 128);

// Each test gets a fresh label whose loading phase is already closed by the BeginLoading and
// Loaded pair.
struct NumLabTest : ::testing::Test {
  NumLabTest() {
    Lab.BeginLoading();
    Lab.Loaded();
  }
  // Reads the control's own bitmap and drops alpha, so the pixel compares directly with TColor
  // constants.
  TColor Pixel(int X, int Y) const {
    const QRgb P = Lab.Bitmap().Image().pixel(X, Y);
    return RGB(qRed(P), qGreen(P), qBlue(P));
  }
  // Black texts on white without a frame: "Left", 1.50 and "mV".
  void ThreeTextsOnWhite() {
    Lab.SetColorOutBakG(clWhite);
    Lab.SetColorLabBakG(clWhite);
    Lab.SetFrameStyle(fsNone);
    Lab.SetLeftText("Left");
    Lab.SetRightText("mV");
    Lab.SetValue(1.5);
  }
  TNumLab Lab;
};

// DisplayedText "0.00" is the default value 0 under dtFixP at precision 2.
TEST_F(NumLabTest, ConstructorValues) {
  EXPECT_EQ(Lab.Width(), 160);
  EXPECT_EQ(Lab.Height(), 28);
  EXPECT_EQ(Lab.Alignment(), taCenter);
  EXPECT_EQ(Lab.ColorLabBakG(), clBtnFace);
  EXPECT_EQ(Lab.ColorOutBakG(), clBtnFace);
  EXPECT_EQ(Lab.ColorLabText(), clBlack);
  EXPECT_EQ(Lab.ColorOutText(), clBlack);
  EXPECT_EQ(Lab.ColorScheme(), csBWG);
  EXPECT_EQ(Lab.ColorFrameShadow(), Grey);
  EXPECT_EQ(Lab.ColorFrameLight(), clWhite);
  EXPECT_EQ(Lab.ColorFrameBlack(), clBlack);
  EXPECT_EQ(Lab.DisplayType(), dtFixP);
  EXPECT_EQ(Lab.DTFormat(), "mmm-dd, yyyy");
  EXPECT_EQ(Lab.FrameStyle(), fsLowered);
  EXPECT_EQ(Lab.LabelWidth(), 80);
  EXPECT_EQ(Lab.LeftSpace(), 35);
  EXPECT_EQ(Lab.LeftTextAlignment(), taRightJustify);
  EXPECT_EQ(Lab.RightTextAlignment(), taLeftJustify);
  EXPECT_EQ(Lab.OverflowIndicator(), "*********");
  EXPECT_EQ(Lab.Precision(), 2);
  EXPECT_EQ(Lab.StateText(), "undefined");
  EXPECT_TRUE(Lab.Enabled());
  EXPECT_FALSE(Lab.Comma() || Lab.Empty() || Lab.ForcePlusSign() || Lab.Transparent());
  EXPECT_EQ(Lab.Value(), 0);
  EXPECT_EQ(Lab.DisplayedText(), "0.00");
}

// Setters clamp values above their range to the top (precision 15, LeftSpace up to the width of
// 160). A negative value is ignored and the previous value kept.
TEST_F(NumLabTest, SetterRules) {
  Lab.SetPrecision(20);
  EXPECT_EQ(Lab.Precision(), 15);
  Lab.SetPrecision(-1);
  EXPECT_EQ(Lab.Precision(), 15);
  Lab.SetLeftSpace(500);
  EXPECT_EQ(Lab.LeftSpace(), 160);
  Lab.SetLeftSpace(-1);
  EXPECT_EQ(Lab.LeftSpace(), 160);
  Lab.SetLabelWidth(-5);  // no range check
  EXPECT_EQ(Lab.LabelWidth(), -5);
  // Changing the scheme rewrites the frame's shadow and light colours.
  Lab.SetColorScheme(csSystem);
  EXPECT_EQ(Lab.ColorFrameShadow(), clBtnShadow);
  EXPECT_EQ(Lab.ColorFrameLight(), clBtnHighlight);
  Lab.SetColorScheme(csBWG);
  EXPECT_EQ(Lab.ColorFrameShadow(), Grey);
  EXPECT_EQ(Lab.ColorFrameLight(), clWhite);
  // Properties are published by their names for the translator.
  EXPECT_TRUE(Lab.setProperty("LeftText", QStringLiteral("TL_Key")));
  EXPECT_EQ(Lab.LeftText(), "TL_Key");
  EXPECT_EQ(Lab.property("Precision").toInt(), 15);
}

// OnBeforeDisplay fires once per formatted repaint, so it counts paints. Setting a property to the
// value it already holds costs none.
TEST_F(NumLabTest, RepaintsOnlyOnChange) {
  int Paints = 0;
  Lab.OnBeforeDisplay = [&](TObject* Sender, QString&) {
    EXPECT_EQ(Sender, &Lab);
    ++Paints;
  };
  Lab.SetValue(0);
  Lab.SetPrecision(2);
  Lab.SetLeftText(QString());
  Lab.SetDTFormat("mmm-dd, yyyy");
  EXPECT_EQ(Paints, 0);
  Lab.SetValue(1.5);
  EXPECT_EQ(Paints, 1);
  // The two differ only in case, yet count as a change and repaint.
  Lab.SetStateText("Undefined");  // case matters
  EXPECT_EQ(Paints, 2);
  Lab.SetValue(NaN);  // a NaN never equals the stored value
  Lab.SetValue(NaN);
  EXPECT_EQ(Paints, 4);
  Lab.SetTransparent(true);  // invalidates only
  EXPECT_EQ(Paints, 4);
  // Turning transparency back off does repaint, unlike turning it on.
  Lab.SetTransparent(false);
  EXPECT_EQ(Paints, 5);
  Lab.SetVisible(false);
  // A hidden label is not painted, so the value change leaves the count at 5.
  Lab.SetValue(7);
  EXPECT_EQ(Paints, 5);
}

// AssignTo copies layout, texts, value, colours, scheme and display type. Comma, ForcePlusSign,
// DTFormat, Enabled and the OnBeforeDisplay handler keep the target's own values.
TEST_F(NumLabTest, AssignCopiesAllButSeparatorSignFormatAndEnabled) {
  TNumLab Src;
  Src.SetLeftSpace(10);
  Src.SetEmpty(true);
  Src.SetLabelWidth(50);
  Src.SetPrecision(5);
  Src.SetLeftText("L");
  Src.SetRightText("R");
  Src.SetFrameStyle(fsRaised);
  Src.SetAlignment(taLeftJustify);
  Src.SetRightTextAlignment(taCenter);
  Src.SetLeftTextAlignment(taCenter);
  Src.SetOverflowIndicator("#");
  Src.SetValue(3.25);
  Src.SetStateText("S");
  Src.SetTransparent(true);
  Src.SetColorLabBakG(clRed);
  Src.SetColorLabText(clBlue);
  Src.SetColorOutBakG(clGreen);
  Src.SetColorOutText(clYellow);
  Src.SetColorScheme(csSystem);
  Src.SetDisplayType(dtHex);
  Src.SetComma(true);
  Src.SetForcePlusSign(true);
  Src.SetDTFormat("yyyy");
  Src.SetEnabled(false);
  Src.OnBeforeDisplay = [](TObject*, QString&) {};

  // The copy runs from Src into the fixture's Lab.
  Src.AssignTo(Lab);
  EXPECT_EQ(Lab.LeftSpace(), 10);
  EXPECT_TRUE(Lab.Empty());
  EXPECT_EQ(Lab.LabelWidth(), 50);
  EXPECT_EQ(Lab.Precision(), 5);
  EXPECT_EQ(Lab.LeftText(), "L");
  EXPECT_EQ(Lab.RightText(), "R");
  EXPECT_EQ(Lab.FrameStyle(), fsRaised);
  EXPECT_EQ(Lab.Alignment(), taLeftJustify);
  EXPECT_EQ(Lab.RightTextAlignment(), taCenter);
  EXPECT_EQ(Lab.LeftTextAlignment(), taCenter);
  EXPECT_EQ(Lab.OverflowIndicator(), "#");
  EXPECT_EQ(Lab.Value(), 3.25);
  EXPECT_EQ(Lab.StateText(), "S");
  EXPECT_TRUE(Lab.Transparent());
  EXPECT_EQ(Lab.ColorLabBakG(), clRed);
  EXPECT_EQ(Lab.ColorLabText(), clBlue);
  EXPECT_EQ(Lab.ColorOutBakG(), clGreen);
  EXPECT_EQ(Lab.ColorOutText(), clYellow);
  EXPECT_EQ(Lab.ColorScheme(), csSystem);
  // The frame shadow follows the copied csSystem scheme.
  EXPECT_EQ(Lab.ColorFrameShadow(), clBtnShadow);
  EXPECT_EQ(Lab.DisplayType(), dtHex);
  EXPECT_FALSE(Lab.Comma());
  EXPECT_FALSE(Lab.ForcePlusSign());
  EXPECT_EQ(Lab.DTFormat(), "mmm-dd, yyyy");
  EXPECT_TRUE(Lab.Enabled());
  EXPECT_FALSE(Lab.OnBeforeDisplay);
}

// The area numbers are 0 for the left text, 1 for the field and 2 for the right text. The boundary
// columns 35 and 115 still belong to the area on their left.
TEST_F(NumLabTest, MouseAreaFollowsTheFieldEdges) {
  // LeftSpace 35, LabelWidth 80: the field is entered past 35 and left past 115.
  const std::vector<std::pair<int, int>> Cases = {{0, 0}, {35, 0}, {36, 1}, {115, 1}, {116, 2}, {159, 2}};
  int Moves = 0;
  // Every move fires the handler, whichever area it lands in.
  Lab.OnMouseMove = [&](TObject*, Qt::KeyboardModifiers, int, int) { ++Moves; };
  for (const auto& [X, Area] : Cases) {
    QMouseEvent Move(QEvent::MouseMove, QPointF(X, 5), QPointF(X, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Lab, &Move);
    EXPECT_EQ(Lab.MouseArea(), Area) << X;
  }
  EXPECT_EQ(Moves, static_cast<int>(Cases.size()));
}

// ---------------------------------------------------------------- pictures

// Bounding box of the pixels of one colour inside Area (Right and Bottom exclusive); empty if none.
TRect InkBox(const QImage& Image, TColor Color, const TRect& Area) {
  // The box starts inverted so the first matching pixel sets all four edges. If nothing matches,
  // Left stays INT32_MAX and an empty TRect is returned.
  TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  // The loop bounds clamp Area to the image, so an area partly outside it is safe to pass.
  for (int Y = std::max(Area.Top, 0); Y < std::min(Area.Bottom, Image.height()); ++Y)
    for (int X = std::max(Area.Left, 0); X < std::min(Area.Right, Image.width()); ++X) {
      const QRgb P = Image.pixel(X, Y);
      if (RGB(qRed(P), qGreen(P), qBlue(P)) != Color) continue;
      Box.Left = std::min(Box.Left, X);
      Box.Top = std::min(Box.Top, Y);
      Box.Right = std::max(Box.Right, X + 1);
      Box.Bottom = std::max(Box.Bottom, Y + 1);
    }
  return Box.Left == INT32_MAX ? TRect{} : Box;
}

// Where Text's ink lands when its top-left corner is put at (X, Y) in Font.
TRect ReferenceInk(const TFont& Font, const QString& Text, int X, int Y, int W, int H) {
  // Draws Text alone on a fresh white bitmap of the same size. Its ink box is where the control's
  // ink should be, with no font metrics hard-coded.
  TBitmap Ref(W, H);
  TCanvas& C = Ref.Canvas();
  C.Font = Font;
  // Forced to black so that InkBox, searching for black, finds the reference ink.
  C.Font.Color = clBlack;
  C.Brush = TBrush{clWhite, bsSolid};
  C.TextOut(X, Y, Text);
  return InkBox(Ref.Image(), clBlack, {0, 0, W, H});
}

// Measures with a canvas on a 1 x 1 bitmap; only the font matters.
int TextWidthIn(const TFont& Font, const QString& Text) {
  TBitmap B(1, 1);
  B.Canvas().Font = Font;
  return B.Canvas().TextWidth(Text);
}

int TextTop(const TFont& Font, int H) {
  TBitmap B(1, 1);
  B.Canvas().Font = Font;
  // Centres the height of a sample string of tall and descending glyphs in H. The placement tests
  // use the result as the expected text top.
  return (H - B.Canvas().TextHeight(QStringLiteral("(8g]}\u00DC\u00C4\u00A7"))) / 2;
}

// Rect is the colour of the field rectangle's edges, Inner the line one pixel inside at top and
// left, and Outer the line outside at bottom and right. Flat styles draw the rectangle down to row
// H-1; the others stop it at H-2 and use H-1 for the outer line.
TEST_F(NumLabTest, FrameStyles) {
  struct Case {
    TFrameStyle Style;
    TColor Rect, Inner, Outer;
  };
  const TColor Face = ColorToRGB(clBtnFace);
  const std::vector<Case> Cases = {
      {fsLowered, Grey, clBlack, clWhite},  {fsRaised, Grey, clWhite, clBlack}, {fsEngraved, Grey, clWhite, clWhite},
      {fsEmbossed, clWhite, Grey, Grey},    {fsSimple, Grey, Face, Face},       {fsNone, Face, Face, Face},
  };
  // Empty removes the number, so no text ink lands on the sampled points.
  Lab.SetEmpty(true);
  const int LS = 35, LW = 80, H = 28;
  for (const Case& C : Cases) {
    Lab.SetFrameStyle(C.Style);
    SCOPED_TRACE(int(C.Style));
    const bool Flat = C.Style == fsNone || C.Style == fsSimple;
    const int Bottom = Flat ? H - 1 : H - 2;
    EXPECT_EQ(Pixel(LS, 10), C.Rect);
    EXPECT_EQ(Pixel(LS + LW + 1, 10), C.Rect);
    EXPECT_EQ(Pixel(LS + 10, 0), C.Rect);
    EXPECT_EQ(Pixel(LS + 10, Bottom), C.Rect);
    EXPECT_EQ(Pixel(LS - 1, 10), Face);
    EXPECT_EQ(Pixel(LS + 10, 10), Face);  // inside
    if (Flat) {
      EXPECT_EQ(Pixel(LS + LW + 2, 10), Face);
      continue;
    }
    EXPECT_EQ(Pixel(LS + 1, H - 3), C.Inner);
    EXPECT_EQ(Pixel(LS + 1, 1), C.Inner);
    EXPECT_EQ(Pixel(LS + LW, 1), C.Inner);
    EXPECT_EQ(Pixel(LS + LW, 2), Face);         // the inner pair ends above the field
    EXPECT_EQ(Pixel(LS + 1, H - 2), C.Rect);    // and leaves the rectangle's bottom
    EXPECT_EQ(Pixel(LS + 1, H - 1), C.Outer);
    EXPECT_EQ(Pixel(LS + LW + 1, H - 1), C.Outer);
    EXPECT_EQ(Pixel(LS + LW + 2, H - 1), C.Outer);
    EXPECT_EQ(Pixel(LS + LW + 2, 1), C.Outer);
    EXPECT_EQ(Pixel(LS + LW + 2, 0), Face);     // the last point is not set
    EXPECT_EQ(Pixel(LS, H - 1), Face);
  }
}

TEST_F(NumLabTest, TextPlacementOfAllThreeTexts) {
  ThreeTextsOnWhite();
  const TFont& F = Lab.Font();
  // Y is the same for all three texts because each is vertically centred in the full height.
  const int W = 160, H = 28, LS = 35, LW = 80, Y = TextTop(F, H);
  const int TWL = TextWidthIn(F, "Left"), TWR = TextWidthIn(F, "mV"), TW = TextWidthIn(F, "1.50");
  // The field area includes its frame columns up to LS + LW + 2, and the right text's area starts
  // past them.
  const TRect LeftArea{0, 0, LS, H}, FieldArea{LS, 0, LS + LW + 3, H}, RightArea{LS + LW + 3, 0, W, H};
  // For example, when left-justified the number's ink starts at 35 + 4 = 39 and the right text's
  // at 35 + 80 + 7 = 122. When right-justified the left text ends 5 pixels short of the field.
  const std::vector<std::tuple<TAlignment, int, int, int>> Cases = {
      {taLeftJustify, 7, LS + 4, LS + LW + 7},
      {taRightJustify, LS - TWL - 5, LS + LW - TW - 2, W - TWR - 6},
      {taCenter, (LS - TWL) / 2, LS + (LW - TW) / 2 + 2, (W - (LS + LW + TWR)) / 2 + LS + LW + 1},
  };
  for (const auto& [Align, LeftX, NumberX, RightX] : Cases) {
    SCOPED_TRACE(int(Align));
    Lab.SetLeftTextAlignment(Align);
    Lab.SetAlignment(Align);
    Lab.SetRightTextAlignment(Align);
    const QImage& Img = Lab.Bitmap().Image();
    EXPECT_EQ(InkBox(Img, clBlack, LeftArea), ReferenceInk(F, "Left", LeftX, Y, W, H));
    EXPECT_EQ(InkBox(Img, clBlack, FieldArea), ReferenceInk(F, "1.50", NumberX, Y, W, H));
    EXPECT_EQ(InkBox(Img, clBlack, RightArea), ReferenceInk(F, "mV", RightX, Y, W, H));
  }
}

// A disabled label draws each side text twice, in grey and in white offset by one pixel, while the
// number is drawn once in grey.
TEST_F(NumLabTest, DisabledTextsAreEmbossedAndTheNumberGrey) {
  Lab.SetColorOutBakG(clSilver);
  Lab.SetColorLabBakG(clSilver);
  Lab.SetFrameStyle(fsNone);
  Lab.SetLeftText("Ab");
  Lab.SetRightText("Cd");
  Lab.SetEnabled(false);
  EXPECT_FALSE(Lab.Enabled());
  const TFont& F = Lab.Font();
  const int W = 160, H = 28, LS = 35, LW = 80, Y = TextTop(F, H);
  const int TWL = TextWidthIn(F, "Ab"), TWR = TextWidthIn(F, "Cd");
  const QImage& Img = Lab.Bitmap().Image();
  const TRect LeftArea{0, 0, LS, H}, FieldArea{LS, 0, LS + LW + 3, H}, RightArea{LS + LW + 3, 0, W, H};
  // Grey at the normal place; the white copy one pixel lower, right of it for the left text.
  const TRect GreyLeft = ReferenceInk(F, "Ab", LS - TWL - 5, Y, W, H);
  EXPECT_EQ(InkBox(Img, Grey, LeftArea), GreyLeft);
  const TRect WhiteLeft = InkBox(Img, clWhite, LeftArea);
  // The white copy ends one pixel further right and one lower than the grey, so it sits to the
  // right and below.
  EXPECT_EQ(WhiteLeft.Right, GreyLeft.Right + 1);
  EXPECT_EQ(WhiteLeft.Bottom, GreyLeft.Bottom + 1);
  // No black ink at all: disabled texts do not use the normal text colour.
  EXPECT_EQ(InkBox(Img, clBlack, LeftArea), TRect{});
  // The right text's white copy sits one pixel to the left instead.
  Lab.SetRightTextAlignment(taRightJustify);
  const TRect GreyRight = ReferenceInk(F, "Cd", W - TWR - 6, Y, W, H);
  EXPECT_EQ(InkBox(Img, Grey, RightArea), GreyRight);
  const TRect WhiteRight = InkBox(Img, clWhite, RightArea);
  EXPECT_EQ(WhiteRight.Left, GreyRight.Left - 1);
  EXPECT_EQ(WhiteRight.Bottom, GreyRight.Bottom + 1);
  // The number is plain grey, no white copy.
  EXPECT_NE(InkBox(Img, Grey, FieldArea), TRect{});
  EXPECT_EQ(InkBox(Img, clWhite, FieldArea), TRect{});
  // Enabling again repaints the number black, and the grey disappears.
  Lab.SetEnabled(true);
  EXPECT_EQ(InkBox(Img, Grey, FieldArea), TRect{});
  EXPECT_NE(InkBox(Img, clBlack, FieldArea), TRect{});
}

TEST_F(NumLabTest, OverflowShowsTheIndicatorAndStateTextsAreClipped) {
  Lab.SetColorLabBakG(clWhite);
  // A 30-pixel field leaves 24 pixels, too few for "123456.00", so the number becomes the
  // indicator.
  Lab.SetLabelWidth(30);
  Lab.SetValue(123456.0);
  EXPECT_EQ(Lab.DisplayedText(), "*********");
  Lab.SetDisplayType(dtState);
  Lab.SetStateText("a state text far wider than the field");
  EXPECT_EQ(Lab.DisplayedText(), "a state text far wider than the field");
  // Ink only within the field's clipping rectangle (LS + 3 .. LS + LW - 2).
  const TRect Ink = InkBox(Lab.Bitmap().Image(), clBlack, {37, 2, 160, 25});  // right of the inner frame line
  EXPECT_GE(Ink.Left, 35 + 3);
  // Ink.Right is exclusive, so the last inked column is 63, the clip edge at LS + LW - 2 = 63.
  EXPECT_EQ(Ink.Right, 35 + 30 - 1);
  Lab.SetEmpty(true);
  // Empty clears the field even for a state text.
  EXPECT_EQ(InkBox(Lab.Bitmap().Image(), clBlack, {38, 2, 64, 25}), TRect{});
}

TEST_F(NumLabTest, PaintToCopiesOrAndsOverTheTarget) {
  TBitmap Target(200, 40);
  TCanvas& C = Target.Canvas();
  C.Pen.Color = C.Brush.Color = clYellow;
  // The yellow fill is repeated before each PaintTo, so one paint cannot leak into the next check.
  C.Rectangle(0, 0, 200, 40);
  Lab.SetLeftText("Ab");
  Lab.SetColorLabBakG(clSilver);
  // The label's origin goes to (10, 5) on the target, so every sampled point adds that offset.
  Lab.PaintTo(C, 10, 5);
  EXPECT_EQ(C.Pixel(10 + 35, 5 + 10), Grey);               // field frame at the origin
  EXPECT_EQ(C.Pixel(10 + 2, 5 + 2), ColorToRGB(clBtnFace));  // opaque background
  EXPECT_EQ(C.Pixel(9, 5), clYellow);

  C.Rectangle(0, 0, 200, 40);
  Lab.SetTransparent(true);
  Lab.PaintTo(C, 10, 5);
  EXPECT_EQ(C.Pixel(10 + 2, 5 + 2), clYellow);            // the parent shows through white
  EXPECT_EQ(C.Pixel(10 + 35 + 10, 5 + 4), clSilver);      // black text: field backed by its own colour
  // The AND is taken bitwise on the two TColor values.
  EXPECT_EQ(C.Pixel(10 + 35, 5 + 10), Grey & clYellow);  // frame AND parent
  EXPECT_NE(InkBox(Target.Image(), clBlack, {10, 5, 10 + 35, 5 + 28}), TRect{});  // dark text shows

  C.Rectangle(0, 0, 200, 40);
  // A non-black text colour changes how the field's backing is drawn; the next two lines check its
  // colour and frame.
  Lab.SetColorLabText(clRed);
  Lab.PaintTo(C, 10, 5);
  EXPECT_EQ(C.Pixel(10 + 35 + 10, 5 + 4), clSilver);  // white backing: the field keeps its colour
  EXPECT_EQ(C.Pixel(10 + 35 + 1, 5 + 1), clBlack);    // inner frame line
  EXPECT_EQ(C.Pixel(10 + 35 + 82, 5 + 27), clYellow);  // light outer line AND yellow parent
}

// Each pixel of Image made a Factor x Factor block.
QImage Blown(const QImage& Image, int Factor) {
  // FastTransformation samples the nearest pixel, so each source pixel becomes an exact Factor x
  // Factor block with no blending.
  return Image.scaled(Image.size() * Factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST_F(NumLabTest, PicturesForWholeFactorsAreTheLayoutWithEveryLineFactorTimesAsWide) {
  // The default device renders exactly the screen bitmap.
  EXPECT_EQ(Lab.RenderPicture(TCanvasDevice()), Lab.Bitmap().Image());
  // Without text the picture at a whole factor is the screen's picture with each pixel a block.
  Lab.SetEmpty(true);
  for (TFrameStyle Style : {fsLowered, fsRaised, fsEngraved, fsEmbossed, fsSimple, fsNone})
    for (int Factor : {2, 3}) {
      SCOPED_TRACE(testing::Message() << int(Style) << " at " << Factor);
      Lab.SetFrameStyle(Style);
      const QImage Picture = Lab.RenderPicture(TCanvasDevice::Screen(Factor));
      // The size is checked first so a wrong size does not produce a misleading pixel comparison.
      ASSERT_EQ(Picture.size(), QSize(160, 28) * Factor);
      EXPECT_EQ(Picture, Blown(Lab.Bitmap().Image(), Factor));
    }
}

// Text ink can only be compared within tolerances, because fonts hint differently at larger sizes.
// Left + Right and Top + Bottom compare centres, doubled. At factor 3, for example, the width may
// differ by up to 9 pixels.
TEST_F(NumLabTest, PicturesForWholeFactorsKeepTheTextsSizeAndPlace) {
  ThreeTextsOnWhite();
  const TRect LeftArea{0, 0, 35, 28}, FieldArea{35, 0, 118, 28}, RightArea{118, 0, 160, 28};
  for (TAlignment Align : {taLeftJustify, taRightJustify, taCenter}) {
    Lab.SetLeftTextAlignment(Align);
    Lab.SetAlignment(Align);
    Lab.SetRightTextAlignment(Align);
    const QImage& Screen = Lab.Bitmap().Image();
    for (int Factor : {2, 3}) {
      SCOPED_TRACE(testing::Message() << int(Align) << " at " << Factor);
      const QImage Picture = Lab.RenderPicture(TCanvasDevice::Screen(Factor));
      const auto Times = [Factor](const TRect& R) {
        return TRect{R.Left * Factor, R.Top * Factor, R.Right * Factor, R.Bottom * Factor};
      };
      for (const TRect& Area : {LeftArea, FieldArea, RightArea}) {
        // The ink lies where the screen's does, Factor times as large, within the fonts' own hinting.
        const TRect Small = Times(InkBox(Screen, clBlack, Area)), Large = InkBox(Picture, clBlack, Times(Area));
        ASSERT_GT(Small.Width(), 0);
        EXPECT_NEAR(Large.Height(), Small.Height(), 2 * Factor);
        EXPECT_NEAR(Large.Width(), Small.Width(), 3 * Factor);
        EXPECT_NEAR(Large.Left + Large.Right, Small.Left + Small.Right, 4 * Factor);
        EXPECT_NEAR(Large.Top + Large.Bottom, Small.Top + Small.Bottom, 3 * Factor);
      }
    }
  }
  // The screen's text decides what the field shows: an indicator there is one here too.
  Lab.SetValue(1e12);
  TFont Twice = Lab.Font();
  Twice.Height *= 2;
  // The field doubled: 35 x 2 = 70 to 118 x 2 = 236.
  const TRect Large = InkBox(Lab.RenderPicture(TCanvasDevice::Screen(2)), clBlack, {70, 0, 236, 56});
  EXPECT_NEAR(Large.Width(), TextWidthIn(Twice, "*********"), 3);
}

// A width of 20000 at factor 2 asks for a 40000-pixel-wide image, which yields a null picture
// while the screen bitmap stays as it was.
TEST_F(NumLabTest, APictureBeyondTheLargestBitmapIsNone) {
  Lab.SetBounds(0, 0, 20000, 28);
  // copy() detaches from Qt's implicit sharing, so a later repaint cannot alter the saved image.
  const QImage Screen = Lab.Bitmap().Image().copy();
  EXPECT_TRUE(Lab.RenderPicture(TCanvasDevice::Screen(2)).isNull());
  EXPECT_EQ(Lab.Bitmap().Image(), Screen);
}

// A parent of 200 x 40 that fills itself in yellow.
void PaintYellow(QWidget& Parent) {
  Parent.resize(200, 40);
  QPalette Pal = Parent.palette();
  Pal.setColor(QPalette::Window, ToQColor(clYellow));
  Parent.setPalette(Pal);
  // Auto-fill makes the parent paint its Window colour under its children, which the transparent
  // checks rely on.
  Parent.setAutoFillBackground(true);
}

TEST(NumLabOnScreen, ShowsItsPictureOrLetsTheParentThrough) {
  QWidget Parent;
  PaintYellow(Parent);
  // The parent widget owns the label and deletes it with itself.
  auto* Lab = new TNumLab(&Parent);
  Lab->SetBounds(10, 5, 160, 28);
  Lab->SetColorLabBakG(clSilver);
  // Grabs the parent anew on each call, so every check sees the latest state.
  const auto At = [&](int X, int Y) { return FromQColor(Parent.grab().toImage().pixelColor(X, Y)); };
  EXPECT_EQ(At(10 + 2, 5 + 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(10 + 35, 5 + 10), Grey);
  Lab->SetTransparent(true);
  // Transparency lets the yellow parent through the label's white background.
  EXPECT_EQ(At(10 + 2, 5 + 2), clYellow);
  EXPECT_EQ(At(10 + 35 + 10, 5 + 4), clSilver);
  EXPECT_EQ(At(10 + 35, 5 + 10), Grey & clYellow);
  Parent.setEnabled(false);  // the label keeps its own state and look
  EXPECT_TRUE(Lab->Enabled());
}

// Runs where the suite is started with a screen scale (QT_SCALE_FACTOR); skipped on a plain screen.
TEST(NumLabOnHighResScreen, ShowsItsPictureAtTheScreensPixels) {
  QWidget Parent;
  PaintYellow(Parent);
  auto* Lab = new TNumLab(&Parent);
  Lab->SetBounds(10, 6, 160, 28);
  Lab->SetValue(12.5);
  // The ratio comes from the parent; at 1 there is nothing beyond the plain-screen test to check.
  const double Ratio = Parent.devicePixelRatioF();
  if (Ratio == 1) GTEST_SKIP() << "a plain screen";
  const auto Picture = [&] {
    // ScreenPicture asks the label to render at the screen's ratio; the grabbed screen must show
    // this picture pixel for pixel.
    return ScreenPicture(Lab->size(), Ratio, [Lab](const TCanvasDevice& Device) { return Lab->RenderPicture(Device); });
  };
  const QImage Expected = Picture();
  ASSERT_FALSE(Expected.isNull());
  const auto Shown = [&] { return Parent.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  // The label's corner in device pixels, truncated the same way for both checks.
  const QPoint Corner(int(10 * Ratio), int(6 * Ratio));
  // Both sides are converted to RGB32 so that a format difference alone cannot fail the
  // comparison.
  EXPECT_EQ(Shown().copy(QRect(Corner, Expected.size())), Expected.convertToFormat(QImage::Format_RGB32));
  // A change is shown at once, not the picture kept from before it.
  Lab->SetValue(99.25);
  const QImage Changed = Picture();
  // A new value must give a different picture, or the next comparison would prove nothing.
  EXPECT_NE(Changed, Expected);
  EXPECT_EQ(Shown().copy(QRect(Corner, Changed.size())), Changed.convertToFormat(QImage::Format_RGB32));
  // Transparent: the parent shows through the white of the picture.
  Lab->SetTransparent(true);
  EXPECT_EQ(FromQColor(Shown().pixelColor(Corner + QPoint(2, 2))), clYellow);
}

// The main window's two labels as its design stores them.
TEST(NumLabMainWindow, CoefficientAndObservations) {
  TFont FormFont;
  // A negative font height, as the window's stored design gives it.
  FormFont.Height = -13;
  TNumLab Coeff, Nobserv;
  // Properties are set while loading, in the design's order, and loading is closed only after both
  // labels are complete.
  for (TNumLab* L : {&Coeff, &Nobserv}) {
    L->BeginLoading();
    L->SetFont(FormFont);
    L->SetBounds(0, 0, 193, 22);
    L->SetFrameStyle(fsLowered);
    L->SetDisplayType(dtFixP);
    L->SetAlignment(taCenter);
  }
  Coeff.SetLeftText("TL_Expected Corr.Coeff.");
  Coeff.SetLeftSpace(128);
  Coeff.SetLabelWidth(60);
  Coeff.SetPrecision(4);
  Coeff.SetValue(0);
  Coeff.SetColorLabBakG(clBtnFace);
  // The second label is re-sized wider before its own settings.
  Nobserv.SetBounds(0, 0, 206, 22);
  Nobserv.SetLeftText("TL_Number of Observations");
  Nobserv.SetLeftSpace(159);
  Nobserv.SetLabelWidth(40);
  Nobserv.SetPrecision(0);
  Nobserv.SetValue(10);
  Nobserv.SetColorLabBakG(clWhite);
  Coeff.Loaded();
  Nobserv.Loaded();

  EXPECT_EQ(Coeff.DisplayedText(), "0.0000");
  EXPECT_EQ(Nobserv.DisplayedText(), "10");
  EXPECT_EQ(Nobserv.LeftSpace(), 159);
  // Values from -1 to 1 at four decimals must all fit the 60-pixel field without the indicator.
  for (double V : {-1.0, -0.05, 1.0}) {
    Coeff.SetValue(V);
    EXPECT_NE(Coeff.DisplayedText(), "*********") << V;
  }
  Nobserv.SetValue(100);
  EXPECT_EQ(Nobserv.DisplayedText(), "100");
  // The count is centred in its white field: black ink between the field's edges.
  const TRect Ink = InkBox(Nobserv.Bitmap().Image(), clBlack, {159 + 2, 2, 159 + 40, 19});
  ASSERT_NE(Ink, TRect{});
  // The left gap from the field's edge and the right gap to column 201 differ by at most 3 pixels.
  EXPECT_LE(std::abs((Ink.Left - 159) - (159 + 42 - Ink.Right)), 3);
  // A point inside the field, above the text, shows the white field background.
  EXPECT_EQ(Nobserv.Bitmap().Image().pixel(159 + 20, 3), QColor(Qt::white).rgb());
}

}  // namespace
