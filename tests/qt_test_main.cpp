// main() of the suites that need a GUI application: the offscreen platform (unless one is chosen),
// the application object, the font substitutions, then the tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/canvas.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  RegisterFontSubstitutions();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
