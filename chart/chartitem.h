#pragma once
// One element of a chart's display list: plain data in the data units of its layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "scale/scaletypes.h"

// Kind codes of display-list items. Rectangles are what the program draws; the renderer dispatches
// on the code so that further kinds can join.
inline constexpr uint8_t ItemKindRectangle = 4;

// A text of at most 17 characters kept inside the item, so items own nothing.
struct TItemText {
  static constexpr int MaxLength = 17;
  uint8_t Length = 0;
  char Chars[MaxLength] = {};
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
