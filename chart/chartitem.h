#pragma once
// One element of a chart's display list: plain data in the data units of its layer.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "scale/scaletypes.h"

// Pixel coordinates are limited to this before any drawing call, so that a far item cannot overflow
// the arithmetic of the platform's drawing.
inline constexpr int ChartPixelLimit = 30000;

// A computed pixel coordinate rounded half to even and kept within the range a chart draws at; not a
// number gives 0.
inline int LimitedPixel(double V) {
  if (std::isnan(V)) return 0;
  return static_cast<int>(std::rint(std::clamp(V, -double(ChartPixelLimit), double(ChartPixelLimit))));
}

// Kind codes of display-list items. Every other code (0, 10, 11, 17..255) draws nothing.
inline constexpr uint8_t ItemKindMarker = 1;
inline constexpr uint8_t ItemKindLine = 2;
inline constexpr uint8_t ItemKindLineTo = 3;
inline constexpr uint8_t ItemKindRectangle = 4;
inline constexpr uint8_t ItemKindFramedRect = 5;
inline constexpr uint8_t ItemKind3DBar = 6;
inline constexpr uint8_t ItemKindText = 7;
inline constexpr uint8_t ItemKindMoveTo = 8;
inline constexpr uint8_t ItemKindEllipse = 9;
inline constexpr uint8_t ItemKindMoveRelative = 12;
inline constexpr uint8_t ItemKindLineRelative = 13;
inline constexpr uint8_t ItemKindArrow = 14;
inline constexpr uint8_t ItemKindOffsetText = 15;
inline constexpr uint8_t ItemKindPixelRect = 16;

// A text of at most 17 UTF-16 units kept inside the item, so items own nothing.
struct TItemText {
  static constexpr int MaxLength = 17;
  uint8_t Length = 0;
  char16_t Chars[MaxLength] = {};
};

struct TChartItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  TColor Color = clBlack;
  TColor FillColor = clSilver;
  TColor FrameColorA = clBlack, FrameColorB = clBlack;
  TPenStyle PenStyle = psSolid;
  int32_t LineWidth = 1;
  uint8_t ItemClass = 0;
  uint8_t Kind = 0;
  int32_t Layer = 1;
  bool Transparent = false;
  TFrameStyle FrameStyle = fsNone;
  TItemText Text;
  int32_t Size = 0;
  int32_t Depth = 0;
  uint8_t Mark = 0;
};

// The storage behind a display list. Charts that share data hold the same store; each keeps its own
// count of valid items. The store's size is its capacity: it grows by whole steps, never item by item.
struct TItemStore {
  std::vector<TChartItem> Items;
};
using TItemStorePtr = std::shared_ptr<TItemStore>;
