#include "client_fixture.h"

namespace {

using namespace clienttest;

// A program whose form owns a client, run as a real process.
class TClientProcess {
public:
  TClientProcess(const QStringList& Arguments, const QProcessEnvironment& Environment) {
    fProcess.setProcessEnvironment(Environment);
    fProcess.setProcessChannelMode(QProcess::SeparateChannels);
    fProcess.start(CLIENT_HELPER_PATH, Arguments);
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

// The second start finds the first through the host, hands over its parameters and ends with 0.
TEST_F(ClientProcessTest, SecondInstanceHandsItsParametersToTheFirst) {
  std::atomic<uint32_t> FirstWindow{0};
  TTestHost Host([&](const TReceived& R) -> std::optional<Bytes> {
    if (R.Command != CmdFindClient) return std::nullopt;
    return EntityRecord(FirstWindow, 0, CLIENT_HELPER_PATH, "hostlink_client_helper");
  });
  TClientProcess First({}, Environment());
  const std::optional<std::string> Ready = First.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  FirstWindow = static_cast<uint32_t>(std::stoul(*Ready));

  TClientProcess Second({"a.txt", "/x"}, Environment());
  EXPECT_EQ(Second.WaitForExit(), 0);
  EXPECT_EQ(First.WaitForLine("PARAMS "), std::string(CLIENT_HELPER_PATH) + "|a.txt|/x");

  const std::vector<TReceived> Got = Host.Received();
  ASSERT_FALSE(Got.empty());
  Bytes TitleRequest{cFindByTitle};
  const Bytes Title = StringElement("hostlink_client_helper");
  TitleRequest.insert(TitleRequest.end(), Title.begin(), Title.end());
  EXPECT_EQ(Got[0].Command, CmdFindClient);
  EXPECT_EQ(Got[0].Payload, TitleRequest);
}

TEST_F(ClientProcessTest, QuitWithAndWithoutTheHostGoingDown) {
  for (bool ServerDown : {true, false}) {
    SCOPED_TRACE(ServerDown);
    TTestHost Host;
    TClientProcess Client({}, Environment());
    const std::optional<std::string> Ready = Client.WaitForLine("READY ");
    ASSERT_TRUE(Ready);
    const uint32_t Window = static_cast<uint32_t>(std::stoul(*Ready));
    Host.SendTo(Window, CmdQuit, Bytes{static_cast<uint8_t>(ServerDown)});
    EXPECT_EQ(Client.WaitForExit(), 0);
    const std::vector<int32_t> Commands = Host.Commands();
    EXPECT_EQ(Commands, ServerDown ? std::vector<int32_t>{} : std::vector<int32_t>{CmdUnregister});
    if (!ServerDown) {
      EXPECT_EQ(Host.Received()[0].Sender, Window);
    }
    EXPECT_FALSE(IsAlive(Window));
  }
}

TEST_F(ClientProcessTest, KilledInstanceDoesNotBlockTheNextStart) {
  TClientProcess First({}, Environment());
  const std::optional<std::string> Ready = First.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  First.Kill();
  const uint32_t Dead = static_cast<uint32_t>(std::stoul(*Ready));
  EXPECT_FALSE(IsAlive(Dead));

  TClientProcess Next({}, Environment());
  ASSERT_TRUE(Next.WaitForLine("READY "));
  // Running, not ended as a second instance: the lock died with the killed process.
  EXPECT_FALSE(TNamedMutex::TryAcquire("LN_hostlink_client_helper"));
}

// The registry names the host; with UseDoranthServer the program registers there and unregisters
// at the end.
TEST_F(ClientProcessTest, HostNamedByTheRegistry) {
  std::filesystem::create_directories(Root() + "/config-dirs/Orlix");
  std::ofstream(Root() + "/config-dirs/Orlix/doranth.conf") << "[demon]\nViewerHandle=Xy9\n";
  TTestHost Host([](const TReceived& R) -> std::optional<Bytes> {
    if (R.Command == CmdGetServerFileName) return StringElement("none");
    if (R.Command == CmdGetFile) return Bytes{0};
    return std::nullopt;
  }, "Xy9");
  TClientProcess Client({"/serverhandle=other"}, Environment(true));
  const std::optional<std::string> Ready = Client.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  EXPECT_EQ(Host.Commands(), (std::vector<int32_t>{CmdRegister, CmdGetServerFileName, CmdGetFile}));
  Host.SendTo(static_cast<uint32_t>(std::stoul(*Ready)), CmdQuit, Bytes{0});
  EXPECT_EQ(Client.WaitForExit(), 0);
  EXPECT_EQ(Host.Commands().back(), CmdUnregister);
}

TEST_F(ClientProcessTest, UseDoranthServerWithoutHostEndsWithTheError) {
  TClientProcess Client({}, Environment(true));
  EXPECT_EQ(Client.WaitForLine("ERROR "), "Lernova server application is not running");
  EXPECT_EQ(Client.WaitForExit(), 3);
}

}  // namespace
