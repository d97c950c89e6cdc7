#pragma once
// The state of the modifier keys and mouse buttons that mouse and key events report, as one set, and
// the button an event is about. Controls read "is the left button down" from the set.

#include <QMouseEvent>
#include <Qt>
#include <cstdint>

enum TShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = uint8_t;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

inline TShiftState ShiftStateOf(Qt::KeyboardModifiers Keys, Qt::MouseButtons Buttons = Qt::NoButton) {
  TShiftState S = 0;
  if (Keys & Qt::ShiftModifier) S |= ssShift;
  if (Keys & Qt::AltModifier) S |= ssAlt;
  if (Keys & Qt::ControlModifier) S |= ssCtrl;
  if (Buttons & Qt::LeftButton) S |= ssLeft;
  if (Buttons & Qt::RightButton) S |= ssRight;
  if (Buttons & Qt::MiddleButton) S |= ssMiddle;
  return S;
}

// Buttons beyond the three (back, forward) count as the middle one: they neither start nor confirm
// anything.
inline TMouseButton MouseButtonOf(Qt::MouseButton Button) {
  if (Button == Qt::LeftButton) return mbLeft;
  if (Button == Qt::RightButton) return mbRight;
  return mbMiddle;
}
