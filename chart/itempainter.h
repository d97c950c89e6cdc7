#pragma once
// Draws a chart's display-list items one after another, keeping what one item leaves for the next:
// the pen position, the pending polyline of line-to items and the pen and brush last set.

#include <QPoint>
#include <vector>

#include "chart/chartitem.h"
#include "platform/canvas.h"

class TCustomRChart;

// How text items look beyond their own size, alignment and colour.
struct TTextLook {
  TFont Font;             // the face; size, style and colour come from the item and the chart
  uint8_t Style = 0;      // TFontStyle bits
  bool SolidBackground = false;
  TColor BackgroundColor = clWhite;
};

class TItemPainter {
public:
  // Consecutive line-to items are drawn with one polyline call of at most this many points.
  static constexpr size_t MaxPolylinePoints = 200;

  // Items are mapped with Chart's layers and drawn with the data area's top-left corner at (Left,
  // Top) of Canvas; the pen starts there, in ChartColor, as wide as PenWidth.
  TItemPainter(TCanvas& Canvas, const TCustomRChart& Chart, int Left, int Top, TColor ChartColor, int PenWidth,
               const TTextLook& Text);
  // Draws one item in Color, filling in Fill where its kind fills.
  void Draw(const TChartItem& Item, TColor Color, TColor Fill);
  // Draws what is pending and leaves the pen one pixel wide.
  void Finish();

  QPoint PenPosition() const { return fPenPos; }
  // How many points each polyline drawn so far had, in order: how the line-to items were grouped.
  const std::vector<int>& PolylineSizes() const { return fPolylineSizes; }

private:
  QPoint Pixel(const TChartItem& Item, double X, double Y) const;
  QPoint Moved(QPoint From, double DX, double DY) const;
  void FlushPolyline();
  void UsePen(TColor Color, TPenStyle Style);
  void UseBrush(TColor Color, bool Transparent);
  // One layout pixel: a square of the device's pixels.
  void Dot(QPoint At, TColor Color);
  void DrawLine(QPoint From, QPoint To, TColor Color);
  // A rectangle or an ellipse over the box between two pixels, both included; one pixel when they
  // are the same.
  void DrawBox(QPoint A, QPoint B, TColor Color, bool Ellipse);
  void DrawLineTo(const TChartItem& Item, TColor Color, TColor Fill);
  void DrawFramedRect(const TChartItem& Item, TColor Fill);
  void Draw3DBar(const TChartItem& Item, TColor Color, TColor Fill);
  void DrawArrow(const TChartItem& Item, TColor Color, TColor Fill);
  void DrawText(const TChartItem& Item, QPoint At, TColor Color);

  TCanvas& fCanvas;
  const TCustomRChart& fChart;
  int fShiftX, fShiftY;
  TTextLook fText;
  QPoint fPenPos;
  std::vector<QPoint> fPolyline;
  std::vector<int> fPolylineSizes;
};
