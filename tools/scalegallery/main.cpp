// Writes a picture of opaque scales of every kind, for people who reuse the scale component:
//   scalegallery [FILE.png]   (default: scalegallery.png)
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/datetime.h"
#include "scale/scale.h"

namespace {

// Pixel sizes of each horizontal and each vertical scale bitmap, and the spacing between items in
// the picture.
constexpr int HorizWidth = 600, HorizHeight = 62;
constexpr int VertWidth = 110, VertHeight = 400;
constexpr int Gap = 8;

// Setup runs after the size and margins for the orientation are set, so a sample's own settings
// come last.
struct TSample {
  const char* Title;
  bool Vertical;
  std::function<void(TScale&)> Setup;
};

// EncodeDate's result is ignored; Number stays 0 if it writes nothing. The day number is returned
// as a double, so a fraction added to it is a part of a day.
double Day(int Year, int Month, int DayOfMonth) {
  int32_t Number = 0;
  EncodeDate(Year, Month, DayOfMonth, Number);
  return Number;
}

// Built on the first call. Its order is the drawing order, and it keeps the vertical samples last
// so that they sit below all the horizontal rows.
const std::vector<TSample>& Samples() {
  static const std::vector<TSample> List = {
      {"linear 0..100", false, [](TScale& S) { S.SetRangeHigh(100); }},
      {"reversed 10..0", false, [](TScale& S) { S.SetRangeLow(10); S.SetRangeHigh(0); }},
      {"logarithmic 1..1000", false,
       [](TScale& S) { S.SetRangeLow(1); S.SetRangeHigh(1000); S.SetMinTicks(4); S.SetLogarithmic(true); }},
      {"logarithmic 2..8 (under a decade)", false,
       [](TScale& S) { S.SetRangeLow(2); S.SetRangeHigh(8); S.SetLogarithmic(true); }},
      {"exponent labels", false, [](TScale& S) { S.SetRangeHigh(2e6); S.SetDecPlaces(-1); }},
      {"inscript &%", false, [](TScale& S) { S.SetRangeHigh(100); S.SetScaleInscript(QStringLiteral("&%")); }},
      {"user texts", false,
       [](TScale& S) {
         // Five texts for the range 1..5.
         S.SetRangeLow(1); S.SetRangeHigh(5); S.SetMinTicks(4); S.SetLabelType(ftUserText);
         S.SetUserTickText(QStringLiteral("Mon|Tue|Wed|Thu|Fri"));
       }},
      {"duration 0..3600 s", false, [](TScale& S) { S.SetLabelType(ftTime); S.SetRangeHigh(3600); }},
      {"calendar: hours", false,
       [](TScale& S) { S.SetLabelType(ftDateTime); S.SetRangeLow(Day(2026, 12, 12)); S.SetRangeHigh(Day(2026, 12, 13)); }},
      {"calendar: days", false,
       [](TScale& S) { S.SetLabelType(ftDateTime); S.SetRangeLow(Day(2026, 3, 17)); S.SetRangeHigh(Day(2026, 4, 16)); }},
      {"calendar: months", false,
       [](TScale& S) { S.SetLabelType(ftDateTime); S.SetRangeLow(Day(2026, 1, 1)); S.SetRangeHigh(Day(2027, 1, 1)); }},
      {"calendar: years", false,
       [](TScale& S) { S.SetLabelType(ftDateTime); S.SetRangeLow(Day(2000, 1, 1)); S.SetRangeHigh(Day(2030, 1, 1)); }},
      {"linear", true, [](TScale& S) { S.SetScaleType(sctYL); S.SetRangeLow(-1); S.SetRangeHigh(1); }},
      {"log, right", true,
       [](TScale& S) {
         S.SetScaleType(sctYR); S.SetRangeLow(0.01); S.SetRangeHigh(10); S.SetMinTicks(5); S.SetLogarithmic(true);
       }},
      {"hours", true,
       [](TScale& S) {
         S.SetScaleType(sctYL); S.SetLabelType(ftDateTime);
         S.SetRangeLow(Day(2026, 12, 12)); S.SetRangeHigh(Day(2026, 12, 13));
       }},
      {"seconds", true,
       [](TScale& S) {
         S.SetScaleType(sctYL); S.SetLabelType(ftDateTime); S.SetRangeLow(Day(2026, 12, 12) + 0.5);
         // Starts half a day after the day number, and 60.0 / 86400 of a day is one minute.
         S.SetRangeHigh(Day(2026, 12, 12) + 0.5 + 60.0 / 86400);
       }},
      {"years", true,
       [](TScale& S) {
         S.SetScaleType(sctYR); S.SetLabelType(ftDateTime); S.SetRangeLow(Day(1950, 1, 1)); S.SetRangeHigh(Day(2030, 1, 1));
       }},
  };
  return List;
}

}  // namespace

