/*
 * Keeps a scale's date and time label options and reports each change through OnChange. The
 * setters check enumeration values, store the new value and call Changed. Settings packs the seven
 * fields into a TDateFormatSettings, and Assign copies one back. Both Assign overloads go through
 * the same checks.
 */
#include "scale/dtlabel.h"

namespace {

// A value counts as valid only up to the last listed member, so anything above it is ignored by
// the setters and by Assign.
bool Valid(TTimeFormat V) { return V <= tfAMPM; }
bool Valid(TYearLength V) { return V <= ylYYYY; }
bool Valid(TDateOrder V) { return V <= doYYMMDD; }
bool Valid(TDateForTime V) { return V <= dtAllTicks; }

}  // namespace

void TDTLabel::Changed() {
  if (OnChange) OnChange(this);
}

void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  if (!Valid(Value)) return;
  fTimeFormat = Value;
  Changed();
}

void TDTLabel::SetDateSeparator(char Value) {
  if (Value == fDateSeparator) return;
  fDateSeparator = Value;
  Changed();
}

void TDTLabel::SetTimeSeparator(char Value) {
  if (Value == fTimeSeparator) return;
  fTimeSeparator = Value;
  Changed();
}

void TDTLabel::SetYearLength(TYearLength Value) {
  if (!Valid(Value) || Value == fYearLength) return;
  fYearLength = Value;
  Changed();
}

void TDTLabel::SetMonthName(bool Value) {
  if (Value == fMonthName) return;
  fMonthName = Value;
  Changed();
}

void TDTLabel::SetDateOrder(TDateOrder Value) {
  if (!Valid(Value)) return;
  fDateOrder = Value;
  Changed();
}

void TDTLabel::SetDateForTime(TDateForTime Value) {
  if (!Valid(Value) || Value == fDateForTime) return;
  fDateForTime = Value;
  Changed();
}

TDateFormatSettings TDTLabel::Settings() const {
  TDateFormatSettings S;
  S.TimeFormat = fTimeFormat;
  S.DateSeparator = fDateSeparator;
  S.TimeSeparator = fTimeSeparator;
  S.YearLength = fYearLength;
  S.MonthName = fMonthName;
  S.DateOrder = fDateOrder;
  S.DateForTime = fDateForTime;
  return S;
}

// Goes through Settings(), so copying from another label uses the same checks as copying from
// plain settings.
void TDTLabel::Assign(const TDTLabel& Source) { Assign(Source.Settings()); }

void TDTLabel::Assign(const TDateFormatSettings& Source) {
  // An invalid enumeration keeps the current value while the other fields are still copied: a
  // TimeFormat above tfAMPM leaves fTimeFormat unchanged.
  if (Valid(Source.TimeFormat)) fTimeFormat = Source.TimeFormat;
  fDateSeparator = Source.DateSeparator;
  fTimeSeparator = Source.TimeSeparator;
  if (Valid(Source.YearLength)) fYearLength = Source.YearLength;
  fMonthName = Source.MonthName;
  if (Valid(Source.DateOrder)) fDateOrder = Source.DateOrder;
  if (Valid(Source.DateForTime)) fDateForTime = Source.DateForTime;
  Changed();
}
