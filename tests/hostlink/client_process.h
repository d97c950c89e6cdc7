#pragma once
// A program with a host-link client (the test helper, or the program itself) run as a real process,
// and a fixture whose environment points it at the test's private directories.

#include "client_fixture.h"

namespace clienttest {

class TClientProcess {
public:
  // Standard error goes to ErrorFile when one is given, so that a program that writes much there
  // never waits for a reader.
  TClientProcess(const QStringList& Arguments, const QProcessEnvironment& Environment,
                 const QString& Program = QStringLiteral(CLIENT_HELPER_PATH), const QString& ErrorFile = {}) {
    fProcess.setProcessEnvironment(Environment);
    fProcess.setProcessChannelMode(QProcess::SeparateChannels);
    if (!ErrorFile.isEmpty()) fProcess.setStandardErrorFile(ErrorFile);
    fProcess.start(Program, Arguments);
    fProcess.waitForStarted(10000);
  }
  ~TClientProcess() {
    if (fProcess.state() != QProcess::NotRunning) {
      fProcess.kill();
      fProcess.waitForFinished(5000);
    }
  }
  // The first output line that starts with Prefix (without the prefix), or none if the program
  // ended or fell silent first.
  std::optional<std::string> WaitForLine(const std::string& Prefix) {
    for (;;) {
      while (fProcess.canReadLine()) {
        const std::string Line = fProcess.readLine().trimmed().toStdString();
        if (Line.rfind(Prefix, 0) == 0) return Line.substr(Prefix.size());
      }
      if (!fProcess.waitForReadyRead(10000)) return std::nullopt;
    }
  }
  // The exit code, or -1 for a crash or a program that does not end.
  int WaitForExit() {
    if (!fProcess.waitForFinished(10000) || fProcess.exitStatus() != QProcess::NormalExit) return -1;
    return fProcess.exitCode();
  }
  // Still running: not ended, however briefly it is watched for its end.
  bool Running() { return fProcess.state() != QProcess::NotRunning && !fProcess.waitForFinished(100); }
  void Kill() {
    fProcess.kill();
    fProcess.waitForFinished(5000);
  }

private:
  QProcess fProcess;
};

class ClientProcessTest : public ClientTest {
protected:
  QProcessEnvironment Environment(bool UseServer = false) {
    QProcessEnvironment E = QProcessEnvironment::systemEnvironment();
    E.insert("XDG_RUNTIME_DIR", QString::fromStdString(Root()));
    E.insert("XDG_CONFIG_HOME", QString::fromStdString(Root() + "/config-home"));
    E.insert("XDG_CONFIG_DIRS", QString::fromStdString(Root() + "/config-dirs"));
    E.insert("QT_QPA_PLATFORM", "offscreen");
    E.insert("ZORBAT_HELPER_SERVER", UseServer ? "1" : "0");
    return E;
  }
};

}  // namespace clienttest
