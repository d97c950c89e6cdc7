#include "platform/canvas.h"

#include <QCoreApplication>

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <span>

// Lines, outlines and fills are rasterised here rather than by QPainter: the pictures must leave out
// end points and right/bottom edges exactly, and an xor pen must touch every pixel once so that drawing
// twice restores the picture. QPainter only renders glyphs.

namespace {

using i64 = long long;

// Wider pens are clamped: a pen is stamped along the line, so its cost grows with the width.
constexpr int MaxPenWidth = 1024;

// A pixel rectangle, right and bottom outside. 64-bit so that corners far outside the image cannot
// overflow while they are moved or widened.
struct Box {
  i64 l = 0, t = 0, r = 0, b = 0;
  bool Empty() const { return l >= r || t >= b; }
  Box Intersect(const Box& o) const {
    return {std::max(l, o.l), std::max(t, o.t), std::min(r, o.r), std::min(b, o.b)};
  }
  Box Grow(i64 d) const { return {l - d, t - d, r + d, b + d}; }
};

Box NormalBox(i64 x1, i64 y1, i64 x2, i64 y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// TColor (red in the low byte) -> the image's 0xAARRGGBB with an opaque alpha.
uint32_t ToPixel(TColor Color) {
  const TColor V = ColorToRGB(Color);
  return 0xFF000000u | ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}

TColor FromPixel(uint32_t P) { return ((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16); }

bool Is32Bit(QImage::Format F) {
  return F == QImage::Format_RGB32 || F == QImage::Format_ARGB32 || F == QImage::Format_ARGB32_Premultiplied;
}

struct CopyOp {
  static void Apply(uint32_t& P, uint32_t C) { P = C; }
};
struct XorOp {
  static void Apply(uint32_t& P, uint32_t C) { P = (P ^ C) | 0xFF000000u; }
};
struct NotXorOp {
  static void Apply(uint32_t& P, uint32_t C) { P = ~(P ^ C) | 0xFF000000u; }
};

// Calls F with the operation of Mode as a type, so that per-pixel loops are compiled for each mode.
template <class F>
void WithMode(TPenMode Mode, F&& Fn) {
  switch (Mode) {
    case pmXor: Fn(XorOp{}); break;
    case pmNotXor: Fn(NotXorOp{}); break;
    default: Fn(CopyOp{}); break;
  }
}

// Writable pixels of an image, limited to the clipping box.
class Target {
public:
  Target(QImage& Image, bool Clipped, const TRect& Clip) {
    if (Image.isNull()) return;
    // A canvas draws in 32 bits; an image handed over in another format becomes RGB32 for good.
    if (!Is32Bit(Image.format())) Image = Image.convertToFormat(QImage::Format_RGB32);
    fBits = Image.bits();
    fStride = Image.bytesPerLine();
    fClip = {0, 0, Image.width(), Image.height()};
    if (Clipped) fClip = fClip.Intersect({Clip.Left, Clip.Top, Clip.Right, Clip.Bottom});
    if (fClip.Empty()) fBits = nullptr;
  }
  bool Empty() const { return fBits == nullptr; }
  const Box& Clip() const { return fClip; }
  uint32_t* Row(i64 y) const { return reinterpret_cast<uint32_t*>(fBits + y * fStride); }

  static void Combine(uint32_t& P, uint32_t C, TPenMode Mode) {
    WithMode(Mode, [&](auto Op) { decltype(Op)::Apply(P, C); });
  }
  bool Inside(i64 x, i64 y) const { return x >= fClip.l && x < fClip.r && y >= fClip.t && y < fClip.b; }
  void Plot(i64 x, i64 y, uint32_t C, TPenMode Mode) const {
    if (Inside(x, y)) Combine(Row(y)[x], C, Mode);
  }
  void Span(i64 y, i64 x0, i64 x1, uint32_t C, TPenMode Mode) const {
    if (y < fClip.t || y >= fClip.b) return;
    x0 = std::max(x0, fClip.l);
    x1 = std::min(x1, fClip.r);
    if (x0 >= x1) return;
    uint32_t* P = Row(y);
    if (Mode == pmCopy) {  // the common case: window, data area and bar fills
      std::fill(P + x0, P + x1, C);
      return;
    }
    WithMode(Mode, [&](auto Op) {
      for (i64 x = x0; x < x1; ++x) decltype(Op)::Apply(P[x], C);
    });
  }
  void Fill(const Box& B, uint32_t C, TPenMode Mode) const {
    const Box R = B.Intersect(fClip);
    if (R.Empty()) return;
    if (Mode == pmCopy) {
      // One row by value, the others copied from it: block copies are much faster than filling.
      Span(R.t, R.l, R.r, C, Mode);
      const size_t Bytes = size_t(R.r - R.l) * sizeof(uint32_t);
      for (i64 y = R.t + 1; y < R.b; ++y) std::memcpy(Row(y) + R.l, Row(R.t) + R.l, Bytes);
      return;
    }
    for (i64 y = R.t; y < R.b; ++y) Span(y, R.l, R.r, C, Mode);
  }
  // Box Outer less box Inner (which lies inside Outer or is empty), each pixel once.
  void Frame(const Box& Outer, const Box& Inner, uint32_t C, TPenMode Mode) const {
    if (Inner.Empty()) return Fill(Outer, C, Mode);
    Fill({Outer.l, Outer.t, Outer.r, Inner.t}, C, Mode);
    Fill({Outer.l, Inner.b, Outer.r, Outer.b}, C, Mode);
    Fill({Outer.l, Inner.t, Inner.l, Inner.b}, C, Mode);
    Fill({Inner.r, Inner.t, Outer.r, Inner.b}, C, Mode);
  }

private:
  uchar* fBits = nullptr;
  qsizetype fStride = 0;
  Box fClip;
};

// A set of pixels within a box, so that overlapping strokes and fills still touch each pixel once.
class Mask {
public:
  explicit Mask(const Box& B) : fBox(B) {
    if (!fBox.Empty()) fBits.assign(size_t((fBox.r - fBox.l) * (fBox.b - fBox.t)), 0);
  }
  const Box& Bounds() const { return fBox; }
  bool Test(i64 x, i64 y) const {
    return x >= fBox.l && x < fBox.r && y >= fBox.t && y < fBox.b && fBits[Index(x, y)];
  }
  void Set(i64 x, i64 y) {
    if (x >= fBox.l && x < fBox.r && y >= fBox.t && y < fBox.b) fBits[Index(x, y)] = 1;
  }
  void SetSpan(i64 y, i64 x0, i64 x1) {
    if (y < fBox.t || y >= fBox.b) return;
    x0 = std::max(x0, fBox.l);
    x1 = std::min(x1, fBox.r);
    if (x0 < x1) std::memset(&fBits[Index(x0, y)], 1, size_t(x1 - x0));
  }
  void Apply(const Target& T, uint32_t C, TPenMode Mode) const {
    for (i64 y = fBox.t; y < fBox.b; ++y)
      for (i64 x = fBox.l; x < fBox.r; ++x)
        if (fBits[Index(x, y)]) T.Plot(x, y, C, Mode);
  }

private:
  size_t Index(i64 x, i64 y) const { return size_t((y - fBox.t) * (fBox.r - fBox.l) + (x - fBox.l)); }
  Box fBox;
  std::vector<uint8_t> fBits;
};

// Cosmetic pen styles as on/off runs of pixels, the pattern running on along the line.
struct Pattern {
  int Runs[6];
  int Count;
  bool On(i64 Phase) const {
    int Period = 0;
    for (int k = 0; k < Count; ++k) Period += Runs[k];
    i64 p = Phase % Period;
    for (int k = 0; k < Count; ++k) {
      if (p < Runs[k]) return k % 2 == 0;
      p -= Runs[k];
    }
    return false;
  }
};
constexpr Pattern DashPattern{{18, 6}, 2}, DotPattern{{3, 3}, 2}, DashDotPattern{{9, 6, 3, 6}, 4},
    DashDotDotPattern{{9, 3, 3, 3, 3, 3}, 6};

struct PenSetup {
  bool Visible;
  uint32_t Color;
  TPenMode Mode;
  int Width;
  const Pattern* Style;  // null: solid
};

PenSetup SetupPen(const TPen& Pen) {
  PenSetup S{Pen.Style != psClear && Pen.Color != clNone, ToPixel(Pen.Color), Pen.Mode,
             std::clamp(Pen.Width, 1, MaxPenWidth), nullptr};
  // As on the platform, a pen wider than one pixel is always solid.
  if (S.Width == 1) {
    switch (Pen.Style) {
      case psDash: S.Style = &DashPattern; break;
      case psDot: S.Style = &DotPattern; break;
      case psDashDot: S.Style = &DashDotPattern; break;
      case psDashDotDot: S.Style = &DashDotDotPattern; break;
      default: break;
    }
  }
  return S;
}

using i128 = __int128;

i128 FloorDiv(i128 Num, i128 Den) {  // Den > 0
  const i128 q = Num / Den;
  return (Num % Den != 0 && Num < 0) ? q - 1 : q;
}

// Bresenham from (x0, y0) towards (x1, y1): the pixels of steps 0 .. n - 1 (and n with IncludeEnd),
// n being the longer of the two distances; the minor coordinate is rounded half up. Only the steps
// whose pixel lies in Area are walked, so a line from far away costs no more than the area is wide.
// Plot gets those pixels that the pattern (if any) leaves on; Phase counts the steps so that a
// pattern runs on over connected segments.
template <class F>
void WalkLine(i64 x0, i64 y0, i64 x1, i64 y1, bool IncludeEnd, const Box& Area, const Pattern* Style,
              i64& Phase, F&& Plot) {
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = std::abs(dx), ady = std::abs(dy);
  const bool XMajor = adx >= ady;
  const i64 n = XMajor ? adx : ady;
  const i64 PhaseStart = Phase;
  Phase += n;
  const i64 Major0 = XMajor ? x0 : y0, Minor0 = XMajor ? y0 : x0;
  const i64 MajorStep = (XMajor ? dx : dy) < 0 ? -1 : 1, MinorStep = (XMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 Lo = XMajor ? Area.l : Area.t, Hi = XMajor ? Area.r : Area.b;
  const i64 MinorLo = XMajor ? Area.t : Area.l, MinorHi = XMajor ? Area.b : Area.r;
  // Steps whose major coordinate is inside.
  i64 First = 0, Stop = IncludeEnd ? n : n - 1;
  if (MajorStep > 0) {
    First = std::max(First, Lo - Major0);
    Stop = std::min(Stop, Hi - 1 - Major0);
  } else {
    First = std::max(First, Major0 - (Hi - 1));
    Stop = std::min(Stop, Major0 - Lo);
  }
  if (First > Stop) return;
  // The minor offset at step i is floor((i * Inc + n) / Den), never decreasing; narrow the steps to
  // those whose offset lies in [OffLo, OffHi].
  const i64 Den = 2 * std::max<i64>(n, 1), Inc = 2 * (XMajor ? ady : adx);
  const i64 OffLo = MinorStep > 0 ? MinorLo - Minor0 : Minor0 - (MinorHi - 1);
  const i64 OffHi = MinorStep > 0 ? MinorHi - 1 - Minor0 : Minor0 - MinorLo;
  if (Inc == 0) {
    if (OffLo > 0 || OffHi < 0) return;
  } else {
    First = i64(std::max<i128>(First, -FloorDiv(-(i128(OffLo) * Den - n), Inc)));
    Stop = i64(std::min<i128>(Stop, FloorDiv((i128(OffHi) + 1) * Den - n - 1, Inc)));
    if (First > Stop) return;
  }
  const i128 Num = i128(First) * Inc + n;
  i64 Off = i64(Num / Den), Rem = i64(Num % Den);
  i64 Major = Major0 + MajorStep * First, Minor = Minor0 + MinorStep * Off;
  for (i64 i = First; i <= Stop; ++i) {
    if (!Style || Style->On(PhaseStart + i)) {
      if (XMajor) Plot(Major, Minor);
      else Plot(Minor, Major);
    }
    Major += MajorStep;
    Rem += Inc;
    if (Rem >= Den) {
      Rem -= Den;
      Minor += MinorStep;
    }
  }
}

// One-pixel lines through Count points (back to the first when Closed), each leaving out its end.
void ThinPath(const Target& T, uint32_t Color, TPenMode Mode, const Pattern* Style, const QPoint* Points,
              size_t Count, bool Closed) {
  WithMode(Mode, [&](auto Op) {
    i64 Phase = 0;
    const size_t Segments = Closed ? Count : Count - 1;
    for (size_t k = 0; k < Segments; ++k) {
      const QPoint& A = Points[k];
      const QPoint& B = Points[(k + 1) % Count];
      WalkLine(A.x(), A.y(), B.x(), B.y(), false, T.Clip(), Style, Phase,
               [&](i64 x, i64 y) { decltype(Op)::Apply(T.Row(y)[x], Color); });
    }
  });
}

// The row of the ellipse inscribed in B (pixel centres inside or on it): [x0, x1), empty if x0 >= x1.
void EllipseRow(const Box& B, i64 y, i64& x0, i64& x1) {
  x0 = x1 = 0;
  if (B.Empty() || y < B.t || y >= B.b) return;
  const double a = double(B.r - B.l) / 2, b = double(B.b - B.t) / 2;
  const double py = (double(2 * y + 1) - double(B.t + B.b)) / 2;
  const double t = 1 - (py / b) * (py / b);
  if (t < 0) return;
  // The epsilon keeps pixel centres that lie exactly on the curve in, whatever sqrt rounds to.
  const double Half = a * std::sqrt(t) + 1e-9;
  const double Centre = double(B.l + B.r - 1) / 2;
  x0 = i64(std::ceil(Centre - Half));
  x1 = i64(std::floor(Centre + Half)) + 1;
}

// Pixel spans of a round pen tip of width W, centred on the pixel (0, 0).
struct Tip {
  explicit Tip(int W) {
    const i64 Lo = -(W - 1) / 2;
    const Box B{Lo, Lo, Lo + W, Lo + W};
    for (i64 y = B.t; y < B.b; ++y) {
      i64 x0, x1;
      EllipseRow(B, y, x0, x1);
      Rows.push_back({y, x0, x1});
    }
    Reach = W;
  }
  struct Row {
    i64 y, x0, x1;
  };
  std::vector<Row> Rows;
  i64 Reach;
};

// The pixels a wide pen covers along the path, each once.
void StrokeWide(Mask& M, const QPoint* Points, size_t n, bool Closed, int Width) {
  const Tip T(Width);
  const Box Area = M.Bounds().Grow(T.Reach);
  i64 Phase = 0;
  const size_t Segments = Closed ? n : n - 1;
  for (size_t k = 0; k < Segments; ++k) {
    const QPoint& A = Points[k];
    const QPoint& B = Points[(k + 1) % n];
    WalkLine(A.x(), A.y(), B.x(), B.y(), true, Area, nullptr, Phase, [&](i64 x, i64 y) {
      for (const Tip::Row& R : T.Rows) M.SetSpan(y + R.y, x + R.x0, x + R.x1);
    });
  }
}

Box Bounds(const QPoint* Points, size_t Count) {
  Box B{Points[0].x(), Points[0].y(), i64(Points[0].x()) + 1, i64(Points[0].y()) + 1};
  for (const QPoint& P : std::span(Points, Count)) {
    B.l = std::min<i64>(B.l, P.x());
    B.t = std::min<i64>(B.t, P.y());
    B.r = std::max<i64>(B.r, i64(P.x()) + 1);
    B.b = std::max<i64>(B.b, i64(P.y()) + 1);
  }
  return B;
}


// The spans of row y inside the polygon by the alternate rule, vertices at pixel centres; a centre on
// a left edge is inside, on a right edge outside. Xs gets the span bounds in pairs.
void PolygonRow(const std::vector<QPoint>& Points, i64 y, std::vector<i64>& Xs) {
  Xs.clear();
  const size_t n = Points.size();
  for (size_t k = 0; k < n; ++k) {
    QPoint A = Points[k], B = Points[(k + 1) % n];
    if (A.y() == B.y()) continue;
    if (A.y() > B.y()) std::swap(A, B);
    if (y < A.y() || y >= B.y()) continue;
    const i64 Den = i64(B.y()) - A.y(), Rise = y - A.y(), Run = i64(B.x()) - A.x();
    constexpr i64 Small = i64(1) << 30;
    if (std::abs(i64(A.x())) < Small && Den < Small && Rise < Small && std::abs(Run) < Small) {
      // The usual case, in 64 bits: a 128-bit division per edge and row costs more than the fill.
      const i64 Num = i64(A.x()) * Den + Rise * Run;
      Xs.push_back(Num / Den + (Num % Den != 0 && Num > 0 ? 1 : 0));  // ceiling of Num / Den
      continue;
    }
    const i128 Num = i128(A.x()) * Den + i128(Rise) * Run;
    Xs.push_back(i64(-FloorDiv(-Num, Den)));
  }
  std::sort(Xs.begin(), Xs.end());
}

// Nearest-neighbour copy of Source's rectangle S into the rectangle D (scaled, and mirrored where one
// of them is reversed); pixels that would come from outside Source leave the target as it is.
// D and S as given, not normalised: a reversed one mirrors.
Box RawBox(const TRect& R) { return {R.Left, R.Top, R.Right, R.Bottom}; }

void CopyImage(const Target& T, QImage Source, const Box& D, const Box& S) {
  if (T.Empty() || Source.isNull()) return;
  if (!Is32Bit(Source.format())) Source = Source.convertToFormat(QImage::Format_RGB32);
  const i64 DW = D.r - D.l, DH = D.b - D.t, SW = S.r - S.l, SH = S.b - S.t;
  if (DW == 0 || DH == 0 || SW == 0 || SH == 0) return;
  const bool MirrorX = (DW < 0) != (SW < 0), MirrorY = (DH < 0) != (SH < 0);
  const Box DB = NormalBox(D.l, D.t, D.r, D.b), SB = NormalBox(S.l, S.t, S.r, S.b);
  const i64 dw = DB.r - DB.l, dh = DB.b - DB.t, sw = SB.r - SB.l, sh = SB.b - SB.t;
  const Box Out = DB.Intersect(T.Clip());
  if (Out.Empty()) return;
  const i64 SourceWidth = Source.width(), SourceHeight = Source.height();
  if (!MirrorX && !MirrorY && dw == sw && dh == sh) {
    // One to one, as every paint copies its data area: whole rows, no mapping per pixel.
    const i64 First = std::max(Out.l, DB.l - SB.l), Last = std::min(Out.r, DB.l - SB.l + SourceWidth);
    for (i64 y = Out.t; y < Out.b && First < Last; ++y) {
      const i64 sy = SB.t + (y - DB.t);
      if (sy < 0 || sy >= SourceHeight) continue;
      const uint32_t* From = reinterpret_cast<const uint32_t*>(Source.constScanLine(int(sy))) + (SB.l - DB.l);
      uint32_t* To = T.Row(y);
      if (Source.format() == QImage::Format_RGB32)  // opaque already: a plain copy
        std::memcpy(To + First, From + First, size_t(Last - First) * sizeof(uint32_t));
      else
        for (i64 x = First; x < Last; ++x) To[x] = From[x] | 0xFF000000u;
    }
    return;
  }
  auto Map = [](i64 u, i64 DestLen, i64 SrcLen, bool Mirror) {
    if (Mirror) u = DestLen - 1 - u;
    return i64((__int128(2 * u + 1) * SrcLen) / (2 * DestLen));
  };
  std::vector<i64> Columns(size_t(Out.r - Out.l));
  for (i64 x = Out.l; x < Out.r; ++x) Columns[size_t(x - Out.l)] = SB.l + Map(x - DB.l, dw, sw, MirrorX);
  for (i64 y = Out.t; y < Out.b; ++y) {
    const i64 sy = SB.t + Map(y - DB.t, dh, sh, MirrorY);
    if (sy < 0 || sy >= SourceHeight) continue;
    const uint32_t* From = reinterpret_cast<const uint32_t*>(Source.constScanLine(int(sy)));
    uint32_t* To = T.Row(y);
    for (i64 x = Out.l; x < Out.r; ++x) {
      const i64 sx = Columns[size_t(x - Out.l)];
      if (sx >= 0 && sx < SourceWidth) To[x] = From[sx] | 0xFF000000u;
    }
  }
}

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

// ---- canvas

TCanvas::TCanvas(QImage* Image) : fImage(Image) {}

TCanvas::~TCanvas() = default;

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

void TCanvas::MoveTo(int X, int Y) { fPenPos = QPoint(X, Y); }

// Lines of the pen through Count points; PenPos is the caller's business.
static void StrokePath(TCanvas& C, bool Clipped, const TRect& Clip, const QPoint* Points, size_t Count) {
  const PenSetup P = SetupPen(C.Pen);
  if (!P.Visible || Count < 2) return;
  const Target T(C.Image(), Clipped, Clip);
  if (T.Empty()) return;
  if (P.Width == 1) return ThinPath(T, P.Color, P.Mode, P.Style, Points, Count, false);
  Mask M(Bounds(Points, Count).Grow(P.Width).Intersect(T.Clip()));
  StrokeWide(M, Points, Count, false, P.Width);
  M.Apply(T, P.Color, P.Mode);
}

void TCanvas::LineTo(int X, int Y) {
  const QPoint Ends[2] = {fPenPos, QPoint(X, Y)};
  fPenPos = Ends[1];
  StrokePath(*this, fClipped, fClip, Ends, 2);
}

void TCanvas::Polyline(const std::vector<QPoint>& Points) {
  StrokePath(*this, fClipped, fClip, Points.data(), Points.size());
}

void TCanvas::Polygon(const std::vector<QPoint>& Points) {
  if (Points.empty()) return;
  const Target T(*fImage, fClipped, fClip);
  if (T.Empty()) return;
  const PenSetup P = SetupPen(Pen);
  const bool Filled = Brush.Style == bsSolid && Brush.Color != clNone;
  const QPoint* Corners = Points.data();
  const size_t Count = Points.size();
  // In xor mode each pixel must change once: the outline's pixels are collected first (edges that
  // meet or overlap count once) and the fill leaves them out.
  const bool Collect = P.Visible && (P.Mode != pmCopy || P.Width > 1);
  Mask Outline(Collect ? Bounds(Corners, Count).Grow(P.Width).Intersect(T.Clip()) : Box{});
  if (Collect) {
    if (P.Width == 1) {
      i64 Phase = 0;
      for (size_t k = 0; k < Count; ++k) {
        const QPoint& A = Corners[k];
        const QPoint& B = Corners[(k + 1) % Count];
        WalkLine(A.x(), A.y(), B.x(), B.y(), false, Outline.Bounds(), P.Style, Phase,
                 [&](i64 x, i64 y) { Outline.Set(x, y); });
      }
    } else {
      StrokeWide(Outline, Corners, Count, true, P.Width);
    }
  }
  if (Filled) {
    const uint32_t C = ToPixel(Brush.Color);
    const Box Rows = Bounds(Corners, Count).Intersect(T.Clip());
    std::vector<i64> Xs;
    for (i64 y = Rows.t; y < Rows.b; ++y) {
      PolygonRow(Points, y, Xs);
      for (size_t k = 0; k + 1 < Xs.size(); k += 2) {
        if (!Collect) {
          T.Span(y, Xs[k], Xs[k + 1], C, P.Mode);
          continue;
        }
        const i64 x0 = std::max(Xs[k], T.Clip().l), x1 = std::min(Xs[k + 1], T.Clip().r);
        for (i64 x = x0; x < x1; ++x)
          if (!Outline.Test(x, y)) T.Plot(x, y, C, P.Mode);
      }
    }
  }
  if (Collect) Outline.Apply(T, P.Color, P.Mode);
  else if (P.Visible) ThinPath(T, P.Color, P.Mode, P.Style, Corners, Count, true);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  const Box B = NormalBox(X1, Y1, X2, Y2);
  if (B.Empty()) return;
  const Target T(*fImage, fClipped, fClip);
  if (T.Empty()) return;
  const PenSetup P = SetupPen(Pen);
  // A pen of width W covers (W - 1) / 2 pixels outside the box's edge pixels and the rest inside.
  const int Outside = (P.Width - 1) / 2, Inside = P.Width - Outside;
  const Box Inner = P.Visible ? B.Grow(-Inside) : B;
  if (Brush.Style == bsSolid && Brush.Color != clNone && !Inner.Empty())
    T.Fill(Inner, ToPixel(Brush.Color), P.Mode);
  if (!P.Visible) return;
  if (P.Style && B.r - B.l >= 2 && B.b - B.t >= 2) {
    const QPoint Corners[4] = {QPoint(int(B.l), int(B.t)), QPoint(int(B.r - 1), int(B.t)),
                               QPoint(int(B.r - 1), int(B.b - 1)), QPoint(int(B.l), int(B.b - 1))};
    return ThinPath(T, P.Color, P.Mode, P.Style, Corners, 4, true);
  }
  T.Frame(B.Grow(Outside), Inner, P.Color, P.Mode);
}

void TCanvas::FillRect(const TRect& R) {
  if (Brush.Style != bsSolid || Brush.Color == clNone) return;
  const Target T(*fImage, fClipped, fClip);
  if (!T.Empty()) T.Fill({R.Left, R.Top, R.Right, R.Bottom}, ToPixel(Brush.Color), pmCopy);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  const Box B = NormalBox(X1, Y1, X2, Y2);
  if (B.Empty()) return;
  const Target T(*fImage, fClipped, fClip);
  if (T.Empty()) return;
  const PenSetup P = SetupPen(Pen);
  const bool Filled = Brush.Style == bsSolid && Brush.Color != clNone;
  const uint32_t FillColor = ToPixel(Brush.Color);
  const int Outside = (P.Width - 1) / 2, Inside = P.Width - Outside;
  const Box Outer = P.Visible ? B.Grow(Outside) : B;
  const Box InnerBox = B.Grow(-Inside);
  const Box Rows = Outer.Intersect(T.Clip());
  for (i64 y = Rows.t; y < Rows.b; ++y) {
    i64 l, r;
    EllipseRow(Outer, y, l, r);
    if (l >= r) continue;
    if (!P.Visible) {
      if (Filled) T.Span(y, l, r, FillColor, P.Mode);
      continue;
    }
    // The inside of the outline: for a thin pen, the pixels whose four neighbours are all in the
    // ellipse; for a wide one, the ellipse of the box shrunk by the pen's inner part.
    i64 il, ir;
    if (P.Width == 1) {
      i64 al, ar, bl, br;
      EllipseRow(Outer, y - 1, al, ar);
      EllipseRow(Outer, y + 1, bl, br);
      il = std::max({al, bl, l + 1});
      ir = std::min({ar, br, r - 1});
      if (al >= ar || bl >= br) il = ir = l;
    } else {
      EllipseRow(InnerBox, y, il, ir);
    }
    if (il >= ir) {
      T.Span(y, l, r, P.Color, P.Mode);
      continue;
    }
    T.Span(y, l, il, P.Color, P.Mode);
    T.Span(y, ir, r, P.Color, P.Mode);
    if (Filled) T.Span(y, il, ir, FillColor, P.Mode);
  }
}

TColor TCanvas::Pixel(int X, int Y) const {
  if (fImage->isNull() || X < 0 || Y < 0 || X >= fImage->width() || Y >= fImage->height()) return clNone;
  return FromPixel(fImage->pixel(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (Color == clNone) return;
  const Target T(*fImage, fClipped, fClip);
  if (!T.Empty()) T.Plot(X, Y, ToPixel(Color), pmCopy);
}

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

void TCanvas::Draw(int X, int Y, const TBitmap& Source) {
  const QImage Image = Source.Image();
  const Target T(*fImage, fClipped, fClip);
  CopyImage(T, Image, {X, Y, i64(X) + Image.width(), i64(Y) + Image.height()}, {0, 0, Image.width(), Image.height()});
}

void TCanvas::CopyRect(const TRect& DestRect, const TCanvas& Source, const TRect& SourceRect) {
  // A shallow copy of the source first: when the source is this canvas, opening the target for
  // writing detaches it, and the copy keeps the pixels as they were.
  const QImage Image = Source.Image();
  const Target T(*fImage, fClipped, fClip);
  CopyImage(T, Image, RawBox(DestRect), RawBox(SourceRect));
}

void TCanvas::StretchDraw(const TRect& DestRect, const TBitmap& Source) {
  const QImage Image = Source.Image();
  const Target T(*fImage, fClipped, fClip);
  CopyImage(T, Image, RawBox(DestRect), {0, 0, Image.width(), Image.height()});
}

void TCanvas::SetClipRect(const TRect& R) {
  fClipped = true;
  fClip = R;
}

void TCanvas::ClearClipRect() { fClipped = false; }

// ---- bitmap

TBitmap::TBitmap() : fCanvas(std::make_unique<TCanvas>(&fImage)) {}

TBitmap::TBitmap(int Width, int Height) : TBitmap() { SetSize(Width, Height); }

TBitmap::TBitmap(TBitmap&& Other) noexcept : TBitmap() { *this = std::move(Other); }

TBitmap& TBitmap::operator=(TBitmap&& Other) noexcept {
  if (this == &Other) return *this;
  fImage = std::move(Other.fImage);
  Other.fImage = QImage();
  fCanvas->Pen = Other.fCanvas->Pen;
  fCanvas->Brush = Other.fCanvas->Brush;
  fCanvas->Font = Other.fCanvas->Font;
  fCanvas->MoveTo(Other.fCanvas->PenPos().x(), Other.fCanvas->PenPos().y());
  return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == this->Width() && Height == this->Height()) return;
  if (Width > MaxBitmapSide || Height > MaxBitmapSide || i64(Width) * Height > MaxBitmapPixels) return;
  if (Width == 0 || Height == 0) {
    fImage = QImage();
    return;
  }
  QImage Resized(Width, Height, QImage::Format_RGB32);
  if (Resized.isNull()) return;
  Resized.fill(0xFFFFFFFFu);
  const int CopyW = std::min(Width, this->Width()), CopyH = std::min(Height, this->Height());
  for (int y = 0; y < CopyH; ++y)
    std::memcpy(Resized.scanLine(y), fImage.constScanLine(y), size_t(CopyW) * sizeof(uint32_t));
  fImage = std::move(Resized);
}

bool TBitmap::LoadFromFile(const QString& FileName) {
  QImage Loaded;
  if (!Loaded.load(FileName) || Loaded.isNull()) return false;
  if (Loaded.width() > MaxBitmapSide || Loaded.height() > MaxBitmapSide ||
      i64(Loaded.width()) * Loaded.height() > MaxBitmapPixels)
    return false;
  Loaded = Loaded.convertToFormat(QImage::Format_RGB32);
  if (Loaded.isNull()) return false;
  // Text is measured at 96 pixels per inch whatever resolution the file records.
  Loaded.setDotsPerMeterX(3780);
  Loaded.setDotsPerMeterY(3780);
  fImage = std::move(Loaded);
  return true;
}
