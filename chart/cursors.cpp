/*
 * Turns four text pictures into mouse cursors and hands them out by number 1 to 4.
 * LoadChartCursors builds each missing cursor once, through MakeCursor, into a process-wide table.
 * ScreenCursor reads that table and falls back to the arrow for any number it lacks.
 * ChartCursorShape gives the raw picture, and CreateOverlays calls LoadChartCursors, so a cursor
 * can be looked up once any chart has been created.
 */
#include "chart/cursors.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QPainter>
#include <map>

namespace {

// Indexed by cursor number minus one. In each row, 'X' is inked and masked, '.' is masked only and
// a space is neither; MakeCursor reads ChartCursorSize rows of ChartCursorSize characters.
const std::array<TCursorShape, 4> Shapes = {{
    // an open hand; the hot spot is the tip of the index finger
    {"CURHAND", 12, 3, {
        "                                ",
        "              .....             ",
        "          .....XXX.....         ",
        "         ..XXXX...XXXX..        ",
        "         .X...X...X...X....     ",
        "         .X...X...X...XXXX..    ",
        "         .X...X...X...X...X.    ",
        "         .X...X...X...X...X.    ",
        "         .X...X...X...X...X.    ",
        "         .X...X...X...X...X.    ",
        "         .X...X...X...X...X.    ",
        "    .... .X...X...X...X...X.    ",
        "   ..XX...X...X...X...X...X.    ",
        "   .X..X..X...............X.    ",
        "   .X...X.X...............X.    ",
        "   .X....XX...............X.    ",
        "   ..X....X...............X.    ",
        "    .X....................X.    ",
        "    ..X...................X.    ",
        "     ..X..................X.    ",
        "      ..X.................X.    ",
        "       .X.................X.    ",
        "       ..X...............X..    ",
        "        ..X..............X.     ",
        "         ..X............X..     ",
        "          ..X...........X.      ",
        "           ..XXXXXXXXXXX..      ",
        "            .............       ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    }},
    // a rectangle with a small cross on its top-left corner and an arrow across; the hot spot is the cross
    {"CURZOOMW", 7, 9, {
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "      ...                       ",
        "      .X.                       ",
        "      .X.                       ",
        "      .X.                       ",
        "  .....X.....................   ",
        "  .XXXXXXXXX.X.X.X.X.X.X.X.X.   ",
        "  .....X.....................   ",
        "      .X.                 .X.   ",
        "      .X. ...             ...   ",
        "      .X. .X...           .X.   ",
        "      ... ..XX..          ...   ",
        "      .X.  ...X...        .X.   ",
        "      ...    ..XX..       ...   ",
        "      .X.     ...X..   ....X.   ",
        "      ...       ..X... .X....   ",
        "      .X.        ..XX...X..X.   ",
        "      ...         ...X..X....   ",
        "      .X.          ...XXX..X.   ",
        "      ...          .XXXXX....   ",
        "      .X.          ........X.   ",
        "      .......................   ",
        "      .X.X.X.X.X.X.X.X.X.X.X.   ",
        "      .......................   ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    }},
    // four arrows pointing outward from the centre, the hot spot
    {"CURZOOMD", 15, 15, {
        "                                ",
        "                                ",
        "              ...               ",
        "             ..X..              ",
        "            ..XXX..             ",
        "           ..X.X.X..            ",
        "          ..X..X..X..           ",
        "          .X...X...X.           ",
        "          ... .X. ...           ",
        "              .X.               ",
        "      ...     .X.     ...       ",
        "     ..X.     .X.     .X..      ",
        "    ..X..     .X.     ..X..     ",
        "   ..X..      ...      ..X..    ",
        "  ..X.....................X..   ",
        "  .XXXXXXXXXX..X..XXXXXXXXXX.   ",
        "  ..X.....................X..   ",
        "   ..X..      ...      ..X..    ",
        "    ..X..     .X.     ..X..     ",
        "     ..X.     .X.     .X..      ",
        "      ...     .X.     ...       ",
        "              .X.               ",
        "          ... .X. ...           ",
        "          .X...X...X.           ",
        "          ..X..X..X..           ",
        "           ..X.X.X..            ",
        "            ..XXX..             ",
        "             ..X..              ",
        "              ...               ",
        "                                ",
        "                                ",
        "                                ",
    }},
    // the zoom window with a plus and a minus inside; the hot spot is the cross
    {"CURZOOMP", 7, 8, {
        "                                ",
        "                                ",
        "                                ",
        "      ...                       ",
        "      .X.                       ",
        "      .X.                       ",
        "      .X.                       ",
        "  .....X.....................   ",
        "  .XXXXXXXXX.X.X.X.X.X.X.X.X.   ",
        "  .....X.....................   ",
        "      .X.            ...  .X.   ",
        "      .X. ...        .X.  ...   ",
        "      .X. .X...    ...X....X.   ",
        "      ... ..XX..   .XXXXX....   ",
        "      .X.  ...X... ...X....X.   ",
        "      ...    ..XX..  .X.  ...   ",
        "      .X.     ...X.. ......X.   ",
        "      ...       ..X... .X....   ",
        "      .X.        ..XX...X..X.   ",
        "      ..........  ...X..X....   ",
        "      .X..XXXXX.   ...XXX..X.   ",
        "      ..........   .XXXXX....   ",
        "      .X.          ........X.   ",
        "      .......................   ",
        "      .X.X.X.X.X.X.X.X.X.X.X.   ",
        "      .......................   ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
        "                                ",
    }},
}};

// The table outlives no application: its pixmaps go when the application does.
std::map<int, QCursor>& CursorTable() {
  // A function-local static is built on first use, so no chart depends on the order in which
  // globals start.
  static std::map<int, QCursor> Table;
  // The comma expression runs qAddPostRoutine once, on the first call, because a static's
  // initialiser runs only once. The routine empties the table while the application is being torn
  // down.
  static const bool Registered = (qAddPostRoutine([] { CursorTable().clear(); }), true);
  (void)Registered;
  return Table;
}

// Builds a two-colour cursor from a shape. A set ink bit over a set mask bit shows black, a clear
// ink bit over a set mask bit shows white, and a clear mask bit is transparent.
QCursor MakeCursor(const TCursorShape& Shape) {
  QBitmap Ink(ChartCursorSize, ChartCursorSize), Mask(ChartCursorSize, ChartCursorSize);
  // Both bitmaps start clear, so every cell the loop does not draw stays transparent.
  Ink.fill(Qt::color0);
  Mask.fill(Qt::color0);
  {
    QPainter InkPainter(&Ink), MaskPainter(&Mask);
    InkPainter.setPen(Qt::color1);
    MaskPainter.setPen(Qt::color1);
    for (int Y = 0; Y < ChartCursorSize; ++Y)
      for (int X = 0; X < ChartCursorSize; ++X) {
        // Rows are read top to bottom and characters left to right, so Rows[Y][X] is the pixel at
        // column X and row Y.
        const char C = Shape.Rows[static_cast<size_t>(Y)][X];
        if (C == 'X') InkPainter.drawPoint(X, Y);
        if (C != ' ') MaskPainter.drawPoint(X, Y);
      }
  }
  // The hot spot is the pixel that reports the mouse position.
  return QCursor(Ink, Mask, Shape.HotX, Shape.HotY);
}

}  // namespace

// Any number outside 1 to 4 gets the first shape: both 0 and 5 read index 0.
const TCursorShape& ChartCursorShape(int Number) {
  return Shapes[static_cast<size_t>(Number >= 1 && Number <= 4 ? Number - 1 : 0)];
}

// Repeated calls are harmless, because a number already in the table is skipped and its cursor is
// built once per process.
void LoadChartCursors() {
  auto& Table = CursorTable();
  for (int Number = 1; Number <= 4; ++Number)
    if (!Table.count(Number)) Table.emplace(Number, MakeCursor(ChartCursorShape(Number)));
}

// Unlike ChartCursorShape, an unknown number gets no fallback shape: ScreenCursor(7) is the arrow,
// and so is ScreenCursor(2) before LoadChartCursors has run.
QCursor ScreenCursor(int Number) {
  const auto& Table = CursorTable();
  const auto Found = Table.find(Number);
  return Found == Table.end() ? QCursor(Qt::ArrowCursor) : Found->second;
}
