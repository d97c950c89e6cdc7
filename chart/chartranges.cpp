// Ranges of the chart's layers: range setting with joints and isometric recentring, and the mapping
// between data values and pixels.
#include <algorithm>
#include <cmath>

#include "chart/rchart.h"

namespace {
constexpr double LogWidening = 1.1;
}  // namespace

void TCustomRChart::SetLayerRange(int Layer, double LoX, double LoY, double HiX, double HiY) {
  if (Layer == 0) {
    for (int n = 1; n <= NumLayers; ++n) SetOneLayerRange(n, LoX, LoY, HiX, HiY);
  } else if (Layer >= 1 && Layer <= NumLayers) {
    SetOneLayerRange(Layer, LoX, LoY, HiX, HiY);
  } else {
    return;  // there is no such layer
  }
  if ((fAutoRedraw || Designing()) && !Loading()) Paint();
}

void TCustomRChart::SetOneLayerRange(int Layer, double LoX, double LoY, double HiX, double HiY) {
  const TLayer& L = fLayers[Layer - 1];
  // A range of no width gets one: a tenth around it on a logarithmic axis, MinRange on a linear one.
  auto Widen = [](const TScaleProps& Props, double& Lo, double& Hi) {
    if (Hi != Lo) return;
    if (Props.Logarithmic()) {
      Hi *= LogWidening;
      Lo /= LogWidening;
    } else {
      Hi += Props.MinRange() / 2;
      Lo -= Props.MinRange() / 2;
    }
  };
  Widen(*L.XProps, LoX, HiX);
  Widen(*L.YProps, LoY, HiY);
  if (fIsometric) RecentreIsometric(LoX, HiX, LoY, HiY);
  const bool Deferred = fDeferPainting;
  fDeferPainting = true;
  ReapplyRange(Layer, LoX, LoY, HiX, HiY);
  SetDeferPainting(Deferred);
}

void TCustomRChart::ReapplyRange(int Layer, double LoX, double LoY, double HiX, double HiY) {
  // A following axis cannot be set: it keeps its controller's range.
  const int XController = fJointLayers.XControlledBy(Layer), YController = fJointLayers.YControlledBy(Layer);
  if (XController != Layer) {
    LoX = fLayers[XController - 1].XProps->RangeLow();
    HiX = fLayers[XController - 1].XProps->RangeHigh();
  }
  if (YController != Layer) {
    LoY = fLayers[YController - 1].YProps->RangeLow();
    HiY = fLayers[YController - 1].YProps->RangeHigh();
  }
  ApplyRange(Layer, LoX, LoY, HiX, HiY);
  ApplyJoinedRanges(Layer);
}

void TCustomRChart::ApplyRange(int Layer, double LoX, double LoY, double HiX, double HiY) {
  TLayer& L = fLayers[Layer - 1];
  auto Apply = [](TScaleProps& Props, double Lo, double Hi) {
    // Ends that are not numbers would leave the axis without a mapping; the axis keeps its range.
    if (!std::isfinite(Lo) || !std::isfinite(Hi) || !(std::fabs(Lo - Hi) >= Props.MinRange())) return;
    if (!Props.Logarithmic() || Lo >= LogRangeFloor) Props.StoreRangeLow(Lo);
    if (!Props.Logarithmic() || Hi >= LogRangeFloor) Props.StoreRangeHigh(Hi);
  };
  Apply(*L.XProps, LoX, HiX);
  Apply(*L.YProps, LoY, HiY);
  CopyPropsToScales(Layer);
  UpdateScaling();
}

void TCustomRChart::ApplyJoinedRanges(int Controller) {
  for (int k = 1; k <= NumLayers; ++k)
    if (k != Controller &&
        (fJointLayers.XControlledBy(k) == Controller || fJointLayers.YControlledBy(k) == Controller))
      ApplyControllerRanges(k);
}

