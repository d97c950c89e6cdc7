#include "platform/color.h"

#include <QColor>
#include <array>

namespace {

// The classic desktop scheme, fixed here so that a picture does not depend on the machine's theme.
constexpr std::array<TColor, 25> SystemColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(0, 128, 128),    // desktop background
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(192, 192, 192),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // gray text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(0, 0, 0),        // 3-D dark shadow
    RGB(192, 192, 192),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
};

}  // namespace

TColor ColorToRGB(TColor Color) {
  if ((Color & SystemColorFlag) == SystemColorFlag) {
    const TColor Index = Color & ~SystemColorFlag;
    return Index < SystemColors.size() ? SystemColors[Index] : clBlack;
  }
  if (Color == clNone) return clNone;
  return Color & 0x00FFFFFF;
}

QColor ToQColor(TColor Color) {
  if (Color == clNone) return QColor(Qt::transparent);
  const TColor Value = ColorToRGB(Color);
  return QColor(int(Value & 0xFF), int((Value >> 8) & 0xFF), int((Value >> 16) & 0xFF));
}

TColor FromQColor(const QColor& Color) {
  const QColor Rgb = Color.toRgb();
  return RGB(uint8_t(Rgb.red()), uint8_t(Rgb.green()), uint8_t(Rgb.blue()));
}
