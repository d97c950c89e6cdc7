#pragma once
// The program's pictures, drawn in code so that every build gets the same pixels: the glyphs of the
// bitmap buttons, the application icon and the About box's icon. Each picture has a transparent
// background where the button face or the desktop should show through; all are Format_ARGB32_Premultiplied.

#include <QImage>

// 21 x 21: an open door with a green arrow going out of it.
QImage GlyphExit();
// 12 x 18: a green play triangle pointing right.
QImage GlyphStart();
// 20 x 20: a red stop sign.
QImage GlyphStop();
// 21 x 21: a blue disc with a white "i".
QImage GlyphAbout();
// 21 x 21: a green check mark.
QImage GlyphOK();

inline constexpr int AppIconMinSize = 16, AppIconMaxSize = 256;
// The application icon, Size x Size: a right-skewed histogram of yellow bars on a light field, the
// shape the sample correlation coefficient takes when the coupling is positive. A Size outside
// AppIconMinSize..AppIconMaxSize is brought to the nearer end of that range.
QImage AppIconImage(int Size);

// 32 x 32, the same subject drawn without antialiasing in the 16 classic colours only (and full
// transparency), as a dialog's small icon must be.
QImage AboutIconImage();
