// Saves what the X display shows, or a rectangle of it, as a PNG picture: the README's screenshots
// are taken from the running program this way.
//   grabscreen FILE [X Y WIDTH HEIGHT]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: grabscreen FILE [X Y WIDTH HEIGHT]\n");
    return 2;
  }
  QGuiApplication App(argc, argv);
  QPixmap Picture = App.primaryScreen()->grabWindow(0);
  if (argc == 6) Picture = Picture.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
  if (!Picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "grabscreen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
