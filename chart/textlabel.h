#pragma once
// Text labels: TCustomTextLabel holds a label's settings with the class's own defaults, TTextLabel
// publishes them; the chart owns thirty and draws them into its data area after the items. Where the
// box, the lines and the underline of a label fall is computed here without a canvas.

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/controltypes.h"

enum TTxtLblAttachMode : uint8_t { tlamNone, tlamXOnly, tlamYOnly, tlamBoth };
enum TVerticalAlignment : uint8_t { vaTop, vaCenter, vaBottom };
enum TTxtLblMode : uint8_t { tlOff, tlsimple, tlBox, tlUnderline, tlShadow };

class TCustomTextLabel : public QObject, public TObject {
  Q_OBJECT

public:
  static constexpr int MinLayer = 1, MaxLayer = 16;
  // Longer captions are cut: no chart can show more, and measuring a megabyte of text at every
  // paint would stall the window.
  static constexpr int MaxCaptionLength = 16384;

  TCustomTextLabel();

  // Every setter stores its value and fires OnChange, changed or not.
  double PosX() const { return fPosX; }
  void SetPosX(double Value);
  double PosY() const { return fPosY; }
  void SetPosY(double Value);
  int Layer() const { return fLayer; }
  // Only 1..16; other values are ignored.
  void SetLayer(int Value);
  TTxtLblAttachMode AttachToData() const { return fAttachToData; }
  void SetAttachToData(TTxtLblAttachMode Value);
  TColor ColorBkg() const { return fColorBkg; }
  void SetColorBkg(TColor Value);
  TColor ColorBorder() const { return fColorBorder; }
  void SetColorBorder(TColor Value);
  TColor ColorShadow() const { return fColorShadow; }
  void SetColorShadow(TColor Value);
  int ShadowDx() const { return fShadowDx; }
  void SetShadowDx(int Value);
  int ShadowDy() const { return fShadowDy; }
  void SetShadowDy(int Value);
  bool Transparent() const { return fTransparent; }
  void SetTransparent(bool Value);
  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment VerticalAlignment() const { return fVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  const TFont& Font() const { return fFont; }
  void SetFont(const TFont& Value);
  TTxtLblMode Mode() const { return fMode; }
  void SetMode(TTxtLblMode Value);
  const QString& Caption() const { return fCaption; }
  // Characters below 32 other than the line feed, which separates lines, become blanks.
  void SetCaption(const QString& Value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);

  TNotifyEvent OnChange;

private:
  void Changed() {
    if (OnChange) OnChange(this);
  }
  double fPosX = 100, fPosY = 10;
  int fLayer = 1;
  TTxtLblAttachMode fAttachToData = tlamNone;
  TColor fColorBkg = clSilver;
  TColor fColorBorder = clBlack;
  TColor fColorShadow = clGray;
  int fShadowDx = 0, fShadowDy = 0;
  bool fTransparent = false;
  TAlignment fAlignment = taCenter;
  TVerticalAlignment fVerticalAlignment = vaBottom;
  TFont fFont;
  TTxtLblMode fMode = tlsimple;
  QString fCaption;
  bool fVisible = true;
};

class TTextLabel : public TCustomTextLabel {
  Q_OBJECT
  Q_PROPERTY(double PosX READ PosX WRITE SetPosX)
  Q_PROPERTY(double PosY READ PosY WRITE SetPosY)
  Q_PROPERTY(int Layer READ Layer WRITE SetLayer)
  Q_PROPERTY(TTxtLblAttachMode AttachToData READ AttachToData WRITE SetAttachToData)
  Q_PROPERTY(TColor ColorBkg READ ColorBkg WRITE SetColorBkg)
  Q_PROPERTY(TColor ColorBorder READ ColorBorder WRITE SetColorBorder)
  Q_PROPERTY(TColor ColorShadow READ ColorShadow WRITE SetColorShadow)
  Q_PROPERTY(int ShadowDx READ ShadowDx WRITE SetShadowDx)
  Q_PROPERTY(int ShadowDy READ ShadowDy WRITE SetShadowDy)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(TVerticalAlignment VerticalAlignment READ VerticalAlignment WRITE SetVerticalAlignment)
  Q_PROPERTY(TTxtLblMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
  TTextLabel() = default;
};

// Where a label's parts fall, in the pixels of the canvas it is drawn on.
struct TTextLabelLayout {
  TRect Box;                       // right and bottom edge outside, as the platform's rectangle
  QPoint UnderlineFrom, UnderlineTo;  // the end pixel is left out
  std::vector<QPoint> LineOrigins;  // the top-left corner of each line of text
};

// The caption's lines, split at line feeds.
QStringList TextLabelLines(const QString& Caption);

// Lays out a label anchored at Anchor whose lines are LineWidths wide (WholeWidth, the width of the
// caption as one text, stands in when every line is empty) and LineHeight high: the text block sits
// above, centred on or below the anchor's row by VerticalAlignment, left of, centred on or right of
// its column by Alignment; the box reaches 4 pixels beside and 2 above and below the block, each of
// them PixelSize pixels of the canvas (a high-resolution picture's pixels per pixel of the layout).
TTextLabelLayout LayOutTextLabel(QPoint Anchor, const std::vector<int>& LineWidths, int WholeWidth, int LineHeight,
                                 TAlignment Alignment, TVerticalAlignment VerticalAlignment, int PixelSize = 1);
