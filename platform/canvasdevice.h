#pragma once
// What a canvas draws for: the screen or a printer, at how many pixels per inch, and on a
// high-resolution screen how many of the device's pixels make one pixel of the layout.
//
// A canvas always draws in its image's pixels and never scales the coordinates it is given; the device
// only says what those pixels are. Pictures are laid out in pixels of a plain screen at 96 per inch
// (the resolution text is measured at), so code that sizes what it draws (pen widths, marks, margins,
// fonts) multiplies those sizes by Scale() for another device:
// - a screen is 96 pixels per inch; on a high-resolution screen its image is PixelRatio times the
//   control's size each way, and each layout pixel is PixelRatio device pixels wide;
// - a printer canvas is a canvas on an image of the page at the printer's resolution, ratio 1.
// Every canvas is a plain screen's (Scale() == 1) unless it is told otherwise.

#include <cstdint>

enum TDeviceKind : uint8_t { dkScreen, dkPrinter };

// The layout's resolution: the platform's plain screen.
inline constexpr int ScreenPixelsPerInch = 96;
// A point is 1/72 inch; below 72 pixels per inch a point would be less than a pixel, and no printer
// is that coarse. The upper bound is beyond any printer, so a wrong value cannot make Scale() absurd.
inline constexpr int MinPixelsPerInch = 72;
inline constexpr int MaxPixelsPerInch = 9600;
// Screens go up to about 4; at 8 a window of 1000 by 1000 pixels already needs the largest bitmap.
inline constexpr double MaxPixelRatio = 8;

class TCanvasDevice {
public:
  // A plain screen: 96 pixels per inch, ratio 1.
  TCanvasDevice() = default;
  // A screen with PixelRatio device pixels per layout pixel. A ratio below 1 or not a number counts
  // as 1 (a canvas never has fewer pixels than its control), one above MaxPixelRatio as MaxPixelRatio.
  static TCanvasDevice Screen(double PixelRatio);
  // A printer at PixelsPerInch, clamped to MinPixelsPerInch .. MaxPixelsPerInch: a printer that
  // reports 0 or a negative resolution is taken as the coarsest one.
  static TCanvasDevice Printer(int PixelsPerInch);

  TDeviceKind Kind() const { return fKind; }
  int PixelsPerInch() const { return fPixelsPerInch; }
  double PixelRatio() const { return fPixelRatio; }
  // Device pixels per layout pixel: PixelsPerInch / 96 * PixelRatio.
  double Scale() const { return double(fPixelsPerInch) / ScreenPixelsPerInch * fPixelRatio; }
  // A length of the layout (a margin, a pen width, a tick) in the device's pixels, rounded; on a plain
  // screen the length itself. A length that is not 0 stays at least one pixel long.
  int Length(int LayoutPixels) const;
  // A font height of the layout (TFont::Height, negative for the character height) in the device's
  // pixels, so that the text keeps its point size.
  int FontHeight(int LayoutHeight) const;

  bool operator==(const TCanvasDevice&) const = default;

private:
  TCanvasDevice(TDeviceKind Kind, int PixelsPerInch, double PixelRatio)
      : fKind(Kind), fPixelsPerInch(PixelsPerInch), fPixelRatio(PixelRatio) {}

  TDeviceKind fKind = dkScreen;
  int fPixelsPerInch = ScreenPixelsPerInch;
  double fPixelRatio = 1;
};
