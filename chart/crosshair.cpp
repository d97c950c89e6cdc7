/*
 * Keeps one cross-hair's settings and reports every change through OnChange, which the chart's
 * CreateOverlays binds to a redraw when AutoRedraw is on. It also works out, without a canvas,
 * which lines a cross-hair at a pixel draws inside the data area.
 */
#include "chart/crosshair.h"

#include <algorithm>

// Out-of-range layer numbers are pulled to the nearest end, so 0 becomes 1 and 20 becomes 16.
TCrossHair::TCrossHair(int Layer) : fLayer(std::clamp(Layer, MinLayer, MaxLayer)) {}

void TCrossHair::SetPosX(double Value) {
  fPosX = Value;
  Changed();
}

void TCrossHair::SetPosY(double Value) {
  fPosY = Value;
  Changed();
}

void TCrossHair::SetColor(TColor Value) {
  fColor = Value;
  Changed();
}

void TCrossHair::SetLayer(int Value) {
  fLayer = std::clamp(Value, MinLayer, MaxLayer);
  Changed();
}

void TCrossHair::SetMode(TCrossHMode Value) {
  fMode = Value;
  Changed();
}

void TCrossHair::SetLineType(TPenStyle Value) {
  fLineType = Value;
  Changed();
}

void TCrossHair::SetLineWid(int Value) {
  fLineWid = Value;
  Changed();
}

TCrossHairLines CrossHairLinesAt(TCrossHMode Mode, int LineWid, int PX, int PY, const TChartFrame& Frame) {
  // A pen narrower than one pixel draws one pixel: it keeps no more room from the edges than that.
  const long long Half = std::max(LineWid, 0) / 2;
  // Sums are taken in long long so that extreme frame values cannot overflow before the
  // comparisons.
  const long long Left = Frame.MarginLeft, Top = Frame.MarginTop;
  const long long Right = Frame.Width - Frame.MarginRight - Frame.ShadowWidth;
  const long long Bottom = Frame.Height - Frame.MarginBottom - Frame.ShadowWidth;
  TCrossHairLines Result;
  auto Add = [&](long long X1, long long Y1, long long X2, long long Y2) {
    Result.Lines[static_cast<size_t>(Result.Count++)] = {int(X1), int(Y1), int(X2), int(Y2)};
  };
  // With Top 10, Bottom 200 and Half 2, a horizontal line appears only for PY 13 to 197 and runs
  // from Left + 3 to Right - 2, end pixel left out.
  if ((Mode == chHoriz || Mode == chBoth) && Top + Half < PY && PY < Bottom - Half)
    Add(Left + Half + 1, PY, Right - Half, PY);
  if ((Mode == chVert || Mode == chBoth) && Left + Half < PX && PX < Right - Half)
    Add(PX, Top + Half + 1, PX, Bottom - Half);
  return Result;
}
