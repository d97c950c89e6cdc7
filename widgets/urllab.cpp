#include "widgets/urllab.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "numlib/textfuncs.h"
#include "platform/application.h"
#include "platform/color.h"
#include "platform/screenpicture.h"
#include "platform/shell.h"

namespace {

constexpr std::string_view WebPrefix = "http://";
constexpr std::string_view ProgramExtension = ".exe";

bool IsWebAddress(std::string_view Address) {
  return LowerCaseAscii(Address.substr(0, WebPrefix.size())) == WebPrefix;
}

// The extension of the file-name part, from its last "." on; addresses are written with either kind
// of separator.
bool NamesProgramFile(std::string_view Address) {
  const size_t Separator = Address.find_last_of("/\\");
  const std::string_view FileName = Separator == std::string_view::npos ? Address : Address.substr(Separator + 1);
  const size_t Dot = FileName.rfind('.');
  return Dot != std::string_view::npos && LowerCaseAscii(FileName.substr(Dot)) == ProgramExtension;
}

Qt::Alignment ToQtAlignment(TAlignment Value) {
  switch (Value) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

TUrlLab::TUrlLab(QWidget* Owner) : QLabel(Owner) {
  // Plain text: an ampersand is shown as it is and never marks a shortcut, and markup stays text.
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setAlignment(ToQtAlignment(fAlignment));
  if (Owner) fFont = ParentsFont();
  ApplyFont(fFont);
  fFontActive = fFont;
  // Until a design is loaded, the font it was created with is the one to come back to.
  fNormalFont = fFont;
}

TUrlLab::~TUrlLab() = default;

void TUrlLab::SetURL(const QString& Value) {
  fURL = QString::fromStdString(TrimBlanks(Value.toStdString()));
  Redraw();
}

void TUrlLab::SetTaskParams(const QString& Value) {
  fTaskParams = QString::fromStdString(TrimBlanks(Value.toStdString()));
  Redraw();
}

void TUrlLab::SetCaption(const QString& Value) {
  if (Value == text()) return;
  setText(Value);
  FitToText();
}

void TUrlLab::SetFont(const TFont& Value) {
  fParentFont = false;
  if (Change(fFont, Value)) ApplyFont(fFont);
}

void TUrlLab::SetFontActive(const TFont& Value) {
  fFontActive = Value;
  Redraw();
}

void TUrlLab::SetParentFont(bool Value) {
  fParentFont = Value;
  if (Value && parentWidget() && Change(fFont, ParentsFont())) ApplyFont(fFont);
}

void TUrlLab::SetAlignment(TAlignment Value) {
  if (Change(fAlignment, Value)) setAlignment(ToQtAlignment(Value));
}

void TUrlLab::SetAutoSize(bool Value) {
  if (Change(fAutoSize, Value)) FitToText();
}

void TUrlLab::SetEnabled(bool Value) { setEnabled(Value); }

void TUrlLab::SetVisible(bool Value) {
  if (!Change(fVisible, Value)) return;
  if (!Value)
    hide();
  else if (parentWidget())
    show();
}

void TUrlLab::SetWordWrap(bool Value) {
  if (Value == wordWrap()) return;
  setWordWrap(Value);
  FitToText();
}

void TUrlLab::Loaded() {
  TComponentBase::Loaded();
  if (fParentFont) SetParentFont(true);
  fNormalFont = fFont;
}

void TUrlLab::Click() {
  const std::string Address = fURL.toStdString();
  if (!Address.empty()) {
    const std::string Prefix = "Component \"" + objectName().toStdString() + "\"";
    if (IsWebAddress(Address)) {
      QPointer<TUrlLab> Self(this);
      OpenWebAddress(Address);
      if (!Self) return;  // closed while the shell worked: nobody is left to be clicked
    } else if (NamesProgramFile(Address)) {
      const int Result = ShellExecute("open", Address, fTaskParams.toStdString());
      if (Result <= 32 && Result != -1)
        throw EOxlanURLLabError(Prefix + ": Cannot start executable (errnum=" + std::to_string(Result) + ")");
    } else {
      throw EOxlanURLLabError(Prefix + ": URL of URLLab is invalid");
    }
  }
  if (OnClick) OnClick(this);
}

void TUrlLab::OpenWebAddress(const std::string& Address) {
  // The browser may take a while to come up: the busy cursor says the click was taken. Whatever the
  // shell does, the label gets its own cursor back.
  QPointer<TUrlLab> Self(this);
  const bool HadCursor = testAttribute(Qt::WA_SetCursor);
  const QCursor Remembered = cursor();
  struct TRestoreCursor {
    QPointer<TUrlLab>& Label;
    bool HadCursor;
    const QCursor& Remembered;
    ~TRestoreCursor() {
      if (!Label) return;
      if (HadCursor)
        Label->setCursor(Remembered);
      else
        Label->unsetCursor();
    }
  } Restore{Self, HadCursor, Remembered};
  setCursor(Qt::BusyCursor);
  QCoreApplication::processEvents();
  ShellExecute("", Address, "");  // a browser that does not come up is not reported
}

QImage TUrlLab::RenderPicture(const TCanvasDevice& Device) const {
  const double Scale = Device.Scale();
  const long long PictureWidth = Device.Length(width()), PictureHeight = Device.Length(height());
  if (PictureWidth < 1 || PictureHeight < 1 || PictureWidth > MaxBitmapSide || PictureHeight > MaxBitmapSide ||
      PictureWidth * PictureHeight > MaxBitmapPixels)
    return {};
  QImage Picture(int(PictureWidth), int(PictureHeight), QImage::Format_ARGB32_Premultiplied);
  Picture.fill(Qt::transparent);
  // Drawn in the label's own coordinates, as the label draws itself: the painter makes the font as
  // many pixels high as the device has per pixel of the label.
  Picture.setDevicePixelRatio(Scale);
  {
    QPainter Painter(&Picture);
    Painter.setFont(font());  // what a painter on the label itself starts with
    const Qt::Alignment Flags = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&Painter, contentsRect(), int(Flags) | (wordWrap() ? Qt::TextWordWrap : 0), palette(),
                          isEnabled(), text(), foregroundRole());
  }
  Picture.setDevicePixelRatio(1);
  return Picture;
}

TUrlLab::TScreenPictureKey TUrlLab::ScreenPictureKey() const {
  return {text(),  font(), palette().color(foregroundRole()), isEnabled(), size(), alignment(),
          wordWrap(), devicePixelRatioF()};
}

void TUrlLab::paintEvent(QPaintEvent* Event) {
  const double Ratio = devicePixelRatioF();
  // A plain screen, and a whole ratio where the text is drawn at the screen's pixels already.
  if (Ratio <= 1 || Ratio == WholePixelRatio(Ratio)) return QLabel::paintEvent(Event);
  const TScreenPictureKey Key = ScreenPictureKey();
  if (fScreenPicture.isNull() || !(Key == fScreenPictureKey)) {
    fScreenPictureKey = Key;
    fScreenPicture = ScreenPicture(size(), Ratio, [this](const TCanvasDevice& Device) { return RenderPicture(Device); });
  }
  if (fScreenPicture.isNull()) return QLabel::paintEvent(Event);
  QPainter(this).drawImage(QPointF(0, 0), fScreenPicture);
}

void TUrlLab::enterEvent(QEnterEvent* Event) {
  QLabel::enterEvent(Event);
  GuardEvent([&] {
    if (OnMouseEnter) OnMouseEnter(this);
    if (isEnabled()) SetFont(fFontActive);
  });
}

void TUrlLab::leaveEvent(QEvent* Event) {
  QLabel::leaveEvent(Event);
  GuardEvent([&] {
    if (OnMouseLeave) OnMouseLeave(this);
    if (isEnabled()) SetFont(fNormalFont);
  });
}

void TUrlLab::mousePressEvent(QMouseEvent* Event) {
  // The label's press: the panel under it does not act on it as well.
  Event->accept();
  if (Event->button() == Qt::LeftButton) fPressed = true;
  const QPoint P = Event->position().toPoint();
  GuardEvent([&] {
    if (OnMouseDown) OnMouseDown(this, Event->button(), Event->modifiers(), P.x(), P.y());
  });
}

void TUrlLab::mouseReleaseEvent(QMouseEvent* Event) {
  Event->accept();
  const QPoint P = Event->position().toPoint();
  const bool Clicked = fPressed && Event->button() == Qt::LeftButton && rect().contains(P);
  if (Event->button() == Qt::LeftButton) fPressed = false;
  QPointer<TUrlLab> Self(this);
  // A failed click skips the mouse-up handler, as an exception leaving the click would.
  GuardEvent([&] {
    if (Clicked) Click();
    if (Self && OnMouseUp) OnMouseUp(this, Event->button(), Event->modifiers(), P.x(), P.y());
  });
}

void TUrlLab::mouseMoveEvent(QMouseEvent* Event) {
  Event->accept();
  const QPoint P = Event->position().toPoint();
  GuardEvent([&] {
    if (OnMouseMove) OnMouseMove(this, Event->modifiers(), P.x(), P.y());
  });
}

// The second press of a double click is no press of its own: its release does not click again.
void TUrlLab::mouseDoubleClickEvent(QMouseEvent* Event) {
  Event->accept();
  if (Event->button() != Qt::LeftButton) return;
  GuardEvent([&] {
    if (OnDblClick) OnDblClick(this);
  });
}

void TUrlLab::ApplyFont(const TFont& Value) {
  setFont(Value.ToQFont());
  // The disabled look keeps the platform's grey text.
  QPalette Palette = palette();
  const QColor Color = ToQColor(Value.Color);
  Palette.setColor(QPalette::Active, QPalette::WindowText, Color);
  Palette.setColor(QPalette::Inactive, QPalette::WindowText, Color);
  setPalette(Palette);
  FitToText();
}

TFont TUrlLab::ParentsFont() const {
  const QWidget* Parent = parentWidget();
  if (!Parent) return fFont;
  const QFont Source = Parent->font();
  TFont Result;
  Result.Name = Source.family();
  if (Source.pixelSize() > 0)
    Result.Height = -Source.pixelSize();
  else if (Source.pointSizeF() > 0)
    Result.Height = -static_cast<int>(std::lround(Source.pointSizeF() * 96 / 72));
  Result.Style = static_cast<uint8_t>((Source.bold() ? fsBold : 0) | (Source.italic() ? fsItalic : 0) |
                                      (Source.underline() ? fsUnderline : 0) | (Source.strikeOut() ? fsStrikeOut : 0));
  Result.Color = FromQColor(Parent->palette().color(QPalette::Active, QPalette::WindowText));
  return Result;
}

void TUrlLab::FitToText() {
  if (!fAutoSize) return;
  // A wrapping label keeps its width and grows or shrinks in height, as a wrapped caption should.
  if (wordWrap())
    resize(width(), std::max(heightForWidth(width()), 0));
  else
    resize(sizeHint());
}

void TUrlLab::Redraw() {
  if (isVisible()) update();
}
