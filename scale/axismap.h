#pragma once
// The map from values to pixels along one axis, linear or logarithmic: pixel = Factor * v + Offset,
// where v is the value or, on a logarithmic axis, its natural logarithm. The scale and every layer of
// the chart hold one; each builds it by its own recipe (the two differ in the last bit on purpose,
// and pictures depend on those bits) and reads pixels with the rounding it has always used.
// Plain C++: no canvas and no Qt. The pixel reads are inline: the chart makes them for every item.

#include <algorithm>
#include <cmath>

#include "numlib/constants.h"

class TAxisMap {
public:
  TAxisMap() = default;
  TAxisMap(Extended Factor, Extended Offset, bool Logarithmic)
      : fFactor(Factor), fOffset(Offset), fLogarithmic(Logarithmic) {}

  // Every value at one pixel: an axis without room, or a span that is empty or not a number.
  static TAxisMap Collapsed(Extended Pixel, bool Logarithmic) { return {0, Pixel, Logarithmic}; }

  // The scale's recipe: Start at pixel Margin and End Extent pixels further (Extent > 0, Start and End
  // positive on a logarithmic axis). Factor and offset are rounded to doubles, as the scale publishes
  // them.
  static TAxisMap FromExtent(Extended Start, Extended End, int Margin, int Extent, bool Logarithmic);

  // The chart's recipe: Low at pixel AtLow and High at pixel AtHigh (logarithms of both on a
  // logarithmic axis, which the caller takes). Across, the factor is the pixel span times the
  // reciprocal of the value span; down, the pixel span divided by it.
  enum class TFactorForm { TimesReciprocal, Quotient };
  static TAxisMap Spanning(Extended Low, Extended High, int AtLow, int AtHigh, bool Logarithmic, TFactorForm Form);

  // Replaces factor and offset and keeps the kind: an owner may change the kind before it has a range
  // to compute factors for.
  void SetFactors(Extended Factor, Extended Offset) {
    fFactor = Factor;
    fOffset = Offset;
  }
  void SetLogarithmic(bool Value) { fLogarithmic = Value; }

  Extended Factor() const { return fFactor; }
  Extended Offset() const { return fOffset; }
  bool Logarithmic() const { return fLogarithmic; }

  // The unrounded pixel of Value; false when a logarithmic axis has no place for it (at or below
  // LogRangeFloor, or not a number).
  bool Position(double Value, Extended& Pixel) const {
    if (!fLogarithmic) {
      Pixel = Extended(Value) * fFactor + fOffset;
      return true;
    }
    if (!(Value > LogRangeFloor)) return false;
    Pixel = std::log(Extended(Value)) * fFactor + fOffset;
    return true;
  }

  // The scale's rounding: not a number goes to 0; otherwise clamped to 32 bits and rounded in extended
  // precision, halves to even. Values without a place go to BelowFloor.
  int ScalePixel(double Value, int BelowFloor) const {
    Extended P;
    if (!Position(Value, P)) return BelowFloor;
    if (std::isnan(P)) return 0;
    // Halves to even. rint rounds as nearbyint does in the default rounding mode without saving and
    // restoring the floating-point environment, which would be the larger part of a dense axis's paint.
    return static_cast<int>(std::rint(std::clamp<Extended>(P, -PixelLimit, PixelLimit)));
  }
  // The chart's rounding: the position is first rounded to a double; not a number goes to 0;
  // otherwise clamped to 32 bits and rounded, halves to even. Values without a place go to BelowFloor.
  int ChartPixel(double Value, int BelowFloor) const {
    Extended P;
    if (!Position(Value, P)) return BelowFloor;
    const double Rounded = static_cast<double>(P);
    if (std::isnan(Rounded)) return 0;
    return static_cast<int>(std::rint(std::clamp<double>(Rounded, -PixelLimit, PixelLimit)));
  }

  // The value at Pixel; a collapsed map has no inverse and gives Fallback.
  double ValueAt(int Pixel, double Fallback) const;

  bool operator==(const TAxisMap&) const = default;

private:
  Extended fFactor = 0;
  Extended fOffset = 0;
  bool fLogarithmic = false;
};
