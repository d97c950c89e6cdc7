// Writes the program's pictures:
//   make-artwork --icon FILE.png [--size N]   the application icon, N x N (16..256, default 256), as
//                                             the installation puts it into the icon theme
//   make-artwork --sheet FILE.png             every picture at 1x beside a 4x enlargement, on the
//                                             button face
// --icon and --sheet may be given together. Exit code 2 for a bad command line, 1 when a file cannot
// be written, 0 otherwise.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/artwork.h"
#include "platform/color.h"

namespace {

// The largest icon we draw: a desktop that finds no icon of its size scales this one down.
constexpr int IconFileSize = AppIconMaxSize;
constexpr int Zoom = 4;
constexpr int Margin = 12;

QImage Sheet() {
  // Pictures small enough to be worth enlarging; the installed icon is shown at 1x only.
  const std::vector<QImage> Pictures = {GlyphExit(),      GlyphStart(),     GlyphStop(),      GlyphAbout(),
                                  GlyphOK(),        AboutIconImage(), AppIconImage(16), AppIconImage(24),
                                  AppIconImage(32), AppIconImage(48), AppIconImage(64)};
  const QImage Large = AppIconImage(IconFileSize);
  int Widest = 0, Height = Margin;
  for (const QImage& Picture : Pictures) {
    Widest = std::max(Widest, Picture.width());
    Height += Zoom * Picture.height() + Margin;
  }
  Height += Large.height() + Margin;
  const int Width = std::max(Margin + Widest + Margin + Zoom * Widest + Margin, Large.width() + 2 * Margin);
  QImage Result(Width, Height, QImage::Format_ARGB32_Premultiplied);
  Result.fill(ToQColor(ColorToRGB(clBtnFace)));
  QPainter P(&Result);
  int Y = Margin;
  for (const QImage& Picture : Pictures) {
    const int Row = Zoom * Picture.height();
    P.drawImage(Margin + (Widest - Picture.width()) / 2, Y + (Row - Picture.height()) / 2, Picture);
    // Nearest neighbour: every pixel becomes a Zoom x Zoom block, nothing is smoothed.
    P.drawImage(QPoint(2 * Margin + Widest, Y),
                Picture.scaled(Zoom * Picture.width(), Row, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    Y += Row + Margin;
  }
  P.drawImage(Margin, Y, Large);
  return Result;
}

int Usage(const char* Problem, const char* Argument) {
  std::fprintf(stderr, "make-artwork: %s%s; usage: make-artwork [--icon FILE.png [--size N]] [--sheet FILE.png]\n",
               Problem, Argument);
  return 2;
}

bool Write(const QImage& Image, const char* FileName) {
  if (Image.save(QString::fromLocal8Bit(FileName), "PNG")) return true;
  std::fprintf(stderr, "make-artwork: cannot write %s\n", FileName);
  return false;
}

// A size of the icon, AppIconMinSize..AppIconMaxSize in decimal digits; 0 for anything else.
int IconSize(const char* Text) {
  int Size = 0;
  const char* End = Text + std::strlen(Text);
  const auto Result = std::from_chars(Text, End, Size);
  if (Result.ec != std::errc() || Result.ptr != End || Size < AppIconMinSize || Size > AppIconMaxSize) return 0;
  return Size;
}

}  // namespace

int main(int argc, char** argv) {
  const char* IconFile = nullptr;
  const char* SheetFile = nullptr;
  const char* SizeText = nullptr;
  for (int I = 1; I < argc; ++I) {
    const char** Target = std::strcmp(argv[I], "--icon") == 0    ? &IconFile
                          : std::strcmp(argv[I], "--sheet") == 0 ? &SheetFile
                          : std::strcmp(argv[I], "--size") == 0  ? &SizeText
                                                                 : nullptr;
    if (Target == nullptr) return Usage("unknown argument ", argv[I]);
    if (I + 1 == argc || *argv[I + 1] == '\0') return Usage("no value after ", argv[I]);
    *Target = argv[++I];
  }
  if (IconFile == nullptr && SheetFile == nullptr) return Usage("nothing to write", "");
  int Size = IconFileSize;
  if (SizeText != nullptr) {
    if (IconFile == nullptr) return Usage("--size is an option of --icon", "");
    Size = IconSize(SizeText);
    if (Size == 0) return Usage("the size must be a whole number from 16 to 256, not ", SizeText);
  }
  if (IconFile != nullptr && !Write(AppIconImage(Size), IconFile)) return 1;
  if (SheetFile != nullptr && !Write(Sheet(), SheetFile)) return 1;
  return 0;
}
