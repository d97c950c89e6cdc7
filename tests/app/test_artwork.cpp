#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/artwork.h"
#include "platform/color.h"

namespace {

int Alpha(const QImage& Image, int X, int Y) { return qAlpha(Image.pixel(X, Y)); }

int OpaquePixels(const QImage& Image) {
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) Count += Alpha(Image, X, Y) == 255;
  return Count;
}

bool HasExpectedFormat(const QImage& Image) {
  return Image.format() == QImage::Format_ARGB32_Premultiplied || Image.format() == QImage::Format_ARGB32;
}

enum TChannel { chRed, chGreen, chBlue, chMixed };

// The colour a glyph is recognised by: of its opaque pixels in which one channel clearly leads,
// the channel that leads in most of them (white, grey and black lead in none).
TChannel DominantChannel(const QImage& Image) {
  int Count[3] = {0, 0, 0};
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) {
      const QRgb Pixel = Image.pixel(X, Y);
      if (qAlpha(Pixel) != 255) continue;
      const int Value[3] = {qRed(Pixel), qGreen(Pixel), qBlue(Pixel)};
      for (int C = 0; C < 3; ++C)
        Count[C] += Value[C] > Value[(C + 1) % 3] + 48 && Value[C] > Value[(C + 2) % 3] + 48;
    }
  for (int C = 0; C < 3; ++C)
    if (Count[C] > 2 * Count[(C + 1) % 3] && Count[C] > 2 * Count[(C + 2) % 3]) return TChannel(C);
  return chMixed;
}

struct TGlyphCase {
  const char* Name;
  std::function<QImage()> Draw;
  int Width, Height;
  std::vector<QPoint> Transparent;  // where the button face must show through
  TChannel Colour;
};

TEST(Artwork, GlyphsHaveTheirButtonsSizesATransparentSurroundAndTheirColour) {
  const std::vector<QPoint> Corners21 = {{0, 0}, {20, 0}, {0, 20}, {20, 20}};
  const std::vector<TGlyphCase> Cases = {
      {"Exit", GlyphExit, 21, 21, Corners21, chMixed},
      // The triangle's flat side is the left edge; only the right corners are free.
      {"Start", GlyphStart, 12, 18, {{11, 0}, {11, 17}}, chGreen},
      {"Stop", GlyphStop, 20, 20, {{0, 0}, {19, 0}, {0, 19}, {19, 19}}, chRed},
      {"About", GlyphAbout, 21, 21, Corners21, chBlue},
      {"OK", GlyphOK, 21, 21, Corners21, chGreen},
  };
  for (const TGlyphCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const QImage Image = C.Draw();
    ASSERT_EQ(Image.size(), QSize(C.Width, C.Height));
    EXPECT_TRUE(HasExpectedFormat(Image)) << Image.format();
    // A real picture, not a speck and not a filled box.
    const int Area = C.Width * C.Height, Opaque = OpaquePixels(Image);
    EXPECT_GT(Opaque, Area / 5);
    EXPECT_LT(Opaque, Area);
    for (const QPoint& At : C.Transparent) EXPECT_EQ(Alpha(Image, At.x(), At.y()), 0) << At.x() << "," << At.y();
    if (C.Colour != chMixed) {
      EXPECT_EQ(DominantChannel(Image), C.Colour);
    }
    EXPECT_TRUE(C.Draw() == Image) << "drawn twice, the pixels differ";
  }
}

TEST(Artwork, InformationGlyphHasAWhiteLetterOnTheDisc) {
  const QImage Image = GlyphAbout();
  // The stem and the dot are white, the disc between and beside them is not.
  for (const QPoint At : {QPoint(10, 5), QPoint(10, 10), QPoint(10, 14)})
    EXPECT_EQ(Image.pixel(At), qRgb(255, 255, 255)) << At.x() << "," << At.y();
  for (const QPoint At : {QPoint(10, 7), QPoint(5, 10), QPoint(15, 10)}) {
    EXPECT_EQ(Alpha(Image, At.x(), At.y()), 255);
    EXPECT_GT(qBlue(Image.pixel(At)), qRed(Image.pixel(At)) + 60) << At.x() << "," << At.y();
  }
}

TEST(Artwork, AboutIconUsesOnlyTheSixteenClassicColoursWithoutBlending) {
  const QImage Image = AboutIconImage();
  ASSERT_EQ(Image.size(), QSize(32, 32));
  EXPECT_TRUE(HasExpectedFormat(Image));
  std::set<QRgb> Palette;
  for (TColor C : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clSilver, clGray, clRed, clLime,
                   clYellow, clBlue, clFuchsia, clAqua, clWhite})
    Palette.insert(ToQColor(C).rgba());
  std::set<QRgb> Used;
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 32; ++X) {
      const QRgb Pixel = Image.pixel(X, Y);
      if (qAlpha(Pixel) == 0) continue;
      ASSERT_TRUE(Palette.count(Pixel)) << X << "," << Y << ": " << std::hex << Pixel;
      Used.insert(Pixel);
    }
  // The histogram: yellow bars with black outlines on a light field.
  EXPECT_TRUE(Used.count(ToQColor(clYellow).rgba()));
  EXPECT_TRUE(Used.count(ToQColor(clBlack).rgba()));
  EXPECT_GT(OpaquePixels(Image), 32 * 32 * 9 / 10);
}

