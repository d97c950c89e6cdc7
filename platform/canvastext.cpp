// Text on a canvas: TFont and its Qt font, the shared cache of Qt fonts and their metrics, and the
// ink cache that remembers the pixels and width of each label, so that TextOut, TextWidth and
// TextHeight measure and draw a text once per font.

#include "platform/canvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "platform/raster.h"

using namespace raster;

namespace {

i64 MulDiv(i64 A, i64 B, i64 C) {
  const i64 P = A * B;
  return P >= 0 ? (P + C / 2) / C : -((-P + C / 2) / C);
}

// Text is measured against an image of the platform's 96 pixels per inch, as every canvas image is.
const QPaintDevice* MetricsDevice() {
  static const QImage Device(1, 1, QImage::Format_RGB32);
  return &Device;
}

}  // namespace

// ---- fonts

int TFont::Size() const { return int(MulDiv(-i64(Height), 72, 96)); }

void TFont::SetSize(int Points) { Height = int(-MulDiv(Points, 96, 72)); }

QFont TFont::ToQFont() const {
  QFont F(Name);
  F.setPixelSize(std::max(1, int(std::min<i64>(std::abs(i64(Height)), 0x7FFF))));
  F.setBold(Style & fsBold);
  F.setItalic(Style & fsItalic);
  F.setUnderline(Style & fsUnderline);
  F.setStrikeOut(Style & fsStrikeOut);
  F.setStyleStrategy(QFont::NoAntialias);
  // Whole-pixel advances, as the platform's bitmap fonts have: the width of a text is then the sum of
  // the widths of its characters, and glyphs start on pixel boundaries.
  F.setHintingPreference(QFont::PreferFullHinting);
  return F;
}

