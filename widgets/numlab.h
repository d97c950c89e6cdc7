#pragma once
// TNumLab: one number in a framed field, with an optional caption left of the field and an optional
// text right of it, all on one line. The number text comes from numlabtext.h; this class keeps the
// settings and paints (numlabpaint.cpp).

#include <QString>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/controltypes.h"
#include "widgets/numlabtext.h"

using TBeforeDisplayEvent = std::function<void(TObject* Sender, QString& Text)>;

class TNumLab : public QWidget, public TComponentBase {
  Q_OBJECT
  Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(TColor ColorLabBakG READ ColorLabBakG WRITE SetColorLabBakG)
  Q_PROPERTY(TColor ColorLabText READ ColorLabText WRITE SetColorLabText)
  Q_PROPERTY(TColor ColorOutBakG READ ColorOutBakG WRITE SetColorOutBakG)
  Q_PROPERTY(TColor ColorOutText READ ColorOutText WRITE SetColorOutText)
  Q_PROPERTY(TColorScheme ColorScheme READ ColorScheme WRITE SetColorScheme)
  Q_PROPERTY(bool Comma READ Comma WRITE SetComma)
  Q_PROPERTY(TDisplay DisplayType READ DisplayType WRITE SetDisplayType)
  Q_PROPERTY(QString DTFormat READ DTFormat WRITE SetDTFormat)
  Q_PROPERTY(bool Empty READ Empty WRITE SetEmpty)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool ForcePlusSign READ ForcePlusSign WRITE SetForcePlusSign)
  Q_PROPERTY(TFrameStyle FrameStyle READ FrameStyle WRITE SetFrameStyle)
  Q_PROPERTY(int LabelWidth READ LabelWidth WRITE SetLabelWidth)
  Q_PROPERTY(int LeftSpace READ LeftSpace WRITE SetLeftSpace)
  Q_PROPERTY(QString LeftText READ LeftText WRITE SetLeftText)
  Q_PROPERTY(TAlignment LeftTextAlignment READ LeftTextAlignment WRITE SetLeftTextAlignment)
  Q_PROPERTY(QString OverflowIndicator READ OverflowIndicator WRITE SetOverflowIndicator)
  Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
  Q_PROPERTY(QString RightText READ RightText WRITE SetRightText)
  Q_PROPERTY(TAlignment RightTextAlignment READ RightTextAlignment WRITE SetRightTextAlignment)
  Q_PROPERTY(QString StateText READ StateText WRITE SetStateText)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(double Value READ Value WRITE SetValue)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
  static constexpr int InitialWidth = 160, InitialHeight = 28;

  explicit TNumLab(QWidget* Owner = nullptr);
  ~TNumLab() override;

  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment Value);
  TColor ColorLabBakG() const { return fColorLabBakG; }
  void SetColorLabBakG(TColor Value);
  TColor ColorLabText() const { return fColorLabText; }
  void SetColorLabText(TColor Value);
  TColor ColorOutBakG() const { return fColorOutBakG; }
  void SetColorOutBakG(TColor Value);
  TColor ColorOutText() const { return fColorOutText; }
  void SetColorOutText(TColor Value);
  TColorScheme ColorScheme() const { return fColorScheme; }
  // Also selects the frame's shadow and light colours.
  void SetColorScheme(TColorScheme Value);
  bool Comma() const { return fFormat.Comma; }
  void SetComma(bool Value);
  TDisplay DisplayType() const { return fFormat.DisplayType; }
  void SetDisplayType(TDisplay Value);
  QString DTFormat() const { return QString::fromStdString(fFormat.DTFormat); }
  void SetDTFormat(const QString& Value);
  bool Empty() const { return fEmpty; }
  void SetEmpty(bool Value);
  // The control's own enabled state: a disabled parent does not change it (nor its look).
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool Value);
  bool ForcePlusSign() const { return fFormat.ForcePlusSign; }
  void SetForcePlusSign(bool Value);
  TFrameStyle FrameStyle() const { return fFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  int LabelWidth() const { return fLabelWidth; }
  void SetLabelWidth(int Value);
  int LeftSpace() const { return fLeftSpace; }
  // Negative values are ignored; values beyond Width are cut to it.
  void SetLeftSpace(int Value);
  QString LeftText() const { return fLeftText; }
  void SetLeftText(const QString& Value);
  TAlignment LeftTextAlignment() const { return fLeftTextAlignment; }
  void SetLeftTextAlignment(TAlignment Value);
  QString OverflowIndicator() const { return QString::fromStdString(fFormat.OverflowIndicator); }
  void SetOverflowIndicator(const QString& Value);
  int Precision() const { return fFormat.Precision; }
  // Negative values are ignored; values beyond 15 are cut to 15.
  void SetPrecision(int Value);
  QString RightText() const { return fRightText; }
  void SetRightText(const QString& Value);
  TAlignment RightTextAlignment() const { return fRightTextAlignment; }
  void SetRightTextAlignment(TAlignment Value);
  QString StateText() const { return QString::fromStdString(fFormat.StateText); }
  void SetStateText(const QString& Value);
  bool Transparent() const { return fTransparent; }
  // True invalidates (the parent's picture must be there first); false paints at once.
  void SetTransparent(bool Value);
  double Value() const { return fValue; }
  // Stored and repainted only when it compares unequal to the current value.
  void SetValue(double Value);
  TFont& Font() { return fFont; }
  const TFont& Font() const { return fFont; }
  void SetFont(const TFont& Value);
  bool Visible() const { return fVisible; }
  void SetVisible(bool Value);

  TColor ColorFrameBlack() const { return fColorFrameBlack; }
  TColor ColorFrameShadow() const { return fColorFrameShadow; }
  TColor ColorFrameLight() const { return fColorFrameLight; }
  // The part the mouse last moved over: 0 left text, 1 number field, 2 right text.
  int MouseArea() const { return fMouseArea; }

  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetBounds(int Left, int Top, int Width, int Height);

  // The number text as painting shows it (runs OnBeforeDisplay); empty when Empty.
  QString DisplayedText();

  // The paint routine: composes the picture of the control in its off-screen bitmap and has it shown.
  // Nothing happens while loading or when the control is not Visible.
  void Paint();
  // The picture of the last Paint (white where a transparent label lets its parent show).
  const TBitmap& Bitmap() const { return fBitmap; }
  // Composes the picture and puts it on Canvas with its top-left corner at (X, Y): a plain copy, or for
  // a transparent label the field's backing rectangle and then the picture AND-ed with what is there.
  void PaintTo(TCanvas& Canvas, int X, int Y);
  // The label's picture drawn for Device, as large as the control in the device's pixels: every
  // length of the layout multiplied by Device.Scale(), the fonts at their point size, the number text
  // the one the control shows. For a plain screen it is the control's own picture (composed anew). A
  // null image when the picture would exceed the largest bitmap.
  QImage RenderPicture(const TCanvasDevice& Device);

  void Assign(const TNumLab& Source);
  // Dest assigns from this label (the only class a label can be assigned to).
  void AssignTo(TNumLab& Dest) const { Dest.Assign(*this); }
  void Loaded() override;

  TBeforeDisplayEvent OnBeforeDisplay;
  using TMouseEvent = std::function<void(TObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                         int X, int Y)>;
  using TMouseMoveEvent = std::function<void(TObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
  // Draws the whole control into fBitmap (steps before the copy to the screen).
  void Compose();
  // Draws the whole control on Canvas, a plain screen's or another device's of the control's size.
  void Draw(TCanvas& Canvas);
  // A side text at X; disabled, with its white copy WhiteShift layout pixels aside and one lower.
  void DrawSideText(TCanvas& Canvas, const QString& Text, int X, int WhiteShift, int Y);
  void DrawFrame(TCanvas& Canvas);
  void DrawNumber(TCanvas& Canvas, int Y);
  // The number text measured in Canvas's font, OnBeforeDisplay included.
  TNumLabText ComputeText(TCanvas& Canvas);
  // The colour of the rectangle a transparent label puts under its picture.
  TColor TransparentBacking() const;
  TRect TransparentBackingRect() const;

  bool fStale = true;     // fBitmap no longer shows the settings: compose before showing it
  bool fPressed = false;  // a press inside the control that a release may turn into a click

  TNumLabFormat fFormat;
  TAlignment fAlignment = taCenter;
  TColor fColorLabBakG = clBtnFace;
  TColor fColorLabText = clBlack;
  TColor fColorOutBakG = clBtnFace;
  TColor fColorOutText = clBlack;
  TColorScheme fColorScheme = csBWG;
  TColor fColorFrameBlack = clBlack;
  TColor fColorFrameShadow = RGB(128, 128, 128);
  TColor fColorFrameLight = clWhite;
  bool fEmpty = false;
  TFrameStyle fFrameStyle = fsLowered;
  int fLabelWidth = 80;
  int fLeftSpace = 35;
  QString fLeftText;
  TAlignment fLeftTextAlignment = taRightJustify;
  QString fRightText;
  TAlignment fRightTextAlignment = taLeftJustify;
  bool fTransparent = false;
  double fValue = 0;
  bool fVisible = true;
  int fMouseArea = 0;
  TFont fFont;
  TBitmap fBitmap;
  QImage fScreenPicture;  // the picture at a high-resolution screen's pixels, as last shown
};
