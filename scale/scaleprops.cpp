/*
 * Holds one axis's settings and reports each change through OnChange, which every setter calls
 * through Changed. The range setters keep the two ends at least MinRange apart, and the
 * logarithmic setter refuses ends below LogRangeFloor once initializing has ended. The scale
 * offset is kept in a vertical and a horizontal slot, and ScaleType picks the slot.
 * CopyPropsToScale pushes every setting into a TScale and turns the offset into a margin from the
 * chart frame.
 */
#include "scale/scaleprops.h"

#include <algorithm>
#include <cmath>

#include "numlib/constants.h"
#include "scale/scale.h"

namespace {
// The least MinRange a layer accepts.
constexpr double MinRangeFloor = 1e-100;
}  // namespace

TScaleProps::TScaleProps(QObject* Owner) : QObject(Owner), fDateFormat(std::make_unique<TDTLabel>()) {}

TScaleProps::~TScaleProps() = default;

void TScaleProps::Changed() {
  if (OnChange) OnChange(this);
}

void TScaleProps::SetCaption(const QString& Value) {
  fCaption = Value;
  Changed();
}
void TScaleProps::SetCaptionPosX(int Value) {
  fCaptionPosX = Value;
  Changed();
}
void TScaleProps::SetCaptionPosY(int Value) {
  fCaptionPosY = Value;
  Changed();
}
void TScaleProps::SetCaptionAlignment(TAlignment Value) {
  fCaptionAlignment = Value;
  Changed();
}
void TScaleProps::SetCaptionAnchor(TScaleUnitAnchor Value) {
  fCaptionAnchor = Value;
  Changed();
}
void TScaleProps::SetColorScale(TColor Value) {
  fColorScale = Value;
  Changed();
}
void TScaleProps::SetMinTicks(int Value) {
  fMinTicks = Value;
  Changed();
}
void TScaleProps::SetShortTicks(bool Value) {
  fShortTicks = Value;
  Changed();
}
void TScaleProps::SetScaleInscript(const QString& Value) {
  fScaleInscript = Value;
  Changed();
}
void TScaleProps::SetUserTickText(const QString& Value) {
  fUserTickText = Value;
  Changed();
}
void TScaleProps::SetVisible(bool Value) {
  fVisible = Value;
  Changed();
}
void TScaleProps::SetScaleType(TScaleType Value) {
  fScaleType = Value;
  Changed();
}

void TScaleProps::SetDateFormat(const TDTLabel& Value) {
  fDateFormat->Assign(Value);
  Changed();
}

void TScaleProps::SetFont(const TFont& Value) {
  fFont = Value;
  Changed();
}

void TScaleProps::SetDecPlaces(int Value) {
  // For example, 20 is stored as 12 and -5 as -3.
  fDecPlaces = std::clamp(Value, -3, 12);
  Changed();
}

void TScaleProps::SetLogarithmic(bool Value) {
  // While initializing, the range and label-type test is skipped, so a stored True is kept even
  // when the range ends are read after it.
  const bool Allowed = fInitializing || (fRangeLow >= LogRangeFloor && fRangeHigh >= LogRangeFloor &&
                                         fLabelType != ftDateTime);
  // False is always taken; a refused True keeps the old value but still notifies.
  if (!Value || Allowed) fLogarithmic = Value;
  Changed();
}

void TScaleProps::SetLabelType(TFigType Value) {
  fLabelType = Value;
  if (Value == ftDateTime) fLogarithmic = false;
  if (Value == ftTime) fDecPlaces = 4;
  Changed();
}

void TScaleProps::SetRangeLow(double Value) {
  // If the new low end comes within MinRange of the high end, the high end moves instead. With
  // high 10 and MinRange 1e-10, low 10 gives the range 10..10+1e-10. Otherwise, a logarithmic axis
  // ignores a low end below LogRangeFloor and still notifies.
  if (std::fabs(fRangeHigh - Value) < fMinRange) {
    fRangeLow = Value;
    fRangeHigh = Value + fMinRange;
  } else if (!(fLogarithmic && Value < LogRangeFloor)) {
    fRangeLow = Value;
  }
  Changed();
}

