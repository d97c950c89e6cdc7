// The chart's paint pipeline: frame, shadow, caption and scales on the control bitmap; background,
// items and border on the data bitmap; then the data area into the control picture.
#include <algorithm>

#include "chart/itempainter.h"
#include "chart/rchart.h"

namespace {

// Remembers the canvas's pen and brush colours and gives them back when it goes.
class TColorsKept {
public:
  explicit TColorsKept(TCanvas& Canvas) : fCanvas(Canvas), fPen(Canvas.Pen.Color), fBrush(Canvas.Brush.Color) {}
  ~TColorsKept() {
    fCanvas.Pen.Color = fPen;
    fCanvas.Brush.Color = fBrush;
  }

private:
  TCanvas& fCanvas;
  TColor fPen, fBrush;
};

}  // namespace

void TCustomRChart::ResizeDataBitmap() {
  // Room for the frame's right and bottom line beyond the data area, one layout pixel wide; a printer
  // canvas leaves the last device pixel out.
  const TCanvasDevice& Device = fDataBitmap.Canvas().Device();
  const int Rim = Device.Length(1) - (Device.Kind() == dkPrinter ? 1 : 0);
  fDataBitmap.SetSize(std::max(DataAreaWidth() + Rim, 0), std::max(DataAreaHeight() + Rim, 0));
}

void TCustomRChart::Paint() {
  if ((!fVisible && !Designing()) || Loading() || fDeferPainting || fPainting) return;
  DrawPicture();
  fScreenPicture = QImage();  // a high-resolution screen's picture is drawn anew when shown
  if (!fInPaintEvent) {
    fShowPending = true;
    update();  // the platform shows the new picture in one copy
  }
}

void TCustomRChart::DrawPicture() {
  fPainting = true;
  fControlBitmap.SetSize(Width(), Height());
  TCanvas& Canvas = fControlBitmap.Canvas();
  DrawFrameStage(Canvas);

  TCanvas& Data = fDataBitmap.Canvas();
  DrawBackground(Data, 0, 0);
  RenderItems(Data, 0, 0, false, false);
  Canvas.Draw(fMarginLeft, fMarginTop, fDataBitmap);
  DrawControlOverlays(Canvas);
  fPainting = false;
}

void TCustomRChart::DrawFrameStage(TCanvas& Canvas) {
  Canvas.Pen = TPen{};
  Canvas.Pen.Color = fWindColor;
  Canvas.Brush = TBrush{fWindColor, bsSolid};
  // The data area is copied over its rectangle at the end of every paint, so only the window around it
  // needs the window colour: the same picture for half the pixels.
  ResizeDataBitmap();
  const TRect Data{fMarginLeft, fMarginTop, fMarginLeft + fDataBitmap.Width(), fMarginTop + fDataBitmap.Height()};
  if (fDataBitmap.Width() == 0 || fDataBitmap.Height() == 0) {
    Canvas.Rectangle(0, 0, Width(), Height());
  } else {
    Canvas.FillRect({0, 0, Width(), Data.Top});
    Canvas.FillRect({0, Data.Bottom, Width(), Height()});
    Canvas.FillRect({0, Data.Top, Data.Left, Data.Bottom});
    Canvas.FillRect({Data.Right, Data.Top, Width(), Data.Bottom});
  }
  DrawShadow(Canvas);
  Canvas.Pen.Color = fChartFrameColor;
  Canvas.Brush.Style = bsClear;
  Canvas.Font = fFont;
  Canvas.Font.Height = Canvas.Device().FontHeight(fFont.Height);
  DrawCaption(Canvas);
  UpdateScaling();
  for (const TLayer& L : fLayers) L.XScale->ForcePaint();
  for (const TLayer& L : fLayers) L.YScale->ForcePaint();
  TCanvas* Scales = &Canvas;
  if (OnScalesRendered) OnScalesRendered(this, Scales, 0, 0);
}

