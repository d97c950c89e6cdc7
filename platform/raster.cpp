// The rasteriser's walks and rows: pen styles, line walking, thin and wide strokes, ellipse and
// polygon rows, and image copies. What they draw into (Target, Mask) is in raster.h.

#include "platform/raster.h"

#include <cmath>
#include <cstdlib>
#include <span>

namespace raster {

namespace {
// Wider pens are clamped: a pen is stamped along the line, so its cost grows with the width.
constexpr int MaxPenWidth = 1024;
}  // namespace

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

namespace {

// Line walks multiply coordinates beyond 64 bits; both compilers the project knows have this type.
__extension__ using i128 = __int128;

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

}  // namespace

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

namespace {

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

}  // namespace

void ThinOutline(Mask& M, const Pattern* Style, const QPoint* Points, size_t Count) {
  i64 Phase = 0;
  for (size_t k = 0; k < Count; ++k) {
    const QPoint& A = Points[k];
    const QPoint& B = Points[(k + 1) % Count];
    WalkLine(A.x(), A.y(), B.x(), B.y(), false, M.Bounds(), Style, Phase, [&](i64 x, i64 y) { M.Set(x, y); });
  }
}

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

}  // namespace raster
