// Ranges of the chart's layers: range setting with joints and isometric recentring, and the mapping
// between data values and pixels.
#include <algorithm>
#include <cmath>

#include "chart/rchart.h"

namespace {
using Extended = long double;
constexpr double LogRangeFloor = 1e-100;
constexpr double LogWidening = 1.1;
constexpr Extended PixelRange = 2147483647;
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
  const int A = DataAreaWidth(), B = DataAreaHeight();
  for (TLayer& L : fLayers) {
    auto Ends = [](const TScaleProps& P, Extended& Lo, Extended& Hi) {
      Lo = P.RangeLow();
      Hi = P.RangeHigh();
      if (P.Logarithmic()) {
        Lo = std::log(Lo);
        Hi = std::log(Hi);
      }
      // A span that is empty or not a number maps everything to the middle, as a missing area does.
      return std::isfinite(Hi - Lo) && Hi != Lo;
    };
    Extended Lo, Hi;
    if (A > 0 && Ends(*L.XProps, Lo, Hi)) {
      L.KX = A * (1 / (Hi - Lo));
      L.OX = (fMarginLeft * Hi - Extended(Width() - fMarginRight - fShadowWidth) * Lo) / (Hi - Lo);
    } else {
      L.KX = 0;
      L.OX = Width() / 2.0L;
    }
    if (B > 0 && Ends(*L.YProps, Lo, Hi)) {
      L.KY = -B / (Hi - Lo);
      L.OY = (Extended(Height() - fMarginBottom - fShadowWidth) * Hi - fMarginTop * Lo) / (Hi - Lo);
    } else {
      L.KY = 0;
      L.OY = Height() / 2.0L;
    }
  }
}

namespace {
int RoundPixel(Extended P) {
  const double Rounded = static_cast<double>(P);
  if (std::isnan(Rounded)) return 0;  // a value that is not a number has no place; it goes to the origin
  return static_cast<int>(std::nearbyint(std::clamp<double>(Rounded, -PixelRange, PixelRange)));
}
}  // namespace

void TCustomRChart::DataToPixel(int Layer, double X, double Y, int& PX, int& PY) const {
  const TLayer& L = fLayers[LayerIndex(Layer)];
  const TScaleProps &XP = *L.XProps, &YP = *L.YProps;
  if (!XP.Logarithmic())
    PX = RoundPixel(L.KX * X + L.OX);
  else if (X > LogRangeFloor)
    PX = RoundPixel(L.KX * std::log(Extended(X)) + L.OX);
  else
    PX = XP.RangeHigh() >= XP.RangeLow() ? 0 : Width();
  if (!YP.Logarithmic())
    PY = RoundPixel(L.KY * Y + L.OY);
  else if (Y > LogRangeFloor)
    PY = RoundPixel(L.KY * std::log(Extended(Y)) + L.OY);
  else
    PY = YP.RangeHigh() >= YP.RangeLow() ? Height() : 0;
}

void TCustomRChart::PixelToData(int Layer, int PX, int PY, double& X, double& Y) const {
  const TLayer& L = fLayers[LayerIndex(Layer)];
  // A degenerate axis (no data area) has no inverse: every pixel reads as the range's low end.
  auto Invert = [](const TScaleProps& P, Extended K, Extended O, int Pixel) {
    if (K == 0) return P.RangeLow();
    const Extended V = (Pixel - O) / K;
    return static_cast<double>(P.Logarithmic() ? std::exp(V) : V);
  };
  X = Invert(*L.XProps, L.KX, L.OX, PX);
  Y = Invert(*L.YProps, L.KY, L.OY, PY);
}
