#pragma once
// What a form does with its stored appearance: its colour and font, which its controls take over,
// and its place in the middle of the screen.

#include "platform/canvas.h"
#include "platform/color.h"

class QWidget;

// Background and button faces in Face; texts in Font (face, size, style and colour).
void ApplyFormLook(QWidget& Form, TColor Face, const TFont& Font);
// Moves the window, frame included, to the middle of the screen it is on, made smaller where the
// screen's available area is (see screenfit.h).
void CentreOnScreen(QWidget& Form);