void TCustomRChart::ApplyControllerRanges(int Layer) {
  const TScaleProps& X = *fLayers[fJointLayers.XControlledBy(Layer) - 1].XProps;
  const TScaleProps& Y = *fLayers[fJointLayers.YControlledBy(Layer) - 1].YProps;
  ApplyRange(Layer, X.RangeLow(), Y.RangeLow(), X.RangeHigh(), Y.RangeHigh());
}

void TCustomRChart::RecentreIsometric(double LoX, double HiX, double& LoY, double& HiY) const {
  // One data unit gets as many pixels up as across, on the device's pixel aspect.
  const double Centre = (LoY + HiY) / 2;
  const Extended Half = Extended(HiX - LoX) * (Height() - fMarginTop - fMarginBottom - fShadowWidth + 1) /
                        (Width() - fMarginLeft - fMarginRight - fShadowWidth + 1) * fAspectY / fAspectX / 2;
  HiY = static_cast<double>(Centre + Half);
  LoY = static_cast<double>(Centre - Half);
}

void TCustomRChart::RecentreAllIsometric() {
  if (!fIsometric) return;
  for (int n = 1; n <= NumLayers; ++n) {
    const TLayer& L = fLayers[n - 1];
    const double LoX = L.XProps->RangeLow(), HiX = L.XProps->RangeHigh();
    double LoY = L.YProps->RangeLow(), HiY = L.YProps->RangeHigh();
    RecentreIsometric(LoX, HiX, LoY, HiY);
    ApplyRange(n, LoX, LoY, HiX, HiY);
  }
}

void TCustomRChart::UpdateScaling() {
  if (Loading()) return;
  // The data area runs from the left margin to the shadow across, and from the bottom (above the
  // shadow) up to the top margin; ranges run from their low end at the one to their high end at the
  // other.
  const int Left = fMarginLeft, Right = Width() - fMarginRight - fShadowWidth;
  const int Bottom = Height() - fMarginBottom - fShadowWidth, Top = fMarginTop;
  using TForm = TAxisMap::TFactorForm;
  // An axis without room, or with a span that is empty or not a number, maps everything to the middle.
  auto MapOf = [](const TScaleProps& P, int AtLow, int AtHigh, int Room, TForm Form, Extended Middle) {
    Extended Low = P.RangeLow(), High = P.RangeHigh();
    if (P.Logarithmic()) {
      Low = std::log(Low);
      High = std::log(High);
    }
    if (Room <= 0 || !std::isfinite(High - Low) || High == Low) return TAxisMap::Collapsed(Middle, P.Logarithmic());
    return TAxisMap::Spanning(Low, High, AtLow, AtHigh, P.Logarithmic(), Form);
  };
  for (TLayer& L : fLayers) {
    L.XMap = MapOf(*L.XProps, Left, Right, DataAreaWidth(), TForm::TimesReciprocal, Width() / 2.0L);
    L.YMap = MapOf(*L.YProps, Bottom, Top, DataAreaHeight(), TForm::Quotient, Height() / 2.0L);
  }
}

void TCustomRChart::DataToPixel(int Layer, double X, double Y, int& PX, int& PY) const {
  const TLayer& L = fLayers[LayerIndex(Layer)];
  // Values a logarithmic axis has no place for go to the start of the range's low end.
  PX = L.XMap.ChartPixel(X, L.XProps->RangeHigh() >= L.XProps->RangeLow() ? 0 : Width());
  PY = L.YMap.ChartPixel(Y, L.YProps->RangeHigh() >= L.YProps->RangeLow() ? Height() : 0);
}

void TCustomRChart::PixelToData(int Layer, int PX, int PY, double& X, double& Y) const {
  const TLayer& L = fLayers[LayerIndex(Layer)];
  // A degenerate axis (no data area) has no inverse: every pixel reads as the range's low end.
  X = L.XMap.ValueAt(PX, L.XProps->RangeLow());
  Y = L.YMap.ValueAt(PY, L.YProps->RangeLow());
}
