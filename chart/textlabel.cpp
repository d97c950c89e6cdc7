/*
 * Stores a chart text label's settings and lays out its parts without a canvas. Each setter writes
 * its field and then calls Changed, so an OnChange handler sees the new value. LayOutTextLabel
 * does its arithmetic in 64-bit integers and clamps each coordinate only at the end.
 */
#include "chart/textlabel.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int BoxPadX = 4, BoxPadY = 2;
constexpr char16_t LineFeed = 10, FirstPrintable = 32;
// Far outside any canvas, yet clear of overflow when a canvas adds a text's width or a pen's.
constexpr int64_t CoordinateLimit = 1'000'000'000;

// Clamping happens before narrowing, so an anchor near the int limit plus padding becomes
// CoordinateLimit instead of wrapping.
int Limited(int64_t V) { return static_cast<int>(std::clamp<int64_t>(V, -CoordinateLimit, CoordinateLimit)); }

}  // namespace

TCustomTextLabel::TCustomTextLabel() = default;

void TCustomTextLabel::SetPosX(double Value) {
  fPosX = Value;
  Changed();
}

void TCustomTextLabel::SetPosY(double Value) {
  fPosY = Value;
  Changed();
}

void TCustomTextLabel::SetLayer(int Value) {
  if (Value < MinLayer || Value > MaxLayer) return;
  fLayer = Value;
  Changed();
}

void TCustomTextLabel::SetAttachToData(TTxtLblAttachMode Value) {
  fAttachToData = Value;
  Changed();
}

void TCustomTextLabel::SetColorBkg(TColor Value) {
  fColorBkg = Value;
  Changed();
}

void TCustomTextLabel::SetColorBorder(TColor Value) {
  fColorBorder = Value;
  Changed();
}

void TCustomTextLabel::SetColorShadow(TColor Value) {
  fColorShadow = Value;
  Changed();
}

void TCustomTextLabel::SetShadowDx(int Value) {
  fShadowDx = Value;
  Changed();
}

void TCustomTextLabel::SetShadowDy(int Value) {
  fShadowDy = Value;
  Changed();
}

void TCustomTextLabel::SetTransparent(bool Value) {
  fTransparent = Value;
  Changed();
}

void TCustomTextLabel::SetAlignment(TAlignment Value) {
  fAlignment = Value;
  Changed();
}

void TCustomTextLabel::SetVerticalAlignment(TVerticalAlignment Value) {
  fVerticalAlignment = Value;
  Changed();
}

void TCustomTextLabel::SetFont(const TFont& Value) {
  fFont = Value;
  Changed();
}

void TCustomTextLabel::SetMode(TTxtLblMode Value) {
  fMode = Value;
  Changed();
}

void TCustomTextLabel::SetCaption(const QString& Value) {
  // Length counts UTF-16 units. With 16385 units whose 16384th is a high surrogate, the step below
  // keeps 16383.
  qsizetype Length = std::min<qsizetype>(Value.size(), MaxCaptionLength);
  // A cut never leaves half of a character behind.
  if (Length < Value.size() && Length > 0 && Value[Length - 1].isHighSurrogate()) --Length;
  fCaption = Value.left(Length);
  // Line feeds survive the cleaning because TextLabelLines splits on them.
  for (QChar& C : fCaption)
    if (C.unicode() < FirstPrintable && C.unicode() != LineFeed) C = QLatin1Char(' ');
  Changed();
}

void TCustomTextLabel::SetVisible(bool Value) {
  fVisible = Value;
  Changed();
}

QStringList TextLabelLines(const QString& Caption) { return Caption.split(QChar(LineFeed)); }

TTextLabelLayout LayOutTextLabel(QPoint Anchor, const std::vector<int>& LineWidths, int WholeWidth, int LineHeight,
                                 TAlignment Alignment, TVerticalAlignment VerticalAlignment, int PixelSize) {
  // An empty LineWidths still counts as one line, so the block stays LineHeight high.
  const int64_t Lines = std::max<int64_t>(static_cast<int64_t>(LineWidths.size()), 1);
  int64_t Width = LineWidths.empty() ? 0 : *std::max_element(LineWidths.begin(), LineWidths.end());
  // A zero maximum, from no lines or only empty ones, falls back to WholeWidth.
  if (Width == 0) Width = WholeWidth;
  const int64_t BlockHeight = int64_t(LineHeight) * Lines;

  // (X, Y) becomes the text block's bottom-left corner.
  int64_t X = Anchor.x(), Y = Anchor.y();
  // With vaTop the block's top edge lands on the anchor row, with vaCenter its middle, and
  // otherwise its bottom.
  if (VerticalAlignment == vaTop) Y += BlockHeight;
  else if (VerticalAlignment == vaCenter) Y += BlockHeight / 2;
  if (Alignment == taRightJustify) X -= Width;
  else if (Alignment == taCenter) X -= Width / 2;

  TTextLabelLayout L;
  const int64_t PadX = int64_t(BoxPadX) * PixelSize, PadY = int64_t(BoxPadY) * PixelSize;
  L.Box = {Limited(X - PadX), Limited(Y - BlockHeight - PadY), Limited(X + Width + PadX), Limited(Y + PadY)};
  L.UnderlineFrom = QPoint(Limited(X), Limited(Y));
  L.UnderlineTo = QPoint(Limited(X + Width), Limited(Y));
  L.LineOrigins.reserve(LineWidths.size());
  for (size_t k = 0; k < LineWidths.size(); ++k) {
    int64_t Left = X;
    // Each line is aligned within the widest line's span. Centred, with Width 100 and a 60-wide
    // line, Left is X + 20.
    if (Alignment == taRightJustify) Left = X + Width - LineWidths[k];
    else if (Alignment == taCenter) Left = X + (Width - LineWidths[k]) / 2;
    // Line k's top sits Lines - k line heights above the bottom. With 3 lines of height 10 and Y
    // 50, the y values are 20, 30 and 40.
    L.LineOrigins.emplace_back(Limited(Left), Limited(Y - int64_t(LineHeight) * (Lines - int64_t(k))));
  }
  return L;
}
