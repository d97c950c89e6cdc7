#pragma once
// The published settings of one chart layer's axis. The chart keeps one horizontal and one vertical
// settings object per layer and copies them into its scales (CopyPropsToScale) whenever one changes.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/canvas.h"
#include "platform/component.h"
#include "scale/dtlabel.h"
#include "scale/scaletypes.h"

class TScale;

enum TScaleLocationHoriz : uint8_t { slTop, slBottom };
enum TScaleLocationVert : uint8_t { slLeft, slRight };

class TScaleProps : public QObject, public TObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int CaptionPosX READ CaptionPosX WRITE SetCaptionPosX)
  Q_PROPERTY(int CaptionPosY READ CaptionPosY WRITE SetCaptionPosY)
  Q_PROPERTY(TAlignment CaptionAlignment READ CaptionAlignment WRITE SetCaptionAlignment)
  Q_PROPERTY(TScaleUnitAnchor CaptionAnchor READ CaptionAnchor WRITE SetCaptionAnchor)
  Q_PROPERTY(TColor ColorScale READ ColorScale WRITE SetColorScale)
  Q_PROPERTY(int DecPlaces READ DecPlaces WRITE SetDecPlaces)
  Q_PROPERTY(bool Logarithmic READ Logarithmic WRITE SetLogarithmic)
  Q_PROPERTY(TFigType LabelType READ LabelType WRITE SetLabelType)
  Q_PROPERTY(int MinTicks READ MinTicks WRITE SetMinTicks)
  Q_PROPERTY(double MinRange READ MinRange WRITE SetMinRange)
  Q_PROPERTY(double RangeLow READ RangeLow WRITE SetRangeLow)
  Q_PROPERTY(double RangeHigh READ RangeHigh WRITE SetRangeHigh)
  Q_PROPERTY(bool ShortTicks READ ShortTicks WRITE SetShortTicks)
  Q_PROPERTY(QString ScaleInscript READ ScaleInscript WRITE SetScaleInscript)
  Q_PROPERTY(int ScalePos READ ScalePos WRITE SetScalePos)
  Q_PROPERTY(QString UserTickText READ UserTickText WRITE SetUserTickText)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
  explicit TScaleProps(QObject* Owner = nullptr);
  ~TScaleProps() override;

  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& Value);
  int CaptionPosX() const { return fCaptionPosX; }
  void SetCaptionPosX(int Value);
  int CaptionPosY() const { return fCaptionPosY; }
  void SetCaptionPosY(int Value);
  TAlignment CaptionAlignment() const { return fCaptionAlignment; }
  void SetCaptionAlignment(TAlignment Value);
  TScaleUnitAnchor CaptionAnchor() const { return fCaptionAnchor; }
  void SetCaptionAnchor(TScaleUnitAnchor Value);
  TColor ColorScale() const { return fColorScale; }
  void SetColorScale(TColor Value);
  TDTLabel& DateFormat() { return *fDateFormat; }
  const TDTLabel& DateFormat() const { return *fDateFormat; }
  // Copies the seven settings of Value into the own date format.
  void SetDateFormat(const TDTLabel& Value);
  // Clamped to -3..12.
  int DecPlaces() const { return fDecPlaces; }
  void SetDecPlaces(int Value);
  // Once loading has ended, True needs both range ends >= 1e-100 and no calendar labels.
  bool Logarithmic() const { return fLogarithmic; }
  void SetLogarithmic(bool Value);
  // Calendar labels force a linear axis; durations set 4 decimals.
  TFigType LabelType() const { return fLabelType; }
  void SetLabelType(TFigType Value);
  const TFont& Font() const { return fFont; }
  void SetFont(const TFont& Value);
  // Stored unchecked: the scale clamps it.
  int MinTicks() const { return fMinTicks; }
  void SetMinTicks(int Value);
  bool Initializing() const { return fInitializing; }
  void SetInitializing(bool Value) { fInitializing = Value; }
  // A range narrower than MinRange is widened: from the new end by MinRange.
  double RangeLow() const { return fRangeLow; }
  void SetRangeLow(double Value);
  double RangeHigh() const { return fRangeHigh; }
  void SetRangeHigh(double Value);
  bool ShortTicks() const { return fShortTicks; }
  void SetShortTicks(bool Value);
  const QString& ScaleInscript() const { return fScaleInscript; }
  void SetScaleInscript(const QString& Value);
  TScaleType ScaleType() const { return fScaleType; }
  void SetScaleType(TScaleType Value);
  // The offset of the vertical or the horizontal slot, as ScaleType says.
  int ScalePos() const;
  void SetScalePos(int Value);
  int ScalePosVert() const { return fScalePosVert; }
  int ScalePosHoriz() const { return fScalePosHoriz; }
  // Values <= 1e-100 are ignored; a narrower range is widened about its centre (and only then notified).
  double MinRange() const { return fMinRange; }
  void SetMinRange(double Value);
  // Range ends written as they are, without checks or notification (the chart's own range setting).
  void StoreRangeLow(double Value) { fRangeLow = Value; }
  void StoreRangeHigh(double Value) { fRangeHigh = Value; }
  const QString& UserTickText() const { return fUserTickText; }
  void SetUserTickText(const QString& Value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);

  TNotifyEvent OnChange;

