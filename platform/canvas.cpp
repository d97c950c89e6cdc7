// TCanvas itself: its shapes, pixels, copies between images and clipping, each put together from the
// rasteriser's pieces (raster.h). Its text is in canvastext.cpp, TBitmap in bitmap.cpp, and what a
// canvas draws for in canvasdevice.h.

#include "platform/canvas.h"

#include "platform/raster.h"

using namespace raster;

TCanvas::TCanvas(QImage* Image, const TCanvasDevice& Device) : fImage(Image), fDevice(Device) {}

TCanvas::~TCanvas() = default;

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
    if (P.Width == 1) ThinOutline(Outline, P.Style, Corners, Count);
    else StrokeWide(Outline, Corners, Count, true, P.Width);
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

void DrawFrameRing(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor TopLeft, TColor BottomRight) {
  Canvas.Pen.Color = TopLeft;
  Canvas.MoveTo(Left, Bottom);
  Canvas.LineTo(Left, Top);
  Canvas.LineTo(Right, Top);
  Canvas.Pen.Color = BottomRight;
  Canvas.LineTo(Right, Bottom);
  Canvas.LineTo(Left - 1, Bottom);
}