void TCustomRChart::DrawShadow(TCanvas& Canvas) {
  const int Shadow = fShadowWidth, W = Width(), H = Height();
  if (Shadow <= 0) return;
  Canvas.Pen.Color = fShadowBakColor;
  Canvas.Brush.Color = fShadowBakColor;
  Canvas.Rectangle(W - Shadow, 0, W, Shadow);
  Canvas.Rectangle(0, H - Shadow, Shadow, H);
  Canvas.Brush.Color = fShadowColor;
  Canvas.Pen.Color = fShadowStyle == ssFlying ? fShadowColor : clBlack;
  // A flying shadow starts a shadow's width away from the corners, a box shadow at them.
  const int ShadowStart = fShadowStyle == ssFlying ? Shadow - 1 : 0;
  Canvas.Polygon({{ShadowStart, H - Shadow}, {Shadow - 1, H - 1}, {W - 1, H - 1}, {W - Shadow, H - Shadow}});
  Canvas.Polygon({{W - Shadow, H - Shadow}, {W - 1, H - 1}, {W - 1, Shadow - 1}, {W - Shadow, ShadowStart}});
  const int Line = Canvas.Device().Length(1);
  if (Line > 1) {
    // Each edge covers the layout pixel it stands for, as on the screen.
    const TBrush Kept = Canvas.Brush;
    Canvas.Brush = {clBlack, bsSolid};
    Canvas.FillRect({0, 0, W - Shadow + Line, Line});
    Canvas.FillRect({0, H - Shadow, W - Shadow + Line, H - Shadow + Line});
    Canvas.FillRect({0, 0, Line, H - Shadow + Line});
    Canvas.FillRect({W - Shadow, 0, W - Shadow + Line, H - Shadow + Line});
    Canvas.Brush = Kept;
    Canvas.Pen.Color = clBlack;
    Canvas.MoveTo(0, 0);
    return;
  }
  Canvas.Pen.Color = clBlack;
  Canvas.MoveTo(0, 0);
  Canvas.LineTo(W - Shadow, 0);
  Canvas.LineTo(W - Shadow, H - Shadow);
  Canvas.LineTo(0, H - Shadow);
  Canvas.LineTo(0, 0);
}

void TCustomRChart::DrawCaption(TCanvas& Canvas) {
  const int W = Width(), H = Height(), Shadow = fShadowWidth;
  const TCanvasDevice& Device = Canvas.Device();
  int X = Device.Length(fCaptionPosX);
  switch (fCaptionAnchorHoriz) {
    case cahControlLeft: break;
    case cahChartLeft: X += fMarginLeft; break;
    case cahChartCenter: X += fMarginLeft + (W - fMarginLeft - fMarginRight - Shadow) / 2; break;
    case cahChartRight: X += W - fMarginRight - Shadow; break;
    case cahControlRight: X += W; break;
  }
  int Y = Device.Length(fCaptionPosY);
  switch (fCaptionAnchorVert) {
    case cavControlTop: break;
    case cavChartTop: Y += fMarginTop; break;
    case cavChartCenter: Y += fMarginTop + (H - fMarginTop - fMarginBottom - Shadow) / 2; break;
    case cavChartBottom: Y += H - fMarginBottom; break;  // without the shadow
    case cavControlBottom: Y += H; break;
  }
  if (fCaption.isEmpty()) return;
  const int TextWidth = Canvas.TextWidth(fCaption);
  if (fCaptionAlignment == taRightJustify)
    X -= TextWidth;
  else if (fCaptionAlignment == taCenter)
    X -= TextWidth / 2;
  Canvas.TextOut(X, Y, fCaption);
}

void TCustomRChart::DrawBackground(TCanvas& Canvas, int Left, int Top) {
  ResizeDataBitmap();
  const int DataWidth = fDataBitmap.Width(), DataHeight = fDataBitmap.Height();
  const TRect Area{Left, Top, Left + DataWidth, Top + DataHeight};
  Canvas.Pen = TPen{};
  Canvas.Pen.Color = fChartFrameColor;
  Canvas.Brush = TBrush{fChartColor, bsSolid};

  if (!fBackGroundImg.Name().isEmpty()) {
    // Read at every paint, so a changed file shows at once.
    if (!fImageBitmap.LoadFromFile(fBackGroundImg.Name())) {
      Canvas.Rectangle(Area);
      fBackGroundImg.SetName(QString());
      return;
    }
    const int IW = fImageBitmap.Width(), IH = fImageBitmap.Height();
    switch (fBackGroundImg.FillMode()) {
      case bfSimple:
        Canvas.FillRect(Area);
        Canvas.Draw(Left, Top, fImageBitmap);
        break;
      case bfStretch: Canvas.StretchDraw(Area, fImageBitmap); break;
      case bfTile:
        if (IW <= 0 || IH <= 0) break;
        for (int Row = 0; Row < (DataHeight - 1) / IH + 1; ++Row)
          for (int Column = 0; Column < (DataWidth - 1) / IW + 1; ++Column)
            Canvas.Draw(Left + Column * IW, Top + Row * IH, fImageBitmap);
        break;
    }
    return;
  }

  Canvas.Rectangle(Area);
  const TBGAreaMode Mode = fBackGroundImg.AreaMode();
  if (Mode == bamNone) return;
  int X1, Y1, X2, Y2;
  DataToPixel(1, fBackGroundImg.AreaLeft(), fBackGroundImg.AreaTop(), X1, Y1);
  DataToPixel(1, fBackGroundImg.AreaRight(), fBackGroundImg.AreaBottom(), X2, Y2);
  const int DX = Left - fMarginLeft, DY = Top - fMarginTop;
  X1 = LimitPixel(X1) + DX;
  Y1 = LimitPixel(Y1) + DY;
  X2 = LimitPixel(X2) + DX;
  Y2 = LimitPixel(Y2) + DY;
  Canvas.Pen.Color = fBackGroundImg.AreaColor();
  Canvas.Brush.Color = fBackGroundImg.AreaColor();
  switch (Mode) {
    case bamLeft: Canvas.Rectangle(Area.Left, Area.Top, X1, Area.Bottom); break;
    case bamRight: Canvas.Rectangle(X2, Area.Top, Area.Right, Area.Bottom); break;
    case bamTop: Canvas.Rectangle(Area.Left, Area.Top, Area.Right, Y1); break;
    case bamBottom: Canvas.Rectangle(Area.Left, Y2, Area.Right, Area.Bottom); break;
    case bamVStripe: Canvas.Rectangle(X1, Area.Top, X2, Area.Bottom); break;
    case bamHStripe: Canvas.Rectangle(Area.Left, Y1, Area.Right, Y2); break;
    case bamRect: Canvas.Rectangle(X1, Y1, X2, Y2); break;
    case bamNone: break;
  }
}

