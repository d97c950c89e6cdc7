#pragma once
// TCustomRChart and TRChart: a drawing control that keeps a display list of items in data units and
// renders it through 16 layers, each with its own x and y range, into off-screen bitmaps at every
// paint. Callers rebuild a picture under DeferPainting and get exactly one paint when it ends.

#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "chart/bakgndimg.h"
#include "chart/chartitem.h"
#include "chart/chartmouse.h"
#include "chart/crosshair.h"
#include "chart/jointlayers.h"
#include "chart/textlabel.h"
#include "scale/axismap.h"
#include "platform/canvas.h"
#include "platform/component.h"
#include "scale/scale.h"
#include "scale/scaleprops.h"

enum TShadowStyle : uint8_t { ssFlying, ssBox };
enum TCaptionAnchorHoriz : uint8_t { cahControlLeft, cahChartLeft, cahChartCenter, cahChartRight, cahControlRight };
enum TCaptionAnchorVert : uint8_t { cavControlTop, cavChartTop, cavChartCenter, cavChartBottom, cavControlBottom };
enum TTextBkg : uint8_t { tbClear, tbSolid };
enum TrcLayout : uint8_t {
  rcl_X1Bottom_Y1Left, rcl_X1Bottom_Y2Left, rcl_X1Bottom_Y3Left, rcl_X1Bottom_Y4Left,
  rcl_X1Bottom_Y2Both, rcl_X2Bottom_Y2Left, rcl_X2Both_Y2Both
};
enum GridStyleType : uint8_t { gsNone, gsPoints, gsVertLines, gsHorizLines, gsLines, gsHorizDotLines, gsVertDotLines, gsDotLines };
enum TMouseActMode : uint8_t {
  maNone, maPan, maPanHoriz, maPanVert, maRubberBand, maZoom, maZoomWind, maZoomWindPos, maZoomDrag,
  maDragCrossH, maDragLabel, maRotate, maRotAndZoom, maRotXOnly, maRotZOnly
};

class QPainter;

using TRenderEvent = std::function<void(TObject* Sender, TCanvas*& Canvas, int Top, int Left)>;

class TCustomRChart : public QWidget, public TComponentBase {
  Q_OBJECT

public:
  static constexpr int NumLayers = 16;
  static constexpr int MaxDataShares = 4;
  static constexpr int MaxShadowWidth = 32;
  static constexpr int PixelLimit = ChartPixelLimit;
  static int LimitPixel(int P) { return std::clamp(P, -PixelLimit, PixelLimit); }

  explicit TCustomRChart(QWidget* Owner = nullptr);
  ~TCustomRChart() override;

  // ---- display list ----
  // Each operation appends one item, stamped with the current drawing attributes below, and shares
  // it with the charts that use this chart's data; none paints. Coordinates are data units of the
  // current layer; pixel offsets and sizes are whole pixels.
  void AddRectangle(double X1, double Y1, double X2, double Y2);
  // Mark 0..255: a pixel, a small symbol (1..51) or a character (52..255); other values add nothing.
  void AddMarker(double X, double Y, int Mark);
  void AddLine(double X1, double Y1, double X2, double Y2);
  // The pen's position for LineTo and the relative items.
  void MoveTo(double X, double Y);
  // Consecutive line-to items make one polyline from the pen's position.
  void LineTo(double X, double Y);
  void AddFramedRect(double X1, double Y1, double X2, double Y2, TFrameStyle FrameStyle, TColor FrameColorA,
                     TColor FrameColorB);
  // A bar with a top and a side face Depth pixels deep, receding at Angle degrees (0: to the right).
  void Add3DBar(double X1, double Y1, double X2, double Y2, int Depth, int Angle);
  // Text of at most 17 characters (the rest is cut), Size in points, centred vertically on the point
  // and placed across by Alignment.
  void AddText(double X, double Y, const QString& Text, int Size, TAlignment Alignment);
  void AddEllipse(double X, double Y, double HalfX, double HalfY);
  void MoveRelative(int DX, int DY);
  void LineRelative(int DX, int DY);
  // A head of HeadSize pixels at (X2, Y2); none below 1. Filled unless the fill is transparent.
  void AddArrow(double X1, double Y1, double X2, double Y2, int HeadSize);
  void AddTextOffset(double X, double Y, int DX, int DY, const QString& Text, int Size, TAlignment Alignment);
  void AddPixelRect(double X, double Y, int HalfWidth, int HalfHeight);
  // Empties the list and releases its storage; the picture on screen stays until the next paint.
  void ClearItems();
  int Count() const { return fCount; }
  int Capacity() const { return fItems ? static_cast<int>(fItems->Items.size()) : 0; }
  const TChartItem& Item(int Index) const { return fItems->Items[static_cast<size_t>(Index)]; }
  // The growth step of the list, 1..1000000 (other values are ignored).
  int AllocSize() const { return fAllocSize; }
  void SetAllocSize(int Value);

