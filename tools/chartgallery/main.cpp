// Writes pictures of what the chart control draws, for people who reuse it:
//   chartgallery FOLDER
// grid-styles.png (every grid style on linear and logarithmic axes), markers.png (all 256 marker
// codes in a table) with markers-enlarged.png (the same, four times larger), item-kinds.png (every
// kind of item) and polyline.png (a curve of 10,000 line-to items).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

#include "chart/rchart.h"

namespace {

// Gap is the space between tiles and around the edge of a sheet; TitleHeight is the band above
// each picture that its title is drawn into.
constexpr int Gap = 8;
constexpr int TitleHeight = 18;

// A chart of Width x Height with layer 1 over the given ranges, filled by Fill, painted once.
QImage ChartPicture(int Width, int Height, double LoX, double LoY, double HiX, double HiY,
                    const std::function<void(TRChart&)>& Fill) {
  TRChart Chart;
  // Automatic redraw is off while the chart is set up and filled; the one paint comes after
  // CreateWnd, once Fill has added every item.
  Chart.SetAutoRedraw(false);
  Chart.SetBounds(0, 0, Width, Height);
  TFont Font;
  Font.Name = QStringLiteral("Arial");
  Font.Height = -11;
  Font.Color = clBlack;
  Chart.SetFont(Font);
  // The layer 1 range is set before Fill runs, so Fill can change the scales on top of it, as
  // GridStyles does when it makes them logarithmic.
  Chart.SetLayerRange(1, LoX, LoY, HiX, HiY);
  Fill(Chart);
  Chart.CreateWnd();
  Chart.Paint();
  // copy() gives the caller an image of its own, because Chart and its bitmap are destroyed when
  // this function returns.
  return Chart.ControlBitmap().Image().copy();
}

// Pictures with titles above them, in rows of Columns.
struct TTile {
  QString Title;
  QImage Picture;
};

// Every cell is as wide as the widest picture and as tall as the tallest picture plus TitleHeight.
// Rows are rounded up: 16 tiles of 250 x 170 in 4 columns give 4 rows and a sheet of 8 + 4 * 258 =
// 1040 by 8 + 4 * 196 = 792 pixels.
QImage Sheet(const std::vector<TTile>& Tiles, int Columns) {
  int TileWidth = 0, TileHeight = 0;
  for (const TTile& T : Tiles) {
    TileWidth = std::max(TileWidth, T.Picture.width());
    TileHeight = std::max(TileHeight, T.Picture.height() + TitleHeight);
  }
  const int Rows = (static_cast<int>(Tiles.size()) + Columns - 1) / Columns;
  TBitmap Result(Gap + Columns * (TileWidth + Gap), Gap + Rows * (TileHeight + Gap));
  TCanvas& Canvas = Result.Canvas();
  Canvas.Brush = {clWhite, bsSolid};
  Canvas.FillRect({0, 0, Result.Width(), Result.Height()});
  Canvas.Font.Name = QStringLiteral("Arial");
  Canvas.Font.Height = -13;
  Canvas.Font.Color = clBlack;
  // The clear brush style is set only after the white fill, so the fill stays solid and only the
  // titles that follow use it.
  Canvas.Brush.Style = bsClear;
  for (size_t i = 0; i < Tiles.size(); ++i) {
    const int X = Gap + static_cast<int>(i % Columns) * (TileWidth + Gap);
    const int Y = Gap + static_cast<int>(i / Columns) * (TileHeight + Gap);
    Canvas.TextOut(X, Y, Tiles[i].Title);
    // The picture is copied pixel by pixel into the bitmap's image, TitleHeight below the top of
    // the cell where the title was drawn.
    QImage& Image = const_cast<QImage&>(Result.Image());
    for (int Row = 0; Row < Tiles[i].Picture.height(); ++Row)
      for (int Column = 0; Column < Tiles[i].Picture.width(); ++Column)
        Image.setPixel(X + Column, Y + TitleHeight + Row, Tiles[i].Picture.pixel(Column, Row));
  }
  return Result.Image().copy();
}

// Eight styles on linear axes, then the same eight on logarithmic axes: 16 tiles in 4 columns, so
// the first two rows are linear and the last two logarithmic.
QImage GridStyles() {
  // Names is indexed by the style's value, so its order has to follow the enum from gsNone at 0 to
  // gsDotLines.
  const char* const Names[] = {"gsNone", "gsPoints", "gsVertLines", "gsHorizLines",
                               "gsLines", "gsHorizDotLines", "gsVertDotLines", "gsDotLines"};
  std::vector<TTile> Tiles;
  for (bool Logarithmic : {false, true})
    for (int Style = gsNone; Style <= gsDotLines; ++Style) {
      const QString Title = QStringLiteral("%1, %2").arg(Names[Style], Logarithmic ? "log 1..1000, -3" : "linear, 0");
      // The linear charts run x from -1 to 1 and y from 0 to 1; the logarithmic ones run both axes
      // from 1 to 1000.
      Tiles.push_back({Title, ChartPicture(250, 170, Logarithmic ? 1 : -1, Logarithmic ? 1 : 0,
                                           Logarithmic ? 1000 : 1, Logarithmic ? 1000 : 1, [&](TRChart& C) {
                                             // The lambda holds Logarithmic and Style by
                                             // reference; it runs inside ChartPicture before the
                                             // loop moves on, so it sees the values of this tile.
                                             if (Logarithmic) {
                                               C.ScaleX(1).SetLogarithmic(true);
                                               C.ScaleY(1).SetLogarithmic(true);
                                               C.SetGridDx(-3);
                                               C.SetGridDy(-1);
                                             } else {
                                               C.SetGridDx(0);
                                               C.SetGridDy(0.1);
                                             }
                                             C.SetGridColor(clBlue);
                                             C.SetGridStyle(static_cast<GridStyleType>(Style));
                                           })});
    }
  return Sheet(Tiles, 4);
}

// Codes 0..255 in 16 columns of 16, each cell with its number above the marker.
QImage Markers() {
  // Each code gets 36 pixels, so the picture is 20 + 16 * 36 + 20 + 1 = 617 pixels square.
  constexpr int Cell = 36;
  return ChartPicture(20 + 16 * Cell + 20 + 1, 20 + 16 * Cell + 20 + 1, 0, 16, 16, 0, [](TRChart& C) {
    C.ScaleX(1).SetVisible(false);
    C.ScaleY(1).SetVisible(false);
    C.SetMarginLeft(20);
    C.SetMarginRight(20);
    C.SetMarginBottom(20);
    C.SetCaption(QStringLiteral("marker codes 0..255"));
    C.SetGridStyle(gsLines);
    // A grid line every data unit puts each code into a cell of its own.
    C.SetGridDx(1);
    C.SetGridDy(1);
    C.SetGridColor(RGB(220, 220, 220));
    for (int Code = 0; Code <= 255; ++Code) {
      // Code 37 lands in column 37 % 16 = 5 and row 37 / 16 = 2, so its number is drawn at (5.5,
      // 2.22) and its marker at (5.5, 2.64).
      const double X = Code % 16 + 0.5, Y = Code / 16;
      C.SetDataColor(clGray);
      C.AddText(X, Y + 0.22, QString::number(Code), 7, taCenter);
      // Odd codes are blue and even codes black, so neighbouring markers can be told apart.
      C.SetDataColor(Code % 2 ? clBlue : clBlack);
      C.AddMarker(X, Y + 0.64, Code);
    }
  });
}

QImage ItemKinds() {
  return ChartPicture(640, 440, 0, 0, 10, 10, [](TRChart& C) {
    C.SetCaption(QStringLiteral("every kind of item"));
    // Label leaves the data colour gray, so every item after a label sets its own colour again.
    auto Label = [&C](double X, double Y, const char* Text) {
      C.SetDataColor(clGray);
      C.AddText(X, Y, QString::fromLatin1(Text), 8, taCenter);
    };
    C.SetFillColor(clYellow);
    C.AddRectangle(0.5, 8, 2, 9.5);
    Label(1.25, 7.6, "rectangle");
    C.SetDataColor(clRed);
    C.AddLine(2.5, 8, 4.5, 9.5);
    Label(3.5, 7.6, "line");
    C.SetDataColor(clBlue);
    C.MoveTo(5, 8.75);
    for (int i = 1; i <= 40; ++i) C.LineTo(5 + i * 0.05, 8.75 + 0.7 * std::sin(i * 0.3));
    Label(6, 7.6, "move-to, line-to");
    C.SetDataColor(clBlack);
    C.AddEllipse(8.5, 8.75, 0.9, 0.75);
    Label(8.5, 7.6, "ellipse");
    C.SetFillColor(clSilver);
    // The four framed rectangles start at x = 0.5, 2.5, 4.5 and 6.5, each 1.5 wide.
    const std::pair<TFrameStyle, const char*> Frames[] = {
        {fsLowered, "lowered"}, {fsRaised, "raised"}, {fsEmbossed, "embossed"}, {fsEngraved, "engraved"}};
    double X = 0.5;
    for (const auto& [Style, Name] : Frames) {
      C.AddFramedRect(X, 5.7, X + 1.5, 7, Style, clBlack, clWhite);
      Label(X + 0.75, 5.3, Name);
      X += 2;
    }
    C.SetDataColor(clBlack);
    C.SetFillColor(RGB(120, 170, 255));
    C.Add3DBar(0.7, 1, 1.5, 4, 12, 45);
    C.Add3DBar(2.2, 1, 3, 3, 12, 135);
    Label(1.8, 0.5, "3-D bars");
    C.SetDataColor(clGreen);
    C.SetFillColor(clGreen);
    C.AddArrow(4, 1, 5.3, 4, 12);
    // Only the second arrow has a transparent fill; the setting is turned back off so that later
    // items are filled again.
    C.SetFillTransparent(true);
    C.AddArrow(4.6, 1, 5.9, 3, 12);
    C.SetFillTransparent(false);
    Label(5, 0.5, "arrows");
    C.SetDataColor(clMaroon);
    C.MoveTo(6.6, 1.3);
    C.LineRelative(40, 0);
    C.MoveRelative(0, -20);
    C.LineRelative(-40, 0);
    C.MoveRelative(20, -20);
    C.LineRelative(0, 40);
    Label(7, 0.5, "relative lines");
    C.SetFillColor(clAqua);
    C.SetDataColor(clBlack);
    C.AddPixelRect(9, 1.5, 20, 10);
    Label(9, 0.5, "pixel rectangle");
    C.SetDataColor(clBlack);
    // Markers at the anchors of the two texts show the point that each alignment is measured from.
    for (const double Y : {4.4, 3.7}) C.AddMarker(6.8, Y, 24);
    C.AddText(6.8, 4.4, QStringLiteral("  text, left"), 9, taLeftJustify);
    C.AddText(6.8, 3.7, QStringLiteral("text, right  "), 9, taRightJustify);
    C.AddMarker(9, 3.7, 24);
    C.AddTextOffset(9, 3.7, 0, -14, QStringLiteral("offset text"), 9, taCenter);
    X = 8.7;
    // Five marker codes, 0.25 apart, from x = 8.7 to 9.7.
    for (const int Mark : {65, 36, 3, 13, 48}) {
      C.AddMarker(X, 6.35, Mark);
      X += 0.25;
    }
    Label(9.2, 5.3, "markers");
  });
}

QImage Polyline() {
  constexpr int Points = 10'000;
  return ChartPicture(658, 391, 0, -1.2, 1, 1.2, [](TRChart& C) {
    C.SetCaption(QStringLiteral("10,000 line-to items"));
    C.SetDataColor(clBlue);
    for (int i = 0; i < Points; ++i) {
      // Dividing by Points - 1 makes the last point land exactly on x = 1. The main term completes
      // 20 periods and decays from 1 to about 0.14, and the ripple adds at most 0.1, so the curve
      // stays inside the range of -1.2 to 1.2.
      const double X = double(i) / (Points - 1);
      const double Y = std::sin(40 * std::numbers::pi * X) * std::exp(-2 * X) + 0.1 * std::sin(900 * X);
      // Only the first point is a move; every other point adds a line from the one before.
      i == 0 ? C.MoveTo(X, Y) : C.LineTo(X, Y);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a QT_QPA_PLATFORM the caller has set. It has to be in place before
  // QApplication is constructed, because the platform is chosen there.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  RegisterFontSubstitutions();
  // argc is checked after QApplication has taken the Qt options it knows out of argc and argv.
  if (argc != 2) {
    std::fprintf(stderr, "usage: chartgallery FOLDER\n");
    return 2;
  }
  const QDir Folder(QString::fromLocal8Bit(argv[1]));
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(Folder.path())) {
    std::fprintf(stderr, "chartgallery: cannot make the folder %s\n", argv[1]);
    return 1;
  }
  // The marker table is drawn once and used for both files.
  const QImage MarkerTable = Markers();
  // Every picture is drawn before any file is written.
  const std::vector<std::pair<const char*, QImage>> Pictures = {
      {"grid-styles.png", GridStyles()},
      {"markers.png", MarkerTable},
      {"markers-enlarged.png", MarkerTable.scaled(MarkerTable.size() * 3)},
      {"item-kinds.png", ItemKinds()},
      {"polyline.png", Polyline()},
  };
  // Writing stops at the first file that fails, with exit code 1, so the files after it are not
  // written.
  for (const auto& [Name, Picture] : Pictures) {
    const QString Path = Folder.filePath(QString::fromLatin1(Name));
    if (!Picture.save(Path)) {
      std::fprintf(stderr, "chartgallery: cannot write %s\n", Path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