int main(int argc, char** argv) {
  // The 0 keeps a QT_QPA_PLATFORM the caller has already set; it must happen before QApplication
  // exists.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  RegisterFontSubstitutions();
  const QString FileName = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("scalegallery.png");

  int Horizontal = 0, Vertical = 0;
  for (const TSample& S : Samples()) (S.Vertical ? Vertical : Horizontal)++;
  const int TitleWidth = 230;
  // The 12 horizontal and 5 vertical samples give a width of max(230 + 600, 5 * 118) + 16 = 846
  // and a height of 12 * 70 + 400 + 30 + 16 = 1286. The 30 leaves room for the vertical titles
  // above their scales.
  const int PictureWidth = std::max(TitleWidth + HorizWidth, Vertical * (VertWidth + Gap)) + 2 * Gap;
  const int PictureHeight = Horizontal * (HorizHeight + Gap) + VertHeight + 30 + 2 * Gap;
  TBitmap Picture(PictureWidth, PictureHeight);
  TCanvas& Canvas = Picture.Canvas();
  Canvas.Brush.Color = clWhite;
  Canvas.FillRect({0, 0, PictureWidth, PictureHeight});
  Canvas.Font.Height = -13;
  Canvas.Font.Color = clBlack;

  int Y = Gap, X = Gap;
  for (const TSample& S : Samples()) {
    TScale Scale;
    Scale.BeginLoading();
    Scale.Loaded();
    TFont Font;
    Font.Height = -12;
    Font.Color = clBlack;
    Scale.SetFont(Font);
    if (S.Vertical) {
      Scale.SetBounds(0, 0, VertWidth, VertHeight);
      Scale.SetMarginLeft(14);
      Scale.SetMarginRight(14);
    } else {
      Scale.SetBounds(0, 0, HorizWidth, HorizHeight);
      Scale.SetMarginTop(8);
      Scale.SetMarginBottom(14);
      Scale.SetMarginLeft(40);
      Scale.SetMarginRight(40);
    }
    S.Setup(Scale);
    // Painting resumes only once the bounds, margins and the sample's settings are all in place.
    Scale.SetPaintSuspended(false);
    if (S.Vertical) {
      Canvas.Brush.Style = bsClear;
      Canvas.TextOut(X, Y, QString::fromUtf8(S.Title));
      // The title goes at Y and the scale 22 pixels below it; X advances, so the vertical scales
      // stand side by side.
      Canvas.Draw(X, Y + 22, Scale.Bitmap());
      X += VertWidth + Gap;
    } else {
      Canvas.Brush.Style = bsClear;
      // The title is centred against the 62-pixel row: Y + 31 - 8.
      Canvas.TextOut(Gap, Y + HorizHeight / 2 - 8, QString::fromUtf8(S.Title));
      Canvas.Draw(Gap + TitleWidth, Y, Scale.Bitmap());
      Y += HorizHeight + Gap;
      X = Gap;
    }
  }
  // The image format follows the file name's suffix; a failed write ends with status 1.
  if (!Picture.Image().save(FileName)) {
    std::fprintf(stderr, "scalegallery: cannot write %s\n", FileName.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
