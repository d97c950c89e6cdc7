// main() of the benchmarks that draw: the offscreen platform (unless one is chosen), the application
// object and the font substitutions, then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/canvas.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication App(argc, argv);
  RegisterFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
