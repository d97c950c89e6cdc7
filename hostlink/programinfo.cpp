/*
 * Reports the program's path, arguments and title, and ends the program, through replaceable
 * hooks. Their defaults read /proc/self or, failing that, the running Qt application. The path
 * helpers split at either slash or backslash.
 */
#include "hostlink/programinfo.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string DefaultProgramPath() {
  std::error_code Error;
  const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (!Error) return Exe.string();
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath().toStdString();
  return {};
}

std::vector<std::string> DefaultProgramArguments() {
  std::vector<std::string> Arguments;
  if (QCoreApplication::instance()) {
    const QStringList All = QCoreApplication::arguments();
    // Element 0 is the program itself and is skipped, as the first /proc/self/cmdline entry is
    // below.
    for (qsizetype I = 1; I < All.size(); ++I) Arguments.push_back(All[I].toStdString());
    return Arguments;
  }
  std::ifstream File("/proc/self/cmdline", std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  size_t Start = 0;
  bool First = true;
  // "prog\0-x\0" gives {"-x"}: the trailing NUL leaves Start at the end, so no empty argument
  // follows; an unreadable file gives none.
  while (Start < Text.size()) {
    size_t End = Text.find('\0', Start);
    if (End == std::string::npos) End = Text.size();
    if (!First) Arguments.push_back(Text.substr(Start, End - Start));
    First = false;
    Start = End + 1;
  }
  return Arguments;
}

size_t LastSeparator(const std::string& Path) { return Path.find_last_of("/\\"); }

}  // namespace

std::function<std::string()> ProgramPathHook = DefaultProgramPath;
std::function<std::vector<std::string>()> ProgramArgumentsHook = DefaultProgramArguments;
std::function<void(int Code)> ProcessExitHook = [](int Code) {
  // fflush(nullptr) flushes every C output stream; _exit then skips atexit handlers and
  // destructors.
  std::fflush(nullptr);
  _exit(Code);
};
std::function<void()> ApplicationTerminateHook = [] {
  if (QCoreApplication::instance()) QCoreApplication::quit();
};

// A cleared hook gives an empty path rather than a call through an empty std::function.
std::string ProgramPath() { return ProgramPathHook ? ProgramPathHook() : std::string(); }

void ReportOnStandardError(const std::string& Text) {
  std::string Line = ExtractFileName(ProgramPath()) + ": " + Text;
  for (char& C : Line)
    if (C == '\n' || C == '\r') C = ' ';
  Line += '\n';
  std::fwrite(Line.data(), 1, Line.size(), stderr);
  std::fflush(stderr);
}

std::vector<std::string> ProgramArguments() {
  return ProgramArgumentsHook ? ProgramArgumentsHook() : std::vector<std::string>();
}

std::string ApplicationTitle() {
  if (QCoreApplication::instance()) {
    const QString Name = QCoreApplication::applicationName();
    if (!Name.isEmpty()) return Name.toStdString();
  }
  const std::string Name = ExtractFileName(ProgramPath());
  const size_t Dot = Name.rfind('.');
  // A name whose last dot is its first character, such as ".rc", is kept whole; "tool.bin" gives
  // "tool".
  return Dot == std::string::npos || Dot == 0 ? Name : Name.substr(0, Dot);
}

std::string ExtractFilePath(const std::string& Path) {
  const size_t Separator = LastSeparator(Path);
  // "a/b/c" gives "a/b/"; a bare "c" gives "".
  return Separator == std::string::npos ? std::string() : Path.substr(0, Separator + 1);
}

std::string ExtractFileName(const std::string& Path) {
  const size_t Separator = LastSeparator(Path);
  return Separator == std::string::npos ? Path : Path.substr(Separator + 1);
}

std::string ChangeFileExt(const std::string& Path, const std::string& Extension) {
  const size_t Separator = LastSeparator(Path);
  const size_t Dot = Path.rfind('.');
  // A dot before the last separator lies in a directory name: "/x.d/f" with ".itl" gives
  // "/x.d/f.itl".
  if (Dot == std::string::npos || (Separator != std::string::npos && Dot < Separator)) return Path + Extension;
  return Path.substr(0, Dot) + Extension;
}
