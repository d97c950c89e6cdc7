#pragma once
// The enumerations shared by the scales, their settings objects and the chart. Each is one byte and
// keeps its published order.

#include <cstdint>

#include "platform/controltypes.h"

enum TScaleType : uint8_t { sctXB, sctXT, sctYL, sctYR };
enum TFigType : uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime, ftUserText };
enum TScaleUnitAnchor : uint8_t { uaSclTopLft, uaSclCenter, uaSclBotRgt };

// Date and time label settings (the scale's DateFormat).
enum TTimeFormat : uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
enum TYearLength : uint8_t { ylNone, ylYY, ylYYYY };
enum TDateOrder : uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
enum TDateForTime : uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };

inline bool IsVertical(TScaleType Type) { return Type == sctYL || Type == sctYR; }

// The seven settings of a TDTLabel as a value, with the values a scale starts with.
struct TDateFormatSettings {
  TTimeFormat TimeFormat = tfHHMMSS;
  char DateSeparator = '-';
  char TimeSeparator = ':';
  TYearLength YearLength = ylYYYY;
  bool MonthName = true;
  TDateOrder DateOrder = doDDMMYY;
  TDateForTime DateForTime = dtOnePerDay;
  bool operator==(const TDateFormatSettings&) const = default;
};
