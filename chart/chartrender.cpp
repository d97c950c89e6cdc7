// The chart's picture for another device (a high-resolution screen, a printer's page): the layout is
// grown by the device's scale for the length of one drawing, with the paint pipeline unchanged, and
// then given back, so that the on-screen picture and everything measured from it stay as they were.
#include <cmath>

#include "chart/rchart.h"
#include "platform/screenpicture.h"

namespace {

int Grown(int Length, double Scale) {
  return int(std::clamp(std::round(Length * Scale), -double(MaxBitmapSide), double(MaxBitmapSide)));
}

}  // namespace

QImage TCustomRChart::RenderPicture(const TCanvasDevice& Device) {
  if (Loading() || fPainting) return {};
  const double Scale = Device.Scale();
  const long long PictureWidth = std::llround(width() * Scale), PictureHeight = std::llround(height() * Scale);
  if (PictureWidth > MaxBitmapSide || PictureHeight > MaxBitmapSide || PictureWidth * PictureHeight > MaxBitmapPixels)
    return {};
  if (Device == TCanvasDevice()) {
    DrawPicture();
    return fControlBitmap.Image().copy();
  }

  struct TKept {
    int MarginLeft, MarginRight, MarginTop, MarginBottom, ShadowWidth;
    TCanvasDevice Device;
  };
  const TKept Kept{fMarginLeft, fMarginRight, fMarginTop, fMarginBottom, fShadowWidth,
                   fControlBitmap.Canvas().Device()};
  fPictureWidth = std::max(int(PictureWidth), 1);
  fPictureHeight = std::max(int(PictureHeight), 1);
  // Each margin is grown on its own, so the data area is the rest, as on the screen: at a whole
  // factor exactly the factor times the screen's.
  fMarginLeft = Grown(Kept.MarginLeft, Scale);
  fMarginRight = Grown(Kept.MarginRight, Scale);
  fMarginTop = Grown(Kept.MarginTop, Scale);
  fMarginBottom = Grown(Kept.MarginBottom, Scale);
  fShadowWidth = Grown(Kept.ShadowWidth, Scale);
  fControlBitmap.Canvas().SetDevice(Device);
  fDataBitmap.Canvas().SetDevice(Device);
  const bool Deferred = fDeferPainting;
  fDeferPainting = true;  // the scales' setters below must not paint on their own
  ConfigureScaleGeometry();
  UpdateScaling();
  DrawPicture();
  QImage Picture = fControlBitmap.Image().copy();

  fPictureWidth = fPictureHeight = 0;
  fMarginLeft = Kept.MarginLeft;
  fMarginRight = Kept.MarginRight;
  fMarginTop = Kept.MarginTop;
  fMarginBottom = Kept.MarginBottom;
  fShadowWidth = Kept.ShadowWidth;
  fControlBitmap.Canvas().SetDevice(Kept.Device);
  fDataBitmap.Canvas().SetDevice(Kept.Device);
  ConfigureScaleGeometry();
  UpdateScaling();
  // The control's picture is its own again, for the next copy to the screen and for the mouse.
  DrawPicture();
  fDeferPainting = Deferred;
  return Picture;
}

QImage ScreenPicture(TCustomRChart& Chart, double PixelRatio) {
  return ScreenPicture(Chart.size(), PixelRatio, [&Chart](const TCanvasDevice& Device) { return Chart.RenderPicture(Device); });
}
