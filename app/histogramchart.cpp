#include "app/histogramchart.h"

#include "chart/rchart.h"
#include "platform/formloading.h"

namespace {

constexpr int DesignLeft = 0, DesignTop = 153;
constexpr int HistogramLayer = 1;
constexpr int ClassesPerUnit = 25;  // classes of width 1/25 over [-1, 1]
// The y range reaches 1.1 times the highest bar: 27.5 = 1.1 x 25, written as one constant because
// 1.1 * 25 in doubles is not 27.5.
constexpr double RangeHeightPerUnit = 27.5;

// What the form stores for one layer's axis settings, in the order the settings objects publish
// their properties.
struct TStoredScale {
  int CaptionPosX, CaptionPosY;
  TAlignment CaptionAlignment;
  TScaleUnitAnchor CaptionAnchor;
  TColor ColorScale;
  double RangeLow, RangeHigh;
  bool Visible;
};

void ApplyStoredScale(TScaleProps& Props, const TStoredScale& Stored) {
  Props.SetCaption(QString());
  Props.SetCaptionPosX(Stored.CaptionPosX);
  Props.SetCaptionPosY(Stored.CaptionPosY);
  Props.SetCaptionAlignment(Stored.CaptionAlignment);
  Props.SetCaptionAnchor(Stored.CaptionAnchor);
  Props.SetColorScale(Stored.ColorScale);
  const TDTLabel DefaultDates;
  Props.SetDateFormat(DefaultDates);
  Props.SetDecPlaces(-2);
  Props.SetFont(TFont{QStringLiteral("MS Sans Serif"), -13, clBlack, 0});
  Props.SetLogarithmic(false);
  Props.SetLabelType(ftNum);
  Props.SetMinTicks(3);
  Props.SetMinRange(1e-10);
  Props.SetRangeLow(Stored.RangeLow);
  Props.SetRangeHigh(Stored.RangeHigh);
  Props.SetShortTicks(true);
  Props.SetScaleInscript(QString());
  Props.SetScalePos(0);
  Props.SetUserTickText(QString());
  Props.SetVisible(Stored.Visible);
}

// Layer 1 carries the histogram: x below the data area, y at its left. Layers 2..4 are unused and
// hidden, with the caption position the designer leaves on hidden scales.
constexpr TStoredScale Scale1X{0, 22, taCenter, uaSclCenter, clBlack, -1, 1, true};
constexpr TStoredScale Scale1Y{0, -16, taLeftJustify, uaSclTopLft, clBlack, 0, 1, true};
constexpr TColor UnusedLayerColors[] = {clMaroon, clGreen, clOlive};

}  // namespace

void ConfigureHistogramChart(TRChart& Chart) {
  BeginFormLoading(&Chart);
  ApplyHistogramChartDesign(Chart);
  EndFormLoading(&Chart);
}

void ApplyHistogramChartDesign(TRChart& Chart) {
  Chart.SetBounds(DesignLeft, DesignTop, HistogramChartWidth, HistogramChartHeight);
  Chart.SetAllocSize(1000);
  Chart.SetAutoRedraw(false);
  Chart.SetClassDefault(0);
  // The chart takes the form's font; it would only show in a caption, and there is none.
  Chart.SetFont(TFont{QStringLiteral("MS Sans Serif"), -13, clWindowText, 0});
  Chart.SetMarginLeft(50);
  Chart.SetMarginRight(16);
  Chart.SetMarginTop(20);
  Chart.SetMarginBottom(42);
  Chart.SetShadowWidth(10);
  Chart.SetShadowStyle(ssFlying);
  Chart.SetShadowColor(clGray);
  Chart.SetShadowBakColor(clBtnFace);
  Chart.SetCaption(QString());
  Chart.SetCaptionPosX(0);
  Chart.SetCaptionPosY(-16);
  Chart.SetCaptionAlignment(taRightJustify);
  Chart.SetCaptionAnchorHoriz(cahChartRight);
  Chart.SetCaptionAnchorVert(cavChartTop);
  Chart.SetMouseAction(maNone);
  Chart.SetMouseCursorFixed(true);
  // Nothing in the window reacts to keys on the chart: a click on it leaves the focus where it was.
  Chart.setFocusPolicy(Qt::NoFocus);
  Chart.SetIsometric(false);
  Chart.SetGridStyle(gsNone);
  Chart.SetGridDx(1);
  Chart.SetGridDy(1);
  Chart.BackGroundImg().SetAreaMode(bamNone);

  ApplyStoredScale(*Chart.Scale1X(), Scale1X);
  Chart.Scale1X()->SetScaleLocation(slBottom);
  ApplyStoredScale(*Chart.Scale1Y(), Scale1Y);
  Chart.Scale1Y()->SetScaleLocation(slLeft);
  for (int Layer = 2; Layer <= 4; ++Layer) {
    const TStoredScale Unused{10, 100, taCenter, uaSclTopLft, UnusedLayerColors[Layer - 2], 0, 1, false};
    ApplyStoredScale(Chart.ScaleX(Layer), Unused);
    Chart.ScaleX(Layer).SetScaleLocation(slBottom);
    ApplyStoredScale(Chart.ScaleY(Layer), Unused);
    Chart.ScaleY(Layer).SetScaleLocation(slLeft);
  }
}

int64_t BarCount(const std::array<int32_t, NumClasses>& Counts, int Bar) {
  const int64_t Own = Counts[size_t(Bar)];
  return Bar == HistogramBars - 1 ? Own + Counts[NumClasses - 1] : Own;
}

namespace {

void AddBar(TRChart& Chart, const std::array<int32_t, NumClasses>& Counts, int32_t Samples, int Bar) {
  // Every division here is a real one. The count is scaled in floating point: 25 * count in 32 bits
  // would wrap for counts above 85,899,345, which a long run reaches.
  const double Lower = double(Bar - ClassesPerUnit) / ClassesPerUnit;
  const double Upper = double(Bar + 1 - ClassesPerUnit) / ClassesPerUnit;
  Chart.AddRectangle(Lower, 0, Upper, double(ClassesPerUnit) * double(BarCount(Counts, Bar)) / Samples);
}

}  // namespace

void MarkBar(TRChart& Chart, const std::array<int32_t, NumClasses>& Counts, int32_t Samples, int Bar) {
  if (Samples <= 0 || Bar < 0 || Bar >= HistogramBars) return;
  const TColor Kept = Chart.FillColor();
  Chart.SetFillColor(MarkedBarColor);
  AddBar(Chart, Counts, Samples, Bar);
  Chart.SetFillColor(Kept);
}

void ShowHistogram(TRChart& Chart, const std::array<int32_t, NumClasses>& Counts, int32_t Samples,
                   const std::function<void(TRChart& Chart, double Top)>& Extras) {
  if (Samples <= 0) return;
  Chart.SetDeferPainting(true);
  Chart.ClearItems();
  Chart.SetFillColor(clYellow);
  int64_t Max = 0;
  for (int i = 0; i < HistogramBars; ++i) {
    AddBar(Chart, Counts, Samples, i);
    const int64_t Count = BarCount(Counts, i);
    if (Count > Max) {
      Max = Count;
      Chart.SetLayerRange(HistogramLayer, -1, 0, 1, RangeHeightPerUnit * double(Max) / Samples);
    }
  }
  if (Extras) Extras(Chart, Chart.ScaleY(HistogramLayer).RangeHigh());
  Chart.SetDeferPainting(false);
}
