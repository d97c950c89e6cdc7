#pragma once
// Colours as the components store them: 32 bits, red in the low byte, green in the second, blue in
// the third (yellow is 0x00FFFF); or a system colour, 0xFF000000 | index, resolved through one fixed
// table of classic desktop values so that pictures are the same on every machine.

#include <cstdint>

class QColor;

using TColor = uint32_t;

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                        clLtGray = clSilver, clDkGray = clGray;
// "No colour": draws nothing where a colour may be omitted.
inline constexpr TColor clNone = 0x1FFFFFFF;

inline constexpr TColor SystemColorFlag = 0xFF000000;
inline constexpr TColor clScrollBar = SystemColorFlag | 0, clBackground = SystemColorFlag | 1,
                        clActiveCaption = SystemColorFlag | 2, clInactiveCaption = SystemColorFlag | 3,
                        clMenu = SystemColorFlag | 4, clWindow = SystemColorFlag | 5,
                        clWindowFrame = SystemColorFlag | 6, clMenuText = SystemColorFlag | 7,
                        clWindowText = SystemColorFlag | 8, clCaptionText = SystemColorFlag | 9,
                        clActiveBorder = SystemColorFlag | 10, clInactiveBorder = SystemColorFlag | 11,
                        clAppWorkSpace = SystemColorFlag | 12, clHighlight = SystemColorFlag | 13,
                        clHighlightText = SystemColorFlag | 14, clBtnFace = SystemColorFlag | 15,
                        clBtnShadow = SystemColorFlag | 16, clGrayText = SystemColorFlag | 17,
                        clBtnText = SystemColorFlag | 18, clInactiveCaptionText = SystemColorFlag | 19,
                        clBtnHighlight = SystemColorFlag | 20, cl3DDkShadow = SystemColorFlag | 21,
                        cl3DLight = SystemColorFlag | 22, clInfoText = SystemColorFlag | 23,
                        clInfoBk = SystemColorFlag | 24;

// The RGB value of a colour: system colours through the fixed table (an unknown index gives black),
// RGB values unchanged (the top byte cleared).
TColor ColorToRGB(TColor Color);
inline constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) { return R | (G << 8) | (TColor(B) << 16); }
QColor ToQColor(TColor Color);
// The opaque RGB value of a Qt colour.
TColor FromQColor(const QColor& Color);