  // Attributes stamped into items added later.
  TColor DataColor() const { return fDataColor; }
  void SetDataColor(TColor Value) { fDataColor = Value; }
  TColor FillColor() const { return fFillColor; }
  void SetFillColor(TColor Value) { fFillColor = Value; }
  TPenStyle PenStyle() const { return fPenStyle; }
  void SetPenStyle(TPenStyle Value) { fPenStyle = Value; }
  uint8_t LineWidth() const { return fLineWidth; }
  void SetLineWidth(uint8_t Value) { fLineWidth = Value; }
  // 0..254; 255 is ignored.
  uint8_t ClassDefault() const { return fClassDefault; }
  void SetClassDefault(int Value);
  int CurrentLayer() const { return fCurrentLayer; }
  // The layer of items added later and of the grid; values outside 1..16 are ignored.
  void SetCurrentLayer(int Value);
  // Items added later are drawn without their inside (outline only; arrow heads as two lines).
  bool FillTransparent() const { return fFillTransparent; }
  void SetFillTransparent(bool Value) { fFillTransparent = Value; }

  // ---- painting control ----
  bool DeferPainting() const { return fDeferPainting; }
  // Ending the deferral paints at once.
  void SetDeferPainting(bool Value);
  bool AutoRedraw() const { return fAutoRedraw; }
  void SetAutoRedraw(bool Value) { fAutoRedraw = Value; }
  // The chart's own visibility (the widget may be hidden, e.g. when drawing a picture headless).
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value) { fVisible = Value; }

  // ---- layers ----
  // Layers 1..16; a number outside is brought into that range.
  TScalePropsHoriz& ScaleX(int Layer) { return *fLayers[LayerIndex(Layer)].XProps; }
  TScalePropsVert& ScaleY(int Layer) { return *fLayers[LayerIndex(Layer)].YProps; }
  TScale& XScale(int Layer) { return *fLayers[LayerIndex(Layer)].XScale; }
  TScale& YScale(int Layer) { return *fLayers[LayerIndex(Layer)].YScale; }
  // Ranges of one layer, or of all 16 (ascending) for Layer 0. Layers outside 0..16 are ignored.
  void SetLayerRange(int Layer, double LoX, double LoY, double HiX, double HiY);
  TJointLayers& JointLayers() { return fJointLayers; }
  void SetJointLayers(const TJointLayers& Value) { fJointLayers.Assign(Value); }
  bool Isometric() const { return fIsometric; }
  void SetIsometric(bool Value);
  TCustomRChart* UseDataOf() const { return fUseDataOf; }
  void SetUseDataOf(TCustomRChart* Source);
  int DataShareCount() const { return static_cast<int>(fDataUsers.size()); }

  // ---- appearance ----
  TColor WindColor() const { return fWindColor; }
  void SetWindColor(TColor Value);
  TColor ChartColor() const { return fChartColor; }
  void SetChartColor(TColor Value);
  TColor ChartFrameColor() const { return fChartFrameColor; }
  void SetChartFrameColor(TColor Value);
  GridStyleType GridStyle() const { return fGridStyle; }
  void SetGridStyle(GridStyleType Value);
  TColor GridColor() const { return fGridColor; }
  void SetGridColor(TColor Value);
  double GridDx() const { return fGridDx; }
  double GridDy() const { return fGridDy; }
  // Values below -3 are ignored.
  void SetGridDx(double Value);
  void SetGridDy(double Value);
  // Text items: font style (TFontStyle bits), a solid background or none, its colour. The alignment
  // is kept for callers; text items carry their own.
  uint8_t TextFontStyle() const { return fTextFontStyle; }
  void SetTextFontStyle(uint8_t Value);
  TTextBkg TextBkStyle() const { return fTextBkStyle; }
  void SetTextBkStyle(TTextBkg Value);
  TColor TextBkColor() const { return fTextBkColor; }
  void SetTextBkColor(TColor Value);
  TAlignment TextAlignment() const { return fTextAlignment; }
  void SetTextAlignment(TAlignment Value);
  int ShadowWidth() const { return fShadowWidth; }
  // Clamped to 0..32.
  void SetShadowWidth(int Value);
  TShadowStyle ShadowStyle() const { return fShadowStyle; }
  void SetShadowStyle(TShadowStyle Value);
  TColor ShadowColor() const { return fShadowColor; }
  void SetShadowColor(TColor Value);
  TColor ShadowBakColor() const { return fShadowBakColor; }
  void SetShadowBakColor(TColor Value);
  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& Value);
  int CaptionPosX() const { return fCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return fCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return fCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TCaptionAnchorHoriz CaptionAnchorHoriz() const { return fCaptionAnchorHoriz; }
  void SetCaptionAnchorHoriz(TCaptionAnchorHoriz Value);
  TCaptionAnchorVert CaptionAnchorVert() const { return fCaptionAnchorVert; }
  void SetCaptionAnchorVert(TCaptionAnchorVert Value);
  const TFont& Font() const { return fFont; }
  void SetFont(const TFont& Value);
  TBakGndImg& BackGroundImg() { return fBackGroundImg; }
  TrcLayout StandardLayout() const { return fStandardLayout; }
  void SetStandardLayout(TrcLayout Value);
  TMouseActMode MouseAction() const { return fMouseAction; }
  void SetMouseAction(TMouseActMode Value) { fMouseAction = Value; }
  bool MouseCursorFixed() const { return fMouseCursorFixed; }
  void SetMouseCursorFixed(bool Value) { fMouseCursorFixed = Value; }

  int MarginLeft() const { return fMarginLeft; }
  int MarginRight() const { return fMarginRight; }
  int MarginTop() const { return fMarginTop; }
  int MarginBottom() const { return fMarginBottom; }
  void SetMarginLeft(int Value) { SetMargins(Value, fMarginRight, fMarginTop, fMarginBottom); }
  void SetMarginRight(int Value) { SetMargins(fMarginLeft, Value, fMarginTop, fMarginBottom); }
  void SetMarginTop(int Value) { SetMargins(fMarginLeft, fMarginRight, Value, fMarginBottom); }
  void SetMarginBottom(int Value) { SetMargins(fMarginLeft, fMarginRight, fMarginTop, Value); }
  int LRim() const { return fMarginLeft; }
  int RRim() const { return fMarginRight; }
  int TRim() const { return fMarginTop; }
  int BRim() const { return fMarginBottom; }
  void SetLRim(int Value) { SetMarginLeft(Value); }
  void SetRRim(int Value) { SetMarginRight(Value); }
  void SetTRim(int Value) { SetMarginTop(Value); }
  void SetBRim(int Value) { SetMarginBottom(Value); }

  // ---- rendering ----
  // Renders everything into the off-screen bitmaps and shows the result; nothing while deferred,
  // loading or invisible.
  void Paint();
  // The chart's whole picture (window, shadow, caption, scales, background, items, labels and
  // overlays) drawn for Device, as large as the control in that device's pixels: every length of the
  // layout (margins, shadow, pen widths, ticks, offsets, marks) is multiplied by Device.Scale() and
  // fonts keep their point size; on a printer device the printer's drawing rules apply. The on-screen
  // picture is left as it was. For a plain screen it is the control's own picture. A null image while
  // the chart is loading or painting, or when the picture would exceed the largest bitmap.
  //   QImage Page = Chart.RenderPicture(TCanvasDevice::Printer(600));
  QImage RenderPicture(const TCanvasDevice& Device);
  virtual void UpdateScaling();
  virtual void DrawBackground(TCanvas& Canvas, int Left, int Top);
  virtual void RenderItems(TCanvas& Canvas, int Left, int Top, bool Monochrome, bool SkipGrid);
  void DataToPixel(int Layer, double X, double Y, int& PX, int& PY) const;
  void PixelToData(int Layer, int PX, int PY, double& X, double& Y) const;
  // The width and height of the data area (may be 0 or negative on a small control).
  int DataAreaWidth() const { return Width() - fMarginLeft - fMarginRight - fShadowWidth; }
  int DataAreaHeight() const { return Height() - fMarginTop - fMarginBottom - fShadowWidth; }
  const TBitmap& ControlBitmap() const { return fControlBitmap; }
  const TBitmap& DataBitmap() const { return fDataBitmap; }

  // ---- component protocol ----
  void Loaded() override;
  // The window exists: the initial deferral ends, without a paint.
  void CreateWnd();
  // Keeps the least size the margins need; the next platform paint shows the new picture.
  void SetBounds(int Left, int Top, int Width, int Height);
  // The picture's size: the control's, or the device's pixels while RenderPicture draws.
  int Width() const { return fPictureWidth ? fPictureWidth : width(); }
  int Height() const { return fPictureHeight ? fPictureHeight : height(); }
  int MinWidth() const { return fMarginLeft + fMarginRight + fShadowWidth + 80; }
  int MinHeight() const { return fMarginTop + fMarginBottom + fShadowWidth + 20; }

  TRenderEvent OnBeforeRenderData;
  TRenderEvent OnDataRendered;
  TRenderEvent OnScalesRendered;
  TScaleTickDrawnEvent OnScaleTickDrawn;

  // ---- cross-hairs, text labels, mouse and keys (chartoverlays.cpp, overlaypaint.cpp, chartmouse.cpp) ----
  static constexpr int NumCrossHairs = 4;
  static constexpr int NumTextLabels = 30;
  // The chart's own cross-hairs, set in place. Another object cannot be assigned: EConvertError.
  TCrossHair* CrossHair1() const { return fCrossHairs[0].get(); }
  TCrossHair* CrossHair2() const { return fCrossHairs[1].get(); }
  TCrossHair* CrossHair3() const { return fCrossHairs[2].get(); }
  TCrossHair* CrossHair4() const { return fCrossHairs[3].get(); }
  void SetCrossHair1(TCrossHair* Value) { AssignCrossHair(1, Value); }
  void SetCrossHair2(TCrossHair* Value) { AssignCrossHair(2, Value); }
  void SetCrossHair3(TCrossHair* Value) { AssignCrossHair(3, Value); }
  void SetCrossHair4(TCrossHair* Value) { AssignCrossHair(4, Value); }
  // Labels 1..30; another index raises EOxlanRChartError.
  TTextLabel* TextLabel(int Index) const;
  // Whether mouse pan and zoom act on a layer (layer 1 only).
  bool MouseLayerEnabled(int Layer) const { return fMouse.LayerEnabled[static_cast<size_t>(LayerIndex(Layer))]; }
  // The last mouse position inside the data area, in data units of CurrentLayer.
  double MousePosX() const { return fMouse.PosX; }
  double MousePosY() const { return fMouse.PosY; }
  bool RubberBandActive() const { return fMouse.BandActive; }

  TMouseMoveInChartEvent OnMouseMoveInChart;
  TRubberBandEvent OnRubberBand;
  TZoomPanEvent OnZoomPan;
  TCrossHairMoveEvent OnCrossHairMove;
  TTextLabelMoveEvent OnTextLabelMove;
  TNotifyEvent OnMouseEnter, OnMouseLeave, OnClick, OnDblClick;
  TChartMouseEvent OnMouseDown, OnMouseUp;
  TChartMouseMoveEvent OnMouseMove;
  TChartKeyEvent OnKeyDown, OnKeyUp;
  TChartKeyPressEvent OnKeyPress;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  bool event(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  // Repaints after a setter when AutoRedraw is on (or at design time), not while loading.
  void RedrawIfAuto();

private:
  struct TLayer {
    // Owned by the chart as their Qt parent, created with it and destroyed with it.
    TScalePropsHoriz* XProps = nullptr;
    TScalePropsVert* YProps = nullptr;
    TScale* XScale = nullptr;
    TScale* YScale = nullptr;
    // Value to pixel across and down, rebuilt by UpdateScaling from the ranges, size and margins.
    TAxisMap XMap, YMap;
  };

  static int LayerIndex(int Layer) { return std::clamp(Layer, 1, NumLayers) - 1; }
  template <typename T>
  void SetAndRedraw(T& Field, const T& Value) {
    Field = Value;
    RedrawIfAuto();
  }
  void SetMargins(int Left, int Right, int Top, int Bottom);
  void SetMargins(int Left, int Right, int Top, int Bottom, int ShadowWidth);
  void ApplyRange(int Layer, double LoX, double LoY, double HiX, double HiY);
  void SetOneLayerRange(int Layer, double LoX, double LoY, double HiX, double HiY);
  void ReapplyRange(int Layer, double LoX, double LoY, double HiX, double HiY);
  void ApplyJoinedRanges(int Controller);
  void ApplyControllerRanges(int Layer);
  void RecentreIsometric(double LoX, double HiX, double& LoY, double& HiY) const;
  void RecentreAllIsometric();
  void CopyAllPropsToScales();
  void CopyPropsToScales(int Layer);
  void PropsChanged();
  void ConfigureScaleGeometry();
  TChartFrame Frame() const;
  void Propagate();
  void ShareFrom(const TCustomRChart& Source);
  void LeaveSource();
  void ResizeDataBitmap();
  void DrawPicture();
  void DrawDataFrame(TCanvas& Canvas, int Left, int Top);
  void DrawFrameStage(TCanvas& Canvas);
  void DrawShadow(TCanvas& Canvas);
  void DrawCaption(TCanvas& Canvas);
  void DrawGrid(TCanvas& Canvas, int Left, int Top);
  void ApplyLayout(TrcLayout Layout);
  // An item of Kind stamped with the current drawing attributes.
  TChartItem StampedItem(uint8_t Kind, double X1, double Y1, double X2 = 0, double Y2 = 0) const;
  // Puts Item at the end of the list and shares the list with the charts that use this chart's data.
  void Append(const TChartItem& Item);
  void AppendText(uint8_t Kind, double X, double Y, int DX, int DY, const QString& Text, int Size,
                  TAlignment Alignment);

  friend class TChartMouse;  // the mouse modes, in chartmouse.cpp
  void CreateOverlays();
  void AssignCrossHair(int Number, TCrossHair* Value);
  void DrawTextLabels(TCanvas& Canvas, int Left, int Top);
  // Cross-hairs, then the rubber band while one is active, on the finished control picture.
  void DrawControlOverlays(TCanvas& Canvas);
  void DrawRubberBand(TCanvas& Canvas) const;
  // The same band over the picture of a high-resolution screen, in the control's coordinates.
  void DrawRubberBand(QPainter& Painter) const;
  std::array<std::unique_ptr<TCrossHair>, NumCrossHairs> fCrossHairs;
  std::array<std::unique_ptr<TTextLabel>, NumTextLabels> fTextLabels;
  TChartMouseState fMouse;

  TItemStorePtr fItems;
  int fCount = 0;
  int fAllocSize = 1000;
  TColor fDataColor = clBlack;
  TColor fFillColor = clSilver;
  TPenStyle fPenStyle = psSolid;
  uint8_t fLineWidth = 1;
  uint8_t fClassDefault = 0;
  int fCurrentLayer = 1;
  bool fFillTransparent = false;
  std::array<bool, 256> fClassVisible;
  std::array<bool, NumLayers> fLayerVisible;
  bool fDeferPainting = true;
  bool fAutoRedraw = true;
  bool fVisible = true;

  std::array<TLayer, NumLayers> fLayers;
  TJointLayers fJointLayers;
  bool fIsometric = false;
  double fAspectX = 1, fAspectY = 1;
  // Not owning: the chart whose items this one shows. That chart lists this one among its users and
  // lets go of every user before it is destroyed.
  TCustomRChart* fUseDataOf = nullptr;
  // Not owning: the charts that show this chart's items; each takes itself off when it is destroyed.
  std::vector<TCustomRChart*> fDataUsers;

  TColor fWindColor = clBtnFace;
  TColor fChartColor = clWhite;
  TColor fChartFrameColor = clBlack;
  GridStyleType fGridStyle = gsNone;
  TColor fGridColor = clBlack;
  double fGridDx = 0, fGridDy = 0;
  uint8_t fTextFontStyle = 0;
  TTextBkg fTextBkStyle = tbClear;
  TColor fTextBkColor = clWhite;
  TAlignment fTextAlignment = taCenter;
  int fShadowWidth = 0;
  TShadowStyle fShadowStyle = ssFlying;
  TColor fShadowColor = clGrayText;
  TColor fShadowBakColor = clBtnFace;
  QString fCaption;
  int fCaptionPosX = 0, fCaptionPosY = -16;
  TAlignment fCaptionAlignment = taRightJustify;
  TCaptionAnchorHoriz fCaptionAnchorHoriz = cahChartRight;
  TCaptionAnchorVert fCaptionAnchorVert = cavChartTop;
  TFont fFont;
  TBakGndImg fBackGroundImg;
  TrcLayout fStandardLayout = rcl_X1Bottom_Y1Left;
  TMouseActMode fMouseAction = maNone;
  bool fMouseCursorFixed = true;
  int fMarginLeft = 50, fMarginRight = 10, fMarginTop = 16, fMarginBottom = 32;

  QImage fScreenPicture;  // the picture at a high-resolution screen's pixels, as last shown
  int fPictureWidth = 0, fPictureHeight = 0;  // while RenderPicture draws for another device
  bool fPainting = false;       // a paint is under way: settings changed by it do not paint again
  bool fInPaintEvent = false;   // the platform asked: the picture goes on screen there, not later
  // A paint of our own made the picture and asked the platform to show it: the paint event that
  // follows only copies it, as the picture reaches the screen once per paint.
  bool fShowPending = false;
  bool fPropsUpdating = false;  // a layout is being applied: the scales are updated once at its end

  TBitmap fControlBitmap;
  TBitmap fDataBitmap;
  TBitmap fImageBitmap{10, 10};
};

// The published face of the chart: its settings as properties the translator and forms can reach.
class TRChart : public TCustomRChart {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TScalePropsHoriz* Scale1X READ Scale1X)
  Q_PROPERTY(TScalePropsVert* Scale1Y READ Scale1Y)
  Q_PROPERTY(TScalePropsHoriz* Scale2X READ Scale2X)
  Q_PROPERTY(TScalePropsVert* Scale2Y READ Scale2Y)
  Q_PROPERTY(TScalePropsHoriz* Scale3X READ Scale3X)
  Q_PROPERTY(TScalePropsVert* Scale3Y READ Scale3Y)
  Q_PROPERTY(TScalePropsHoriz* Scale4X READ Scale4X)
  Q_PROPERTY(TScalePropsVert* Scale4Y READ Scale4Y)
  Q_PROPERTY(TCrossHair* CrossHair1 READ CrossHair1 WRITE SetCrossHair1)
  Q_PROPERTY(TCrossHair* CrossHair2 READ CrossHair2 WRITE SetCrossHair2)
  Q_PROPERTY(TCrossHair* CrossHair3 READ CrossHair3 WRITE SetCrossHair3)
  Q_PROPERTY(TCrossHair* CrossHair4 READ CrossHair4 WRITE SetCrossHair4)
  Q_PROPERTY(TMouseActMode MouseAction READ MouseAction WRITE SetMouseAction)
  Q_PROPERTY(bool MouseCursorFixed READ MouseCursorFixed WRITE SetMouseCursorFixed)
  Q_PROPERTY(int AllocSize READ AllocSize WRITE SetAllocSize)
  Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
  Q_PROPERTY(TColor ChartColor READ ChartColor WRITE SetChartColor)
  Q_PROPERTY(TColor ChartFrameColor READ ChartFrameColor WRITE SetChartFrameColor)
  Q_PROPERTY(TColor WindColor READ WindColor WRITE SetWindColor)
  Q_PROPERTY(TColor DataColor READ DataColor WRITE SetDataColor)
  Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
  Q_PROPERTY(GridStyleType GridStyle READ GridStyle WRITE SetGridStyle)
  Q_PROPERTY(TColor GridColor READ GridColor WRITE SetGridColor)
  Q_PROPERTY(double GridDx READ GridDx WRITE SetGridDx)
  Q_PROPERTY(double GridDy READ GridDy WRITE SetGridDy)
  Q_PROPERTY(uchar TextFontStyle READ TextFontStyle WRITE SetTextFontStyle)
  Q_PROPERTY(TTextBkg TextBkStyle READ TextBkStyle WRITE SetTextBkStyle)
  Q_PROPERTY(TColor TextBkColor READ TextBkColor WRITE SetTextBkColor)
  Q_PROPERTY(TAlignment TextAlignment READ TextAlignment WRITE SetTextAlignment)
  Q_PROPERTY(bool Isometric READ Isometric WRITE SetIsometric)
  Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
  Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
  Q_PROPERTY(int MarginTop READ MarginTop WRITE SetMarginTop)
  Q_PROPERTY(int MarginBottom READ MarginBottom WRITE SetMarginBottom)
  Q_PROPERTY(int ShadowWidth READ ShadowWidth WRITE SetShadowWidth)
  Q_PROPERTY(TShadowStyle ShadowStyle READ ShadowStyle WRITE SetShadowStyle)
  Q_PROPERTY(TColor ShadowColor READ ShadowColor WRITE SetShadowColor)
  Q_PROPERTY(TColor ShadowBakColor READ ShadowBakColor WRITE SetShadowBakColor)

public:
  explicit TRChart(QWidget* Owner = nullptr) : TCustomRChart(Owner) {}
  TScalePropsHoriz* Scale1X() { return &ScaleX(1); }
  TScalePropsVert* Scale1Y() { return &ScaleY(1); }
  TScalePropsHoriz* Scale2X() { return &ScaleX(2); }
  TScalePropsVert* Scale2Y() { return &ScaleY(2); }
  TScalePropsHoriz* Scale3X() { return &ScaleX(3); }
  TScalePropsVert* Scale3Y() { return &ScaleY(3); }
  TScalePropsHoriz* Scale4X() { return &ScaleX(4); }
  TScalePropsVert* Scale4Y() { return &ScaleY(4); }
};

// The chart's picture for a screen of PixelRatio device pixels per layout pixel, ready to be shown:
// drawn at the next whole ratio and scaled down smoothly to the screen's pixels where the ratio is
// not whole, with PixelRatio as the image's device pixel ratio. Null when RenderPicture gives none.
QImage ScreenPicture(TCustomRChart& Chart, double PixelRatio);
