#pragma once
// The date and time label settings of a scale (its DateFormat). The scale redraws on OnChange.

#include "platform/component.h"
#include "scale/scaletypes.h"

class TDTLabel : public TObject {
public:
  TDTLabel() = default;
  TDTLabel(const TDTLabel&) = delete;
  TDTLabel& operator=(const TDTLabel&) = delete;

  // The style and the order always notify, even when set to the value they have; the others only
  // when the value changes. An enumeration value outside its members is ignored.
  TTimeFormat TimeFormat() const { return fTimeFormat; }
  void SetTimeFormat(TTimeFormat Value);
  char DateSeparator() const { return fDateSeparator; }
  void SetDateSeparator(char Value);
  char TimeSeparator() const { return fTimeSeparator; }
  void SetTimeSeparator(char Value);
  TYearLength YearLength() const { return fYearLength; }
  void SetYearLength(TYearLength Value);
  bool MonthName() const { return fMonthName; }
  void SetMonthName(bool Value);
  TDateOrder DateOrder() const { return fDateOrder; }
  void SetDateOrder(TDateOrder Value);
  TDateForTime DateForTime() const { return fDateForTime; }
  void SetDateForTime(TDateForTime Value);

  TDateFormatSettings Settings() const;
  // Copies all seven settings and notifies once, changed or not.
  void Assign(const TDTLabel& Source);
  void Assign(const TDateFormatSettings& Source);

  TNotifyEvent OnChange;

private:
  void Changed();

  TTimeFormat fTimeFormat = TDateFormatSettings{}.TimeFormat;
  char fDateSeparator = TDateFormatSettings{}.DateSeparator;
  char fTimeSeparator = TDateFormatSettings{}.TimeSeparator;
  TYearLength fYearLength = TDateFormatSettings{}.YearLength;
  bool fMonthName = TDateFormatSettings{}.MonthName;
  TDateOrder fDateOrder = TDateFormatSettings{}.DateOrder;
  TDateForTime fDateForTime = TDateFormatSettings{}.DateForTime;
};