void RegisterFontSubstitutions() {
  const auto Add = [](const QString& Family, const QString& Substitute) {
    if (!QFont::substitutes(Family).contains(Substitute, Qt::CaseInsensitive))
      QFont::insertSubstitution(Family, Substitute);
  };
  Add(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  Add(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  Add(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

// ---- fonts and metrics of a canvas

struct TCanvas::TFontEntry {
  TFont Key;
  QFont Font;
  QFontMetrics Metrics;
};

namespace {
// The fonts used last, newest at the end. Qt's fonts must go before the application does, so the
// cache empties itself when the application object is destroyed.
std::vector<std::shared_ptr<const TCanvas::TFontEntry>>& FontCache() {
  static std::vector<std::shared_ptr<const TCanvas::TFontEntry>> Cache;
  static const bool Registered = (qAddPostRoutine([] { FontCache().clear(); }), true);
  (void)Registered;
  return Cache;
}
constexpr size_t FontCacheSize = 16;
}  // namespace

const QFont& TCanvas::CurrentQFont() const {
  if (fFontEntry && fFontEntry->Key == Font) return fFontEntry->Font;
  auto& Cache = FontCache();
  const auto Hit = std::find_if(Cache.rbegin(), Cache.rend(), [&](const auto& E) { return E->Key == Font; });
  if (Hit != Cache.rend()) {
    fFontEntry = *Hit;
  } else {
    const QFont Made = Font.ToQFont();
    fFontEntry = std::make_shared<const TFontEntry>(TFontEntry{Font, Made, QFontMetrics(Made, MetricsDevice())});
    if (Cache.size() == FontCacheSize) Cache.erase(Cache.begin());
    Cache.push_back(fFontEntry);
  }
  return fFontEntry->Font;
}

const QFontMetrics& TCanvas::CurrentMetrics() const {
  CurrentQFont();
  return fFontEntry->Metrics;
}

// ---- text

// The pixels a text sets, drawn once per font and text: without antialiasing a glyph's pixels do not
// depend on where the text stands, and a chart draws the same few labels at every paint.
struct TCanvas::TTextInk {
  int Left = 0, Top = 0;  // of the picture, relative to the text cell's top-left corner
  int Width = 0;
  int Advance = 0;        // the text's width as TextWidth reports it
  std::vector<std::vector<std::pair<int, int>>> Runs;  // per row: [x0, x1) runs of ink
};

namespace {

using TTextInk = TCanvas::TTextInk;

// Font face, height and style (the colour is applied when the ink is drawn), and the text.
using TTextKey = std::tuple<QString, int, uint8_t, QString>;

std::map<TTextKey, std::shared_ptr<const TTextInk>>& TextInkCache() {
  static std::map<TTextKey, std::shared_ptr<const TTextInk>> Cache;
  return Cache;
}
constexpr size_t TextInkCacheSize = 1024;

std::shared_ptr<const TTextInk> MakeTextInk(const QFont& Font, const QFontMetrics& Metrics, const QString& Text) {
  auto Ink = std::make_shared<TTextInk>();
  // Room for glyphs that reach outside their cell (italics, accents).
  const int Pad = Metrics.height();
  Ink->Left = Ink->Top = -Pad;
  Ink->Advance = Metrics.horizontalAdvance(Text);
  Ink->Width = Ink->Advance + 2 * Pad;
  QImage Picture(Ink->Width, Metrics.height() + 2 * Pad, QImage::Format_ARGB32_Premultiplied);
  Picture.fill(Qt::transparent);
  {
    QPainter Painter(&Picture);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    Painter.drawText(QPoint(Pad, Pad + Metrics.ascent()), Text);
  }
  Ink->Runs.resize(size_t(Picture.height()));
  for (int y = 0; y < Picture.height(); ++y) {
    const auto* Row = reinterpret_cast<const uint32_t*>(Picture.constScanLine(y));
    for (int x = 0; x < Picture.width();) {
      if (qAlpha(Row[x]) == 0) {
        ++x;
        continue;
      }
      const int Start = x;
      while (x < Picture.width() && qAlpha(Row[x]) != 0) ++x;
      Ink->Runs[size_t(y)].push_back({Start, x});
    }
  }
  return Ink;
}

}  // namespace

std::shared_ptr<const TTextInk> TCanvas::InkOf(const QString& Text) const {
  auto& Cache = TextInkCache();
  const TTextKey Key{Font.Name, Font.Height, Font.Style, Text};
  auto Found = Cache.find(Key);
  if (Found == Cache.end()) {
    if (Cache.size() >= TextInkCacheSize) Cache.clear();
    Found = Cache.emplace(Key, MakeTextInk(CurrentQFont(), CurrentMetrics(), Text)).first;
  }
  return Found->second;
}

void TCanvas::TextOut(int X, int Y, const QString& Text) {
  if (Text.isEmpty()) return;
  const int Width = TextWidth(Text), Height = TextHeight(Text);
  fPenPos = QPoint(int(std::clamp<i64>(i64(X) + Width, INT_MIN, INT_MAX)), Y);
  const Target T(*fImage, fClipped, fClip);
  const Box Cell{X, Y, i64(X) + Width, i64(Y) + Height};
  if (T.Empty() || Cell.Intersect(T.Clip()).Empty()) return;
  if (Brush.Style == bsSolid && Brush.Color != clNone) T.Fill(Cell, ToPixel(Brush.Color), pmCopy);
  if (Font.Color == clNone) return;

  const TTextInk& Ink = *InkOf(Text);
  const uint32_t Color = ToPixel(Font.Color);
  for (size_t Row = 0; Row < Ink.Runs.size(); ++Row)
    for (const auto& [X0, X1] : Ink.Runs[Row])
      T.Span(i64(Y) + Ink.Top + i64(Row), i64(X) + Ink.Left + X0, i64(X) + Ink.Left + X1, Color, pmCopy);
}

int TCanvas::TextWidth(const QString& Text) const { return Text.isEmpty() ? 0 : InkOf(Text)->Advance; }

int TCanvas::TextHeight(const QString& /*Text*/) const {
  const QFontMetrics& M = CurrentMetrics();
  return M.ascent() + M.descent();
}
