// The devices a canvas can draw for, with the ranges their values are kept in.

#include "platform/canvasdevice.h"

#include <algorithm>
#include <cmath>

TCanvasDevice TCanvasDevice::Screen(double PixelRatio) {
  // Written so that NaN fails the test and falls to 1.
  const double Ratio = PixelRatio >= 1 ? std::min(PixelRatio, MaxPixelRatio) : 1.0;
  return TCanvasDevice(dkScreen, ScreenPixelsPerInch, Ratio);
}

TCanvasDevice TCanvasDevice::Printer(int PixelsPerInch) {
  return TCanvasDevice(dkPrinter, std::clamp(PixelsPerInch, MinPixelsPerInch, MaxPixelsPerInch), 1.0);
}

int TCanvasDevice::Length(int LayoutPixels) const {
  if (Scale() == 1 || LayoutPixels == 0) return LayoutPixels;
  // Beyond a bitmap's largest side a length means nothing; the bound keeps the product an int.
  const double Device = std::clamp(std::round(LayoutPixels * Scale()), -1e8, 1e8);
  const int Rounded = int(Device);
  return Rounded != 0 ? Rounded : (LayoutPixels > 0 ? 1 : -1);
}

int TCanvasDevice::FontHeight(int LayoutHeight) const { return Length(LayoutHeight); }