void TCustomRChart::RenderItems(TCanvas& Canvas, int Left, int Top, bool Monochrome, bool SkipGrid) {
  TCanvas* EventCanvas = &Canvas;
  if (OnBeforeRenderData) {
    TColorsKept Kept(Canvas);
    OnBeforeRenderData(this, EventCanvas, fMarginTop - Top, fMarginLeft - Left);
  }
  if (fGridStyle != gsNone && !SkipGrid) DrawGrid(Canvas, Left, Top);

  TItemPainter Painter(Canvas, *this, Left, Top, fChartColor, fLineWidth,
                       {fFont, fTextFontStyle, fTextBkStyle == tbSolid, fTextBkColor});
  for (int i = 0; i < fCount; ++i) {
    const TChartItem& Item = fItems->Items[static_cast<size_t>(i)];
    // Items of a layer outside 1..16 belong to no layer and are not drawn.
    if (!fClassVisible[Item.ItemClass] || Item.Layer < 1 || Item.Layer > NumLayers || !fLayerVisible[Item.Layer - 1])
      continue;
    Painter.Draw(Item, Monochrome ? clBlack : Item.Color, Monochrome ? clSilver : Item.FillColor);
  }
  Painter.Finish();
  DrawTextLabels(Canvas, Left, Top);

  if (OnDataRendered) {
    TColorsKept Kept(Canvas);
    OnDataRendered(this, EventCanvas, fMarginTop - Top, fMarginLeft - Left);
  }

  DrawDataFrame(Canvas, Left, Top);
}

void TCustomRChart::DrawDataFrame(TCanvas& Canvas, int Left, int Top) {
  const int AreaWidth = DataAreaWidth(), AreaHeight = DataAreaHeight();
  const int Line = Canvas.Device().Length(1);
  if (Line > 1) {
    // Each edge covers the layout pixel it stands for, so the frame lines up with the bars' outlines.
    const TBrush Kept = Canvas.Brush;
    Canvas.Brush = {fChartFrameColor, bsSolid};
    Canvas.FillRect({Left, Top, Left + AreaWidth + Line, Top + Line});
    Canvas.FillRect({Left, Top + AreaHeight, Left + AreaWidth + Line, Top + AreaHeight + Line});
    Canvas.FillRect({Left, Top, Left + Line, Top + AreaHeight + Line});
    Canvas.FillRect({Left + AreaWidth, Top, Left + AreaWidth + Line, Top + AreaHeight + Line});
    Canvas.Brush = Kept;
    Canvas.MoveTo(Left, Top);
    return;
  }
  Canvas.Pen.Color = fChartFrameColor;
  Canvas.Pen.Style = psSolid;
  Canvas.MoveTo(Left, Top);
  Canvas.LineTo(Left + AreaWidth, Top);
  Canvas.LineTo(Left + AreaWidth, Top + AreaHeight);
  Canvas.LineTo(Left, Top + AreaHeight);
  Canvas.LineTo(Left, Top);
}
