/*
 * Opens web addresses through the desktop or starts a program detached, returning the header's
 * shell-style codes. ShellExecute sends every call through a replaceable hook that starts as
 * DefaultShellExecute.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

int StartProgram(const std::string& File, const std::string& Parameters) {
  const QString Path = QString::fromStdString(File);
  const QFileInfo Info(Path);
  // A missing file is "file not found" when its folder exists, otherwise "path not found". A
  // directory or a non-executable file is "access denied".
  if (!Info.exists()) return Info.dir().exists() ? SE_ERR_FNF : SE_ERR_PNF;
  if (!Info.isFile() || !Info.isExecutable()) return SE_ERR_ACCESSDENIED;
  return QProcess::startDetached(Path, QProcess::splitCommand(QString::fromStdString(Parameters))) ? ShellSuccess : 0;
}

int DefaultShellExecute(const std::string& Operation, const std::string& File, const std::string& Parameters) {
  if (Operation.empty()) {
    const QUrl Url(QString::fromStdString(File));
    // Only the default operation treats File as an address; a plain path has no scheme and goes on
    // to StartProgram.
    if (Url.isValid() && !Url.scheme().isEmpty()) return QDesktopServices::openUrl(Url) ? ShellSuccess : 0;
  }
  return StartProgram(File, Parameters);
}

}  // namespace

std::function<int(const std::string&, const std::string&, const std::string&)> ShellExecuteHook = DefaultShellExecute;

int ShellExecute(const std::string& Operation, const std::string& File, const std::string& Parameters) {
  // An emptied hook reports failure 0 rather than throwing bad_function_call.
  return ShellExecuteHook ? ShellExecuteHook(Operation, File, Parameters) : 0;
}
