#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/aboutbox.h"
#include "app/artwork.h"
#include "app/cli.h"
#include "app/cliparse.h"
#include "app/config.h"
#include "app/frmzorbat.h"
#include "app/shippedtranslation.h"
#include "hostlink/programinfo.h"
#include "platform/application.h"
#include "platform/canvas.h"

namespace {

const char* const ApplicationTitleText = "Probability Density Function of the Correlation Coefficient";

bool HasValue(const char* Name) {
  const char* Value = std::getenv(Name);
  return Value && *Value;
}

// A window needs a display, or a platform chosen by hand (offscreen, vnc, ...).
bool DisplayAvailable() {
  return HasValue("QT_QPA_PLATFORM") || HasValue("DISPLAY") || HasValue("WAYLAND_DISPLAY");
}

QIcon ApplicationIcon() {
  QIcon Icon;
  for (const int Size : {16, 24, 32, 48, 64, 256}) Icon.addPixmap(QPixmap::fromImage(AppIconImage(Size)));
  return Icon;
}

int RunWindow(int argc, char* argv[], const std::string& ShippedItlFile) {
  PreferPlainEventDispatcher();
  TApplication App(argc, argv);
  App.setApplicationName(QString::fromLatin1(ApplicationTitleText));
  // So that the desktop shows the window under its menu entry and icon.
  App.setDesktopFileName(QString::fromLatin1(ZorbatAppId));
  RegisterFontSubstitutions();
  App.setWindowIcon(ApplicationIcon());
  std::unique_ptr<TFrmZaviZave> MainWindow;
  std::unique_ptr<TFrmAbout> AboutBox;
  try {
    MainWindow = std::make_unique<TFrmZaviZave>(nullptr, ShippedItlFile);
    AboutBox = std::make_unique<TFrmAbout>();
  } catch (const std::exception& E) {
    // Without its window the program has nothing to show: report and end.
    HandleException(E);
    return EXIT_FAILURE;
  }
  MainWindow->show();
  return App.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> Args(argv + 1, argv + argc);
  // The command-line modes all begin with "--"; anything else on the command line is a parameter for
  // the window (the host hands over file names and its own switches that way), but for --language.
  const TConsole Console{isatty(STDERR_FILENO) == 1, true};
  if (!IsWindowStart(Args)) return RunCommandLine(Args, std::cout, std::cerr, Console);
  std::optional<std::string> Language;
  try {
    Language = WindowLanguage(Args);
  } catch (const TUsageError& Error) {
    std::cerr << "zorbat: " << Error.Message << '\n';
    return ExitUsage;
  }
  if (!DisplayAvailable()) {
    std::cerr << "zorbat: no display (DISPLAY and WAYLAND_DISPLAY are not set); running the simulation "
                 "without a window\n";
    return RunCommandLine({}, std::cout, std::cerr, Console);
  }
  return RunWindow(argc, argv, ShippedTranslationFile(ProgramPath(), Language.value_or(LocaleLanguage())));
}
