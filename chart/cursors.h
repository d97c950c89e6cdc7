#pragma once
// The chart's four mouse cursors, 32 x 32 and monochrome, and the cursor table that holds them under
// the numbers 1..4. The shapes are pictures of our own, row by row: 'X' black, '.' white, ' ' clear.

#include <QCursor>
#include <array>

inline constexpr int crChartHand = 1;        // panning
inline constexpr int crChartZoomWind = 2;    // zoom window
inline constexpr int crChartZoomDrag = 3;    // zoom drag
inline constexpr int crChartZoomWindPos = 4;  // zoom window that keeps the axes' direction
inline constexpr int ChartCursorSize = 32;

struct TCursorShape {
  const char* Name;
  int HotX, HotY;
  std::array<const char*, ChartCursorSize> Rows;
};

// Shapes 1..4; other numbers give shape 1.
const TCursorShape& ChartCursorShape(int Number);

// Puts the four cursors into the table under their numbers (once; later calls do nothing). Needs the
// GUI application.
void LoadChartCursors();
// The cursor the table holds under Number; the arrow for a number without one.
QCursor ScreenCursor(int Number);
