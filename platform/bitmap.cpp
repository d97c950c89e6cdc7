// TBitmap: an image of the canvas's format with its canvas, its size limits and loading from a file.

#include "platform/canvas.h"

#include <QImage>
#include <algorithm>
#include <cstring>

// The canvas keeps a pointer to this bitmap's own fImage, so the image object must never be
// replaced, only assigned to.
TBitmap::TBitmap() : fCanvas(std::make_unique<TCanvas>(&fImage)) {}

TBitmap::TBitmap(int Width, int Height) : TBitmap() { SetSize(Width, Height); }

TBitmap::TBitmap(int Width, int Height, const TCanvasDevice& Device) : TBitmap(Width, Height) {
  fCanvas->SetDevice(Device);
}

TBitmap::TBitmap(TBitmap&& Other) noexcept : TBitmap() { *this = std::move(Other); }

// The canvas stays bound to this fImage; only the pixels and the other canvas's device, pen,
// brush, font and pen position are taken over, and the other bitmap is left empty.
TBitmap& TBitmap::operator=(TBitmap&& Other) noexcept {
  if (this == &Other) return *this;
  fImage = std::move(Other.fImage);
  Other.fImage = QImage();
  fCanvas->SetDevice(Other.fCanvas->Device());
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
  // A size beyond the limits, or a failed allocation below, keeps the old image unchanged.
  if (Width > MaxBitmapSide || Height > MaxBitmapSide || static_cast<long long>(Width) * Height > MaxBitmapPixels)
    return;
  if (Width == 0 || Height == 0) {
    fImage = QImage();
    return;
  }
  QImage Resized(Width, Height, QImage::Format_RGB32);
  if (Resized.isNull()) return;
  // Pixels outside the old image come out white.
  Resized.fill(0xFFFFFFFFu);
  // Only the overlap is copied: 100x50 resized to 80x60 copies 80 pixels of each of the first 50
  // rows.
  const int CopyW = std::min(Width, this->Width()), CopyH = std::min(Height, this->Height());
  for (int y = 0; y < CopyH; ++y)
    std::memcpy(Resized.scanLine(y), fImage.constScanLine(y), size_t(CopyW) * sizeof(uint32_t));
  fImage = std::move(Resized);
}

bool TBitmap::LoadFromFile(const QString& FileName) {
  QImage Loaded;
  if (!Loaded.load(FileName) || Loaded.isNull()) return false;
  if (Loaded.width() > MaxBitmapSide || Loaded.height() > MaxBitmapSide ||
      static_cast<long long>(Loaded.width()) * Loaded.height() > MaxBitmapPixels)
    return false;
  Loaded = Loaded.convertToFormat(QImage::Format_RGB32);
  if (Loaded.isNull()) return false;
  // Text is measured at 96 pixels per inch whatever resolution the file records.
  Loaded.setDotsPerMeterX(3780);
  Loaded.setDotsPerMeterY(3780);
  fImage = std::move(Loaded);
  return true;
}
