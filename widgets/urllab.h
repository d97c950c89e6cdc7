#pragma once
// TUrlLab: a text label that acts as a link. While the mouse is over it the text shows in a second
// font; a click opens its URL in the default web browser, or starts a program file with parameters.

#include <QImage>
#include <QLabel>
#include <QString>
#include <functional>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/controltypes.h"
#include "platform/exceptions.h"

class EOxlanURLLabError : public Exception {
  using Exception::Exception;
};

class TUrlLab : public QLabel, public TComponentBase {
  Q_OBJECT
  Q_PROPERTY(QString URL READ URL WRITE SetURL)
  Q_PROPERTY(QString TaskParams READ TaskParams WRITE SetTaskParams)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)

public:
  explicit TUrlLab(QWidget* Owner = nullptr);
  ~TUrlLab() override;

  QString URL() const { return fURL; }
  // Stored without leading and trailing blanks.
  void SetURL(const QString& Value);
  QString TaskParams() const { return fTaskParams; }
  // Stored without leading and trailing blanks.
  void SetTaskParams(const QString& Value);

  // The label's text itself: QLabel's "text" and this are one value.
  QString Caption() const { return text(); }
  void SetCaption(const QString& Value);

  const TFont& Font() const { return fFont; }
  // Shows the text in Value (face, size, style and colour) and, as any explicit font does, stops
  // following the parent's font.
  void SetFont(const TFont& Value);
  const TFont& FontActive() const { return fFontActive; }
  void SetFontActive(const TFont& Value);
  // The font as loaded from the design; leaving the label goes back to it.
  const TFont& NormalFont() const { return fNormalFont; }
  bool ParentFont() const { return fParentFont; }
  // True takes the parent widget's font and text colour at once (when there is a parent).
  void SetParentFont(bool Value);

  TAlignment Alignment() const { return fAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return fAutoSize; }
  // True fits the label to its text now and after every change of text or font.
  void SetAutoSize(bool Value);
  // The label's own enabled state: a disabled parent does not change it (though it stops the hover).
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool Value);
  bool Visible() const { return fVisible; }
  // A label without a parent is never shown as a window of its own.
  void SetVisible(bool Value);
  bool WordWrap() const { return wordWrap(); }
  void SetWordWrap(bool Value);

  // Opens URL (a web address), starts it (a program file) or raises EOxlanURLLabError; then fires
  // OnClick. An empty URL only fires OnClick. A mouse click reaches this through the application's
  // default exception report; callers of Click itself see the exception.
  void Click();

  void Loaded() override;

  // The label's text drawn for Device as the label shows it (its font, colour, alignment, wrapping
  // and enabled look), on transparent pixels, as large as the control in the device's pixels: the
  // font is at its point size. A null image when the picture would exceed the largest bitmap.
  QImage RenderPicture(const TCanvasDevice& Device) const;

  using TMouseEvent = std::function<void(TObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                         int X, int Y)>;
  using TMouseMoveEvent = std::function<void(TObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
  // Puts Value on the screen: the Qt font and the palette's text colour.
  void ApplyFont(const TFont& Value);
  // The parent widget's font and text colour as a TFont; the current font when there is no parent.
  TFont ParentsFont() const;
  // Opens a web address with the busy cursor on the label while the shell works.
  void OpenWebAddress(const std::string& Address);
  void FitToText();
  void Redraw();

  QString fURL;
  QString fTaskParams;
  TFont fFont;
  TFont fFontActive;
  TFont fNormalFont;
  bool fParentFont = true;
  TAlignment fAlignment = taLeftJustify;
  bool fAutoSize = true;
  bool fVisible = true;
  bool fPressed = false;  // a left press inside the label that a release may turn into a click

  // What the picture for a high-resolution screen was drawn from, and the picture.
  struct TScreenPictureKey {
    QString Text;
    QFont Font;
    QColor Color;
    bool Enabled = true;
    QSize Size;
    Qt::Alignment Alignment;
    bool WordWrap = false;
    double Ratio = 0;
    bool operator==(const TScreenPictureKey&) const = default;
  };
  TScreenPictureKey ScreenPictureKey() const;
  TScreenPictureKey fScreenPictureKey;
  QImage fScreenPicture;
};
