#pragma once
// Marker symbols around one pixel, drawn with the canvas's pen: codes 1..51 are small symbols (lines,
// outlines, filled shapes and 7 x 7 pixel patterns), code 0 the pixel itself, and 52..255 a character
// of the canvas font. Filled symbols are filled in the pen colour; the brush is as before afterwards.

#include <QChar>
#include <cstdint>

#include "platform/canvas.h"

void DrawMarker(TCanvas& Canvas, int X, int Y, uint8_t Mark);

// The character a marker code of 52..255 shows; codes 128..255 are those of the Windows-1252 code page,
// which charts were written for.
QChar MarkerCharacter(uint8_t Mark);
