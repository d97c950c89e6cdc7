#pragma once
// The rasteriser behind TCanvas: pixel boxes, the clipped target, pixel masks, pen set-up, line
// walking, ellipse and polygon rows, and image copies. Internal to platform/: only the canvas's own
// sources include it.
//
// Lines, outlines and fills are rasterised here rather than by QPainter: the pictures must leave out
// end points and right/bottom edges exactly, and an xor pen must touch every pixel once so that drawing
// twice restores the picture. QPainter only renders glyphs.
//
// The per-pixel members (Target, Mask) are defined here, in the header, so that the canvas's shape and
// text loops inline them: a call per pixel or span would cost more than the pixel.

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/canvas.h"

namespace raster {

using i64 = long long;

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

inline Box NormalBox(i64 x1, i64 y1, i64 x2, i64 y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// D and S of a copy as given, not normalised: a reversed one mirrors.
inline Box RawBox(const TRect& R) { return {R.Left, R.Top, R.Right, R.Bottom}; }

// TColor (red in the low byte) -> the image's 0xAARRGGBB with an opaque alpha.
inline uint32_t ToPixel(TColor Color) {
  const TColor V = ColorToRGB(Color);
  return 0xFF000000u | ((V & 0xFF) << 16) | (V & 0xFF00) | ((V >> 16) & 0xFF);
}

inline TColor FromPixel(uint32_t P) { return ((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16); }

inline bool Is32Bit(QImage::Format F) {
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

struct Pattern;

struct PenSetup {
  bool Visible;
  uint32_t Color;
  TPenMode Mode;
  int Width;
  const Pattern* Style;  // null: solid
};

PenSetup SetupPen(const TPen& Pen);

// The smallest box around Count (> 0) points.
Box Bounds(const QPoint* Points, size_t Count);

// One-pixel lines through Count points (back to the first when Closed), each leaving out its end.
void ThinPath(const Target& T, uint32_t Color, TPenMode Mode, const Pattern* Style, const QPoint* Points,
              size_t Count, bool Closed);

// The pixels of one-pixel lines around the closed path (a pattern running on along it), into M.
void ThinOutline(Mask& M, const Pattern* Style, const QPoint* Points, size_t Count);

// The pixels a wide pen covers along the path, each once.
void StrokeWide(Mask& M, const QPoint* Points, size_t n, bool Closed, int Width);

// The row of the ellipse inscribed in B (pixel centres inside or on it): [x0, x1), empty if x0 >= x1.
void EllipseRow(const Box& B, i64 y, i64& x0, i64& x1);

// The spans of row y inside the polygon by the alternate rule, vertices at pixel centres; a centre on
// a left edge is inside, on a right edge outside. Xs gets the span bounds in pairs.
void PolygonRow(const std::vector<QPoint>& Points, i64 y, std::vector<i64>& Xs);

// Nearest-neighbour copy of Source's rectangle S into the rectangle D (scaled, and mirrored where one
// of them is reversed); pixels that would come from outside Source leave the target as it is.
void CopyImage(const Target& T, QImage Source, const Box& D, const Box& S);

}  // namespace raster
