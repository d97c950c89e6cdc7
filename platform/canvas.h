#pragma once
// Drawing with the desktop platform's semantics on a Qt image (RGB32, no antialiasing):
// - MoveTo/LineTo and Polyline leave out the end point;
// - Rectangle and Ellipse cover the box (x1, y1)..(x2 - 1, y2 - 1): the right and bottom edge are
//   outside; the outline is drawn with the pen, the inside with the brush (untouched by a clear brush);
// - FillRect fills a TRect with the brush, right and bottom edge excluded;
// - a pen in xor mode combines with what is there, so drawing the same thing twice restores it;
// - TextOut puts the text's top-left corner at (x, y), on the brush colour when the brush is solid.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvasdevice.h"
#include "platform/color.h"

// A rectangle in the platform's convention: Right and Bottom lie outside.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TPenMode : uint8_t { pmCopy, pmXor, pmNotXor };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A font as the forms describe it: a face name (substituted on Linux, see RegisterFontSubstitutions),
// a height in pixels (negative: character height, as the forms store it; -13 is a pixel size of 13),
// a colour and a set of TFontStyle bits.
struct TFont {
  QString Name = QStringLiteral("MS Sans Serif");
  int Height = -11;
  TColor Color = clWindowText;
  uint8_t Style = 0;
  // Size in points at 96 pixels per inch; setting it sets Height to -Size * 96 / 72 rounded.
  int Size() const;
  void SetSize(int Points);
  QFont ToQFont() const;  // without antialiasing, so pictures are reproducible
  bool operator==(const TFont&) const = default;
};

// Once per process, before any text is measured: "MS Sans Serif" and "Arial" become Liberation Sans,
// "Courier New" Liberation Mono.
void RegisterFontSubstitutions();

class TBitmap;

class TCanvas {
public:
  // Draws on Image, which must outlive the canvas, for Device (a plain screen unless told otherwise).
  explicit TCanvas(QImage* Image, const TCanvasDevice& Device = {});
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  QImage& Image() const { return *fImage; }
  // What the image's pixels are for; drawing itself does not depend on it (see canvasdevice.h).
  const TCanvasDevice& Device() const { return fDevice; }
  void SetDevice(const TCanvasDevice& Device) { fDevice = Device; }
  int Width() const { return fImage->width(); }
  int Height() const { return fImage->height(); }

  QPoint PenPos() const { return fPenPos; }
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  // Polyline and Polygon leave PenPos where it was. Polygon fills with the alternate (even-odd) rule.
  void Polyline(const std::vector<QPoint>& Points);
  void Polygon(const std::vector<QPoint>& Points);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRect& R);
  void Ellipse(int X1, int Y1, int X2, int Y2);

  TColor Pixel(int X, int Y) const;          // clNone outside the image
  void SetPixel(int X, int Y, TColor Color);

  // Moves PenPos to (X + TextWidth(Text), Y), as the platform does.
  void TextOut(int X, int Y, const QString& Text);
  int TextWidth(const QString& Text) const;
  int TextHeight(const QString& Text) const;

  // Copies a whole bitmap with its top-left corner at (X, Y).
  void Draw(int X, int Y, const TBitmap& Source);
  // Copies SourceRect of Source into DestRect, scaling when the sizes differ.
  void CopyRect(const TRect& DestRect, const TCanvas& Source, const TRect& SourceRect);
  void StretchDraw(const TRect& DestRect, const TBitmap& Source);

  // Drawing outside the clipping rectangle leaves the image untouched. An empty rectangle clips all.
  void SetClipRect(const TRect& R);
  void ClearClipRect();

  // A TFont made into a Qt font once, with its metrics; shared by all canvases.
  struct TFontEntry;
  // The pixels and the width of a text in a font, made once; shared by all canvases.
  struct TTextInk;

private:
  // The Qt font and its metrics for Font. A chart paint switches between the chart's and its
  // scales' fonts and measures many labels; building a Qt font each time would dominate it.
  const QFont& CurrentQFont() const;
  const QFontMetrics& CurrentMetrics() const;
  std::shared_ptr<const TTextInk> InkOf(const QString& Text) const;

  QImage* fImage;
  TCanvasDevice fDevice;
  QPoint fPenPos;
  bool fClipped = false;
  TRect fClip;
  mutable std::shared_ptr<const TFontEntry> fFontEntry;
};

// A one-pixel ring around the box Left..Right, Top..Bottom (all four edges inside): the left and top
// edges in TopLeft, the right and bottom edges with both far corners in BottomRight, as the platform
// draws raised and lowered edges. The pen colour is left at BottomRight.
void DrawFrameRing(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor TopLeft, TColor BottomRight);

// The largest bitmap: a side of 32767 pixels and 256 MiB of pixels, so that a bad size in a file or
// a form cannot exhaust memory.
inline constexpr int MaxBitmapSide = 32767;
inline constexpr long long MaxBitmapPixels = 1LL << 26;

// An image with its canvas. A new bitmap is 0 x 0, for a plain screen.
class TBitmap {
public:
  TBitmap();
  TBitmap(int Width, int Height);
  // A bitmap of Width x Height of Device's pixels, such as a printer's page (an A4 page at
  // TCanvasDevice::Printer(600) is about 4961 x 7016). The size limits hold for pages too: an A4 page
  // fits up to about 830 pixels per inch.
  TBitmap(int Width, int Height, const TCanvasDevice& Device);
  // A moved bitmap keeps a canvas that draws on its own image (device, pen, brush and font go along).
  TBitmap(TBitmap&& Other) noexcept;
  TBitmap& operator=(TBitmap&& Other) noexcept;
  ~TBitmap();
  int Width() const { return fImage.width(); }
  int Height() const { return fImage.height(); }
  // Keeps the pixels that lie within both sizes; new pixels are white. Negative sizes count as 0;
  // a size beyond MaxBitmapSide or MaxBitmapPixels leaves the bitmap unchanged.
  void SetSize(int Width, int Height);
  TCanvas& Canvas() { return *fCanvas; }
  const QImage& Image() const { return fImage; }
  // False, and the bitmap unchanged, when the file is unreadable, not an image or beyond the limits.
  bool LoadFromFile(const QString& FileName);

private:
  QImage fImage;
  std::unique_ptr<TCanvas> fCanvas;
};
