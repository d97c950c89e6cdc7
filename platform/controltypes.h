#pragma once
// Enumerations that controls of every kind share: text alignment, 3-D frame styles and the choice of
// frame colours.

#include <cstdint>

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };
enum TColorScheme : uint8_t { csBWG, csSystem };
