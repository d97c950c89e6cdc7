/*
 * Draws a control's picture at a whole pixel ratio and, when the screen's ratio differs, scales it
 * smoothly to the screen's pixel size. WholePixelRatio picks the device Render draws on.
 */
#include "platform/screenpicture.h"

#include <algorithm>
#include <cmath>

double WholePixelRatio(double PixelRatio) {
  // A ratio a rounding step above a whole one (1.0000000001 from a division) is that whole one.
  return std::ceil(TCanvasDevice::Screen(PixelRatio).PixelRatio() - 1e-9);
}

QImage ScreenPicture(QSize LayoutSize, double PixelRatio, const std::function<QImage(const TCanvasDevice&)>& Render) {
  const double Whole = WholePixelRatio(PixelRatio);
  QImage Picture = Render(TCanvasDevice::Screen(Whole));
  if (Picture.isNull()) return Picture;
  const double Shown = TCanvasDevice::Screen(PixelRatio).PixelRatio();
  // Example: a device ratio of 1.5 and layout 100x20 give Whole 2, a 200x40 picture from Render,
  // and a smooth scale to 150x30.
  if (Whole != Shown) {
    const QSize Size(std::max(int(std::lround(LayoutSize.width() * Shown)), 1),
                     std::max(int(std::lround(LayoutSize.height() * Shown)), 1));
    Picture = Picture.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // Tagged with the shown ratio, the picture's logical size is LayoutSize.
  Picture.setDevicePixelRatio(Shown);
  return Picture;
}