TEST(Artwork, AppIconAtEverySizeIsOpaqueInsideWithCrispBars) {
  const QRgb BarYellow = qRgb(255, 214, 0), Outline = qRgb(0, 0, 0);
  for (int Size : {16, 24, 32, 48, 64, 256}) {
    SCOPED_TRACE(Size);
    const QImage Image = AppIconImage(Size);
    ASSERT_EQ(Image.size(), QSize(Size, Size));
    EXPECT_TRUE(HasExpectedFormat(Image));
    for (int Y = Size / 4; Y < Size - Size / 4; ++Y)
      for (int X = Size / 4; X < Size - Size / 4; ++X) ASSERT_EQ(Alpha(Image, X, Y), 255) << X << "," << Y;
    // The corners are rounded off, so the desktop shows there.
    EXPECT_LT(Alpha(Image, 0, 0), 255);
    EXPECT_LT(Alpha(Image, Size - 1, Size - 1), 255);
    // Bars on whole pixels, their yellow unblended and wide enough to read: at 16 pixels four bars
    // with one yellow column each would fail this.
    int YellowColumns = 0, BlackPixels = 0;
    for (int X = 0; X < Size; ++X) {
      bool Yellow = false;
      for (int Y = 0; Y < Size; ++Y) {
        Yellow = Yellow || Image.pixel(X, Y) == BarYellow;
        BlackPixels += Image.pixel(X, Y) == Outline;
      }
      YellowColumns += Yellow;
    }
    EXPECT_GE(YellowColumns, Size * 3 / 8);
    EXPECT_GT(BlackPixels, Size);
  }
}

TEST(Artwork, AppIconSizeOutsideTheRangeIsClamped) {
  EXPECT_EQ(AppIconImage(0).size(), QSize(AppIconMinSize, AppIconMinSize));
  EXPECT_EQ(AppIconImage(-5).size(), QSize(16, 16));
  EXPECT_EQ(AppIconImage(257).size(), QSize(256, 256));
  EXPECT_EQ(AppIconImage(1 << 30).size(), QSize(AppIconMaxSize, AppIconMaxSize));
  EXPECT_TRUE(AppIconImage(0) == AppIconImage(16));
}

#ifdef MAKE_ARTWORK

struct TRun {
  int Status;
  std::string Err;
};

// Of this test process alone: the suites run in parallel.
std::string TempPath(const std::string& Name) {
  return (std::filesystem::temp_directory_path() / ("make-artwork-test-" + std::to_string(getpid()) + "-" + Name)).string();
}

// The tool as the build calls it, but without any display: it needs none.
TRun RunTool(const std::string& Args) {
  const std::string Err = TempPath("err");
  const std::string Command =
      "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY " + std::string(MAKE_ARTWORK) + " " + Args + " 2>" + Err;
  const int Raw = std::system(Command.c_str());
  std::ifstream In(Err);
  TRun Run{WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, std::string(std::istreambuf_iterator<char>(In), {})};
  std::filesystem::remove(Err);
  return Run;
}

// Without --size the largest icon; with it, the icon theme's sizes, each as drawn at that size.
TEST(MakeArtwork, IconFileIsTheIconAsDrawnAtItsSize) {
  const std::vector<std::pair<std::string, int>> Cases{{"", 256}, {" --size 22", 22}, {" --size 16", 16}};
  for (const auto& [Args, Size] : Cases) {
    SCOPED_TRACE(Args);
    const std::string File = TempPath("icon.png");
    const TRun Run = RunTool("--icon " + File + Args);
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Err, "");
    const QImage Saved(QString::fromStdString(File), "PNG");
    ASSERT_EQ(Saved.size(), QSize(Size, Size));
    EXPECT_TRUE(Saved.convertToFormat(QImage::Format_ARGB32) ==
                AppIconImage(Size).convertToFormat(QImage::Format_ARGB32));
    std::filesystem::remove(File);
  }
}

TEST(MakeArtwork, SheetShowsThePicturesOnTheButtonFace) {
  const std::string File = TempPath("sheet.png");
  ASSERT_EQ(RunTool("--sheet " + File).Status, 0);
  const QImage Sheet(QString::fromStdString(File), "PNG");
  ASSERT_FALSE(Sheet.isNull());
  EXPECT_GE(Sheet.width(), 4 * 64);
  EXPECT_EQ(Sheet.pixel(0, 0), ToQColor(ColorToRGB(clBtnFace)).rgba());
  std::filesystem::remove(File);
}

TEST(MakeArtwork, BadCommandLineExitsTwoAndUnwritableFileOne) {
  struct TCase {
    std::string Args;
    int Status;
  };
  const std::string Unwritable = TempPath("no-such-dir") + "/icon.png";
  for (const TCase& C : std::vector<TCase>{{"", 2},
                                           {"--bogus", 2},
                                           {"--icon", 2},
                                           {"--icon ''", 2},
                                           {"--sheet", 2},
                                           {"icon.png", 2},
                                           {"--icon x.png --size 15", 2},
                                           {"--icon x.png --size 257", 2},
                                           {"--icon x.png --size 32px", 2},
                                           {"--icon x.png --size", 2},
                                           {"--sheet x.png --size 32", 2},
                                           {"--icon " + Unwritable, 1},
                                           {"--sheet " + Unwritable, 1}}) {
    SCOPED_TRACE(C.Args);
    const TRun Run = RunTool(C.Args);
    EXPECT_EQ(Run.Status, C.Status);
    // One line that names the tool.
    EXPECT_EQ(Run.Err.rfind("make-artwork: ", 0), 0u) << Run.Err;
    EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(Unwritable));
}

#endif  // MAKE_ARTWORK

}  // namespace