protected:
  void Changed();

private:
  QString fCaption;
  int fCaptionPosX = 0, fCaptionPosY = 0;
  TAlignment fCaptionAlignment = taCenter;
  TScaleUnitAnchor fCaptionAnchor = uaSclTopLft;
  TColor fColorScale = clBlack;
  std::unique_ptr<TDTLabel> fDateFormat;
  int fDecPlaces = -2;
  bool fLogarithmic = false;
  TFigType fLabelType = ftNum;
  TFont fFont;
  int fMinTicks = 3;
  bool fInitializing = true;
  double fRangeLow = 0, fRangeHigh = 1;
  bool fShortTicks = true;
  QString fScaleInscript;
  TScaleType fScaleType = sctXT;
  int fScalePosVert = 0, fScalePosHoriz = 0;
  double fMinRange = 1e-10;
  QString fUserTickText;
  bool fVisible = false;
};

class TScalePropsHoriz : public TScaleProps {
  Q_OBJECT
  Q_PROPERTY(TScaleLocationHoriz ScaleLocation READ ScaleLocation WRITE SetScaleLocation)

public:
  explicit TScalePropsHoriz(QObject* Owner = nullptr) : TScaleProps(Owner) {}
  TScaleLocationHoriz ScaleLocation() const { return fScaleLocation; }
  // Top puts the scale above the data area (ticks upward), bottom below it.
  void SetScaleLocation(TScaleLocationHoriz Value);

private:
  TScaleLocationHoriz fScaleLocation = slBottom;
};

class TScalePropsVert : public TScaleProps {
  Q_OBJECT
  Q_PROPERTY(TScaleLocationVert ScaleLocation READ ScaleLocation WRITE SetScaleLocation)

public:
  explicit TScalePropsVert(QObject* Owner = nullptr) : TScaleProps(Owner) {}
  TScaleLocationVert ScaleLocation() const { return fScaleLocation; }
  void SetScaleLocation(TScaleLocationVert Value);

private:
  TScaleLocationVert fScaleLocation = slLeft;
};

// The chart's geometry that places a scale's base line: its size, margins and shadow width.
struct TChartFrame {
  int Width = 0, Height = 0;
  int MarginLeft = 0, MarginRight = 0, MarginTop = 0, MarginBottom = 0;
  int ShadowWidth = 0;
};

// Copies a layer's settings into its scale: type, the margin across the axis from ScalePos, range,
// visibility, caption, colours, number format, font and date format, through the scale's setters.
void CopyPropsToScale(TScale& Scale, const TScaleProps& Props, const TChartFrame& Chart);
