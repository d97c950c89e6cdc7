// The client program and the stand-in host as two real programs: what an integrator sees.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Runs one program under Qt with the given environment, keeps every line it prints for failure
// messages, and takes commands on its standard input.
class TProgram {
public:
  TProgram(const QString& Path, const QStringList& Arguments, const QProcessEnvironment& Environment) {
    fProcess.setProcessEnvironment(Environment);
    fProcess.start(Path, Arguments);
  }
  ~TProgram() {
    // Closing the write channel gives the program end of input, which ends a host that reads
    // commands, so the kill only comes after three seconds without an exit.
    fProcess.closeWriteChannel();
    if (!fProcess.waitForFinished(3000)) {
      fProcess.kill();
      fProcess.waitForFinished(3000);
    }
  }
  // The rest of the first output line that starts with Prefix, or none if the program fell silent.
  std::optional<std::string> WaitForLine(const std::string& Prefix) {
    for (;;) {
      while (fProcess.canReadLine()) {
        const std::string Line = fProcess.readLine().trimmed().toStdString();
        fSeen += Line + "\n";
        // Checks that the line starts with Prefix: with Prefix "READY " and the line "READY 42",
        // the result is "42".
        if (Line.rfind(Prefix, 0) == 0) return Line.substr(Prefix.size());
      }
      // The ten-second limit starts again for each wait, so a program that keeps printing other
      // lines keeps the loop going; none is returned once no output comes for ten seconds.
      if (!fProcess.waitForReadyRead(10000)) return std::nullopt;
    }
  }
  void Command(const std::string& Line) { fProcess.write(QByteArray::fromStdString(Line + "\n")); }
  int WaitForExit() {
    // A timeout and an end by signal both give -1, so the exit code is only trusted after a normal
    // exit.
    if (!fProcess.waitForFinished(10000) || fProcess.exitStatus() != QProcess::NormalExit) return -1;
    return fProcess.exitCode();
  }
  const std::string& Seen() const { return fSeen; }

private:
  QProcess fProcess;
  std::string fSeen;
};

TEST(EndToEnd, ClientLoadsItsTextsFromTheHostAndASecondStartHandsOverItsParameters) {
  QTemporaryDir Root;
  ASSERT_TRUE(Root.isValid());
  const QString Run = Root.filePath(QStringLiteral("run")), Files = Root.filePath(QStringLiteral("files"));
  ASSERT_TRUE(QDir().mkpath(Run) && QDir().mkpath(Files));
  // run/ is owner-only, as a private runtime directory must be.
  QFile::setPermissions(Run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const std::string Program = QFileInfo(QStringLiteral(CLIENT_HELPER_PATH)).fileName().toStdString();
  // Gives the client a texts file under its own program name in the files directory; the client's
  // "ZORBAT " line must then carry the value that the host served from it.
  std::ofstream(Files.toStdString() + "/" + Program + ".itl") << "[Zorbat]=Zorbat, served by the host|$$";

  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Run);
  Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Root.filePath(QStringLiteral("config")));
  Environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), Root.filePath(QStringLiteral("config")));
  Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  Environment.insert(QStringLiteral("ZORBAT_HELPER_SERVER"), QStringLiteral("1"));

  // Host and clients share the suffix "e2e", so the clients find this host's suffixed window and
  // no other.
  TProgram Host(QStringLiteral(LERNOVA_HOST_PATH), {QStringLiteral("--suffix"), QStringLiteral("e2e"),
                                                     QStringLiteral("--files"), Files}, Environment);
  ASSERT_TRUE(Host.WaitForLine("ready window="));

  TProgram First(QStringLiteral(CLIENT_HELPER_PATH), {QStringLiteral("/serverhandle=e2e")}, Environment);
  // The rest of the READY line is the first instance's window handle, which the host's log lines
  // name later.
  const std::optional<std::string> FirstWindow = First.WaitForLine("READY ");
  ASSERT_TRUE(FirstWindow) << First.Seen();
  EXPECT_EQ(First.WaitForLine("ZORBAT "), "Zorbat, served by the host");
  EXPECT_TRUE(Host.WaitForLine("CmdRegister")) << Host.Seen();

  // The second start must hand its parameter to the running instance and exit with 0, and the
  // first instance then prints it on a PARAMS line.
  TProgram Second(QStringLiteral(CLIENT_HELPER_PATH), {QStringLiteral("/serverhandle=e2e"), QStringLiteral("lesson2.txt")},
                  Environment);
  EXPECT_EQ(Second.WaitForExit(), 0) << Second.Seen();
  const std::optional<std::string> Params = First.WaitForLine("PARAMS ");
  ASSERT_TRUE(Params) << First.Seen();
  EXPECT_NE(Params->find("lesson2.txt"), std::string::npos) << *Params;

  // Quit without "server down": the instance unregisters on its way out, which the host may log
  // before or after its own line about the quit it sent.
  Host.Command("quit " + Program);
  // WaitForLine passes over the lines before its match, so an unregister line logged before the
  // quit line is only found in Seen().
  EXPECT_TRUE(Host.WaitForLine("sent CmdQuit to " + *FirstWindow)) << Host.Seen();
  EXPECT_EQ(First.WaitForExit(), 0) << First.Seen();
  const std::string Unregister = "CmdUnregister from " + *FirstWindow;
  if (Host.Seen().find(Unregister) == std::string::npos) {
    EXPECT_TRUE(Host.WaitForLine(Unregister)) << Host.Seen();
  }
}

}  // namespace
