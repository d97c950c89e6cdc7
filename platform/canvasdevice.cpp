// The devices a canvas can draw for, with the ranges their values are kept in.

#include "platform/canvasdevice.h"

#include <algorithm>

TCanvasDevice TCanvasDevice::Screen(double PixelRatio) {
  // Written so that NaN fails the test and falls to 1.
  const double Ratio = PixelRatio >= 1 ? std::min(PixelRatio, MaxPixelRatio) : 1.0;
  return TCanvasDevice(dkScreen, ScreenPixelsPerInch, Ratio);
}

TCanvasDevice TCanvasDevice::Printer(int PixelsPerInch) {
  return TCanvasDevice(dkPrinter, std::clamp(PixelsPerInch, MinPixelsPerInch, MaxPixelsPerInch), 1.0);
}
