/*
 * Builds axis maps by the scale's and the chart's recipes, and inverts them.
 */
#include "scale/axismap.h"

#include <cmath>

TAxisMap TAxisMap::FromExtent(Extended Start, Extended End, int Margin, int Extent, bool Logarithmic) {
  if (Logarithmic) {
    Start = std::log(Start);
    End = std::log(End);
  }
  // Example: Start 0, End 10, Margin 5 and Extent 200 give Factor 20 and Offset 5, so 10 lands at
  // pixel 205.
  const double Factor = static_cast<double>(Extent / (End - Start));
  const double Offset = static_cast<double>(Margin - Start * Factor);
  return {Factor, Offset, Logarithmic};
}

TAxisMap TAxisMap::Spanning(Extended Low, Extended High, int AtLow, int AtHigh, bool Logarithmic, TFactorForm Form) {
  const Extended Span = High - Low;
  const int PixelSpan = AtHigh - AtLow;
  const Extended Factor = Form == TFactorForm::TimesReciprocal ? PixelSpan * (1 / Span) : PixelSpan / Span;
  // Example: Low 0, High 10, AtLow 100 and AtHigh 0 give factor -10 and offset 100, so 0 maps to
  // 100 and 10 to 0.
  return {Factor, (AtLow * High - Extended(AtHigh) * Low) / Span, Logarithmic};
}

double TAxisMap::ValueAt(int Pixel, double Fallback) const {
  if (fFactor == 0) return Fallback;
  // On a logarithmic axis the linear result is a logarithm, which exp turns back into a value.
  const Extended V = (Pixel - fOffset) / fFactor;
  return static_cast<double>(fLogarithmic ? std::exp(V) : V);
}
