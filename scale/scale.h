#pragma once
// TScale: one axis of a chart (or a stand-alone axis on a form). It holds its range and settings, maps
// data values to pixels, and draws a base line, ticks, labels and a caption for a linear, logarithmic,
// duration or calendar range. The ticks and texts come from the walks in ticks.h; this class keeps the
// settings, the transform and the tick list, and paints (scalepaint.cpp).

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "scale/axismap.h"
#include "scale/dtlabel.h"
#include "scale/scaletypes.h"
#include "scale/ticks.h"

using TScaleTickDrawnEvent = std::function<void(TObject* Sender, TCanvas*& Canvas, TScaleType ScaleType,
                                                double CurrentTickPos, int ChartX, int ChartY)>;
using TScaleRenderedEvent = std::function<void(TObject* Sender, TCanvas& Canvas)>;

class TScale : public QWidget, public TComponentBase {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int CaptionPosX READ CaptionPosX WRITE SetCaptionPosX)
  Q_PROPERTY(int CaptionPosY READ CaptionPosY WRITE SetCaptionPosY)
  Q_PROPERTY(TAlignment CaptionAlignment READ CaptionAlignment WRITE SetCaptionAlignment)
  Q_PROPERTY(TScaleUnitAnchor CaptionAnchor READ CaptionAnchor WRITE SetCaptionAnchor)
  Q_PROPERTY(TColor ColorBackGnd READ ColorBackGnd WRITE SetColorBackGnd)
  Q_PROPERTY(TColor ColorScale READ ColorScale WRITE SetColorScale)
  Q_PROPERTY(TColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
  Q_PROPERTY(int DecPlaces READ DecPlaces WRITE SetDecPlaces)
  Q_PROPERTY(TFrameStyle FrameStyle READ FrameStyle WRITE SetFrameStyle)
  Q_PROPERTY(TFigType LabelType READ LabelType WRITE SetLabelType)
  Q_PROPERTY(bool Logarithmic READ Logarithmic WRITE SetLogarithmic)
  Q_PROPERTY(int MarginTop READ MarginTop WRITE SetMarginTop)
  Q_PROPERTY(int MarginBottom READ MarginBottom WRITE SetMarginBottom)
  Q_PROPERTY(int MarginLeft READ MarginLeft WRITE SetMarginLeft)
  Q_PROPERTY(int MarginRight READ MarginRight WRITE SetMarginRight)
  Q_PROPERTY(int MinTicks READ MinTicks WRITE SetMinTicks)
  Q_PROPERTY(int NumTicks READ NumTicks)
  Q_PROPERTY(double RangeLow READ RangeLow WRITE SetRangeLow)
  Q_PROPERTY(double RangeHigh READ RangeHigh WRITE SetRangeHigh)
  Q_PROPERTY(bool ShortTicks READ ShortTicks WRITE SetShortTicks)
  Q_PROPERTY(bool ShowBaseLine READ ShowBaseLine WRITE SetShowBaseLine)
  Q_PROPERTY(QString ScaleInscript READ ScaleInscript WRITE SetScaleInscript)
  Q_PROPERTY(TScaleType ScaleType READ ScaleType WRITE SetScaleType)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(QString UserTickText READ UserTickText WRITE SetUserTickText)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
  static constexpr int TickListCapacity = static_cast<int>(RecordedTicks);
  static constexpr int InitialSize = 400;

  explicit TScale(QWidget* Owner = nullptr);
  ~TScale() override;

  // ---- range and transform ----
  double RangeLow() const { return fRangeLow; }
  double RangeHigh() const { return fRangeHigh; }
  // Equal ends are moved apart: the other end becomes the new value + 1.
  void SetRangeLow(double Value);
  void SetRangeHigh(double Value);
  bool Logarithmic() const { return fMap.Logarithmic(); }
  // True only while Initializing, or with both ends >= 1e-100 and no calendar labels; else kept.
  void SetLogarithmic(bool Value);
  double PixPerUnit() const { return static_cast<double>(fMap.Factor()); }
  double PixOffset() const { return static_cast<double>(fMap.Offset()); }
  const TAxisMap& Map() const { return fMap; }
  void CalcTransform();
  // The pixel along the axis of a data value.
  int ValueToPixel(double Value) const;

  // ---- settings ----
  TScaleType ScaleType() const { return fScaleType; }
  void SetScaleType(TScaleType Value);
  TFigType LabelType() const { return fLabelType; }
  void SetLabelType(TFigType Value);
  int DecPlaces() const { return fDecPlaces; }
  void SetDecPlaces(int Value);
  int MinTicks() const { return fMinTicks; }
  void SetMinTicks(int Value);
  bool ShortTicks() const { return fShortTicks; }
  void SetShortTicks(bool Value);
  bool ShowBaseLine() const { return fShowBaseLine; }
  void SetShowBaseLine(bool Value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value);
  int MarginTop() const { return fMarginTop; }
  int MarginBottom() const { return fMarginBottom; }
  int MarginLeft() const { return fMarginLeft; }
  int MarginRight() const { return fMarginRight; }
  void SetMarginTop(int Value);
  void SetMarginBottom(int Value);
  void SetMarginLeft(int Value);
  void SetMarginRight(int Value);
  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& Value);
  int CaptionPosX() const { return fCaptionPosX; }
  int CaptionPosY() const { return fCaptionPosY; }
  void SetCaptionPosX(int Value);
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return fCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return fCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  const QString& UserTickText() const { return fUserTickText; }
  void SetUserTickText(const QString& Value);
  const QString& ScaleInscript() const { return fScaleInscript; }
  void SetScaleInscript(const QString& Value);
  TDTLabel& DateFormat() { return *fDateFormat; }
  // Copies the settings of Value into the scale's own date format.
  void SetDateFormat(const TDTLabel& Value);

  // ---- colours, frame, font ----
  TColor ColorScale() const { return fColorScale; }
  void SetColorScale(TColor Value);
  TColor ColorBackGnd() const { return fColorBackGnd; }
  void SetColorBackGnd(TColor Value);
  TFrameStyle FrameStyle() const { return fFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  TColorScheme ColorScheme() const { return fColorScheme; }
  // Selects the frame's shadow and light colours: grey and white, or the system's.
  void SetColorScheme(TColorScheme Value);
  TColor FrameColorDark() const { return fFrameColorDark; }
  TColor FrameColorShadow() const { return fFrameColorShadow; }
  TColor FrameColorLight() const { return fFrameColorLight; }
  TFont& Font() { return fFont; }
  const TFont& Font() const { return fFont; }
  void SetFont(const TFont& Value);

  // The scale's own visibility (a chart's scales are never shown as widgets, whatever this says).
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);

  // ---- tick list of the last drawing ----
  int NumTicks() const { return fNumTicks; }
  // The Index-th (1-based) recorded tick; 0 outside 1..NumTicks.
  double TickValue(int Index) const;

  // ---- painting ----
  bool Initializing() const { return fInitializing; }
  bool PaintSuspended() const { return fPaintSuspended; }
  void SetPaintSuspended(bool Value);
  void ForcePaint();
  bool InChart() const { return fInChart; }
  void SetInChart(bool Value);
  // Not owning: the canvas the scale draws into instead of its own bitmap (a chart's picture). It must
  // outlive the scale or be set back to none first.
  TCanvas* TargetCanvas() const { return fTargetCanvas; }
  void SetTargetCanvas(TCanvas* Canvas, int Left, int Top);
  // Paints at once when opaque or in a chart; a transparent stand-alone scale is painted with its parent.
  void Redraw();
  void Paint();
  void DrawVertScale(TCanvas*& Canvas, int X);
  void DrawHorizScale(TCanvas*& Canvas, int Y);
  // The picture of an opaque stand-alone scale (its own canvas); empty before the first paint.
  const TBitmap& Bitmap() const { return fBitmap; }

  // ---- component protocol ----
  void Assign(const TScale& Source);
  void AssignTo(TScale& Dest) const { Dest.Assign(*this); }
  void Loaded() override;
  // The window exists: painting may start.
  void CreateWnd();
  void SetBounds(int Left, int Top, int Width, int Height);
  int Width() const { return width(); }
  int Height() const { return height(); }

  TScaleTickDrawnEvent OnScaleTickDrawn;
  TScaleRenderedEvent OnBeforeScaleRendered;
  TScaleRenderedEvent OnAfterScaleRendered;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  TTickSettings TickSettings() const;
  void DrawTicks(TCanvas*& Canvas, int BaseLine, bool Vertical);
  void DrawLabel(TCanvas& Canvas, int BaseLine, int Pixel, bool Vertical, const TScaleTick& Tick, int NumberHeight,
                 bool CalendarLabel);
  void PlaceHorizLabel(TCanvas& Canvas, int X, int Y, const QString& Text);
  void DrawMessage(TCanvas& Canvas, int BaseLine, bool Vertical, const std::vector<std::string>& Lines);
  void DrawCaption(TCanvas& Canvas, int BaseLine, bool Vertical);
  void DrawBaseLine(TCanvas& Canvas, int OriginX, int OriginY);
  void DrawFrame(TCanvas& Canvas);
  void RecordTick(double Value);
  void DateFormatChanged(TObject* Sender);

  TFrameStyle fFrameStyle = fsLowered;
  TColor fColorScale = clBlack;
  TColor fColorBackGnd = clBtnFace;
  TColor fFrameColorDark = clBlack;
  TColor fFrameColorShadow = clGray;
  TColor fFrameColorLight = clWhite;
  TColorScheme fColorScheme = csBWG;
  // Kind, factor and offset of the axis; the factor and offset are doubles, as published.
  TAxisMap fMap{1.0, 0.0, false};
  double fRangeHigh = 100.0;
  double fRangeLow = 0.0;
  bool fShortTicks = true;
  int fNumTicks = 0;
  int fMinTicks = 3;
  int fDecPlaces = -2;
  bool fInitializing = true;
  bool fShowBaseLine = true;
  bool fTransparent = false;
  TFigType fLabelType = ftNum;
  std::unique_ptr<TDTLabel> fDateFormat;
  int fMarginTop = 20, fMarginBottom = 20, fMarginRight = 20, fMarginLeft = 20;
  bool fInChart = false;
  int fCaptionPosX = 4, fCaptionPosY = 4;
  TAlignment fCaptionAlignment = taCenter;
  TScaleUnitAnchor fCaptionAnchor = uaSclTopLft;
  QString fUserTickText;
  QString fScaleInscript;
  std::vector<double> fTickValues;
  QString fCaption;
  TCanvas* fTargetCanvas = nullptr;
  int fTargetLeft = 0, fTargetTop = 0;
  TScaleType fScaleType = sctXB;
  bool fPaintSuspended = true;
  bool fVisible = true;
  TFont fFont;
  TBitmap fBitmap;  // the own canvas of a stand-alone scale
};