void TScaleProps::SetRangeHigh(double Value) {
  // The mirror of SetRangeLow: here it is the low end that is pushed to Value - MinRange.
  if (std::fabs(fRangeLow - Value) < fMinRange) {
    fRangeHigh = Value;
    fRangeLow = Value - fMinRange;
  } else if (!(fLogarithmic && Value < LogRangeFloor)) {
    fRangeHigh = Value;
  }
  Changed();
}

void TScaleProps::SetMinRange(double Value) {
  if (!(Value > MinRangeFloor)) return;  // also NaN
  fMinRange = Value;
  // The range is already wide enough, so only MinRange changed, and nothing is notified.
  if (std::fabs(fRangeHigh - fRangeLow) >= Value) return;
  // For example, the range 0..1e-11 with MinRange 1e-10 has its centre at 5e-12 and becomes
  // -4.5e-11..5.5e-11.
  const double Centre = (fRangeLow + fRangeHigh) / 2;
  fRangeLow = Centre - Value / 2;
  fRangeHigh = Centre + Value / 2;
  Changed();
}

// Because there are two slots, switching between horizontal and vertical types keeps each offset.
int TScaleProps::ScalePos() const { return IsVertical(fScaleType) ? fScalePosVert : fScalePosHoriz; }

void TScaleProps::SetScalePos(int Value) {
  (IsVertical(fScaleType) ? fScalePosVert : fScalePosHoriz) = Value;
  Changed();
}

void TScalePropsHoriz::SetScaleLocation(TScaleLocationHoriz Value) {
  fScaleLocation = Value;
  // A top scale stands above the data area with its ticks pointing up, a bottom one below it.
  SetScaleType(Value == slTop ? sctXB : sctXT);
}

void TScalePropsVert::SetScaleLocation(TScaleLocationVert Value) {
  fScaleLocation = Value;
  // Left maps to sctYR and right to sctYL; SetScaleType sends the single notification.
  SetScaleType(Value == slLeft ? sctYR : sctYL);
}

void CopyPropsToScale(TScale& Scale, const TScaleProps& Props, const TChartFrame& Chart) {
  Scale.SetScaleType(Props.ScaleType());
  const int Pos = Props.ScalePos();
  switch (Props.ScaleType()) {
    // For example, Pos 0 with Height 400 and MarginTop 30 gives a bottom margin of 369.
    case sctXB: Scale.SetMarginBottom(Pos + Chart.Height - Chart.MarginTop - 1); break;
    case sctXT: Scale.SetMarginTop(Pos + Chart.Height - Chart.MarginBottom - Chart.ShadowWidth); break;
    case sctYL: Scale.SetMarginLeft(Pos + Chart.Width - Chart.MarginRight - Chart.ShadowWidth); break;
    case sctYR: Scale.SetMarginRight(Pos + Chart.Width - Chart.MarginLeft - 1); break;
  }
  Scale.SetRangeLow(Props.RangeLow());
  Scale.SetRangeHigh(Props.RangeHigh());
  Scale.SetVisible(Props.Visible());
  Scale.SetCaption(Props.Caption());
  Scale.SetCaptionPosX(Props.CaptionPosX());
  Scale.SetCaptionPosY(Props.CaptionPosY());
  Scale.SetCaptionAlignment(Props.CaptionAlignment());
  Scale.SetCaptionAnchor(Props.CaptionAnchor());
  Scale.SetColorScale(Props.ColorScale());
  Scale.SetDecPlaces(Props.DecPlaces());
  Scale.SetLogarithmic(Props.Logarithmic());
  Scale.SetLabelType(Props.LabelType());
  Scale.SetShortTicks(Props.ShortTicks());
  Scale.SetMinTicks(Props.MinTicks());
  Scale.SetScaleInscript(Props.ScaleInscript());
  Scale.SetUserTickText(Props.UserTickText());
  Scale.SetFont(Props.Font());  // with the font's colour
  // The date format is copied one setting at a time through the scale's own setters.
  TDTLabel& Dates = Scale.DateFormat();
  const TDTLabel& From = Props.DateFormat();
  Dates.SetTimeFormat(From.TimeFormat());
  Dates.SetDateSeparator(From.DateSeparator());
  Dates.SetTimeSeparator(From.TimeSeparator());
  Dates.SetYearLength(From.YearLength());
  Dates.SetMonthName(From.MonthName());
  Dates.SetDateForTime(From.DateForTime());
  Dates.SetDateOrder(From.DateOrder());
}
