#pragma once
// Label texts of the scales.

#include <string>
#include <string_view>
#include <vector>

#include "scale/scaletypes.h"

// Decimals >= 0: fixed point. -1: exponent form " 2.5E+06" / "-1.0E-05", "********" when the
// exponent needs three digits.
std::string FormatTickNumber(long double Value, int Decimals);
// Decimals for a linear axis with range ends A and B (DecPlaces -2 and -3 are automatic).
int AutoDecPlaces(int DecPlaces, long double A, long double B);
// Decimals for a logarithmic axis (DecPlaces -2 is automatic; -3 passes through).
int AutoDecPlacesLog(int DecPlaces, long double Lo, long double Hi);
// Text combined with a unit: "&" in Inscript stands for the text, else Inscript is a prefix.
std::string ApplyInscript(const std::string& Text, const std::string& Inscript);
// The K-th (1-based) "|"-separated item; past the end the last item again.
std::string UserTickItem(const std::string& List, int K);

// The longest finished number label, in bytes of UTF-8.
inline constexpr size_t MaxLabelBytes = 256;

// The last step of every number label, set up once per drawing: the user text that takes the place
// of the number (ftUserText), else the number with the unit text, as ApplyInscript and UserTickItem
// make them, but cut to MaxLabelBytes (at a character boundary). A label is one line beside one
// tick; a unit or user text of kilobytes would otherwise be copied, and drawn, once for every tick of
// a dense axis, and an item far down a long list looked for from its start each time.
class TLabelFinisher {
public:
  TLabelFinisher(TFigType LabelType, const std::string& UserTickText, const std::string& ScaleInscript);
  // Number is the cut number text (unused for user texts); LabelNumber counts labelled ticks from 1.
  std::string Finish(std::string_view Number, int LabelNumber) const;
  bool UserText() const { return fUserText; }

private:
  bool fUserText;
  std::vector<std::string_view> fItems;  // of the user texts
  std::string_view fBefore, fAfter;      // of the unit text, around its first "&" (all before without one)
};
// " 01:02:05", "-00:00:00.250".
std::string FormatDuration(long double Seconds, bool WithMillis);
// Calendar value (days since 1899-12-30, time of day as fraction) through a pattern of the tokens
// yyyy yy mmm mm dd hh h nn ss zz am/pm and "quoted literal text".
std::string FormatCalendar(const std::string& Pattern, long double Value);
