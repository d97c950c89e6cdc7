#pragma once
// The number text of the numeric label, apart from any widget: the value formatted by its display
// type, the decimal separator and plus sign made uniform, and the overflow indicator put in when
// the text does not fit the field. Texts are UTF-8 (the degree sign is two bytes).

#include <cstdint>
#include <functional>
#include <string>

// Display types in their stored order (forms keep the ordinal).
enum TDisplay : uint8_t {
  dtFloat, dtFixP, dtExp, dtHex, dtZeroInt, dtInt, dtDateTime, dtState, dtBin, dtOct, dtDeg, dtDegMin,
  dtDegMinSec, dtEEng, dtEEngNoDP
};

inline constexpr int MaxNumLabPrecision = 15;

// The label's settings that decide its number text, with the label's initial values.
struct TNumLabFormat {
  TDisplay DisplayType = dtFixP;
  int Precision = 2;  // taken as 0..15
  bool Comma = false;
  bool ForcePlusSign = false;
  std::string DTFormat = "mmm-dd, yyyy";
  std::string StateText = "undefined";
  std::string OverflowIndicator = "*********";
};

// The formatted value, separator and plus sign applied; no fitting. Texts for values no type can
// show: NaN gives "NAN", infinities "INF" and "-INF" wherever the value is written as a decimal
// number; the integer types with a range (hexadecimal, binary, octal, zero-padded integer) and the
// date-time type show the overflow indicator for them, as for any value outside their range.
std::string FormatNumLabValue(double Value, const TNumLabFormat& Format);

using TTextWidthFunc = std::function<int(const std::string& Utf8)>;

struct TNumLabText {
  std::string Text;           // what the field shows
  int MeasuredWidth = 0;      // width of the text before any overflow replacement
  int PlacementWidth = 0;     // width the text is placed by: the shown text's own width
  bool Overflow = false;
};

// A text wider than LabelWidth - 6 becomes the overflow indicator, except a state text, which the
// painter clips instead. The indicator is placed by its own width so that it sits in the field.
TNumLabText FitNumLabText(const std::string& Text, TDisplay DisplayType, const std::string& OverflowIndicator,
                          int LabelWidth, const TTextWidthFunc& TextWidth);

// All steps in order: format, let BeforeDisplay (when set) change the text, fit.
TNumLabText NumLabText(double Value, const TNumLabFormat& Format, int LabelWidth, const TTextWidthFunc& TextWidth,
                       const std::function<void(std::string& Text)>& BeforeDisplay = {});
