/*
 * Runs the client helper as real processes and checks how they find each other and a host. Each
 * test starts instances with TClientProcess and reads the lines they print. READY carries the
 * window handle as a decimal number, and PARAMS and ERROR report what the instance took or why it
 * stopped. TTestHost plays the host: a callback chooses a reply for each command, and the host
 * records what it received. A second instance may start only after the first printed READY, so
 * that the first is already findable.
 */
#include "client_process.h"

namespace {

using namespace clienttest;

// The second start finds the first through the host, hands over its parameters and ends with 0.
TEST_F(ClientProcessTest, SecondInstanceHandsItsParametersToTheFirst) {
  // Written by the test once READY arrives and read inside the host callback, so it is atomic;
  // until then it is 0.
  std::atomic<uint32_t> FirstWindow{0};
  // Only FindClient gets a reply, an entity record naming the first instance's window; every other
  // command gets none.
  TTestHost Host([&](const TReceived& R) -> std::optional<Bytes> {
    if (R.Command != CmdFindClient) return std::nullopt;
    return EntityRecord(FirstWindow, 0, CLIENT_HELPER_PATH, "hostlink_client_helper");
  });
  // The first instance takes no parameters and keeps running; its READY line gives the window
  // handle parsed below.
  TClientProcess First({}, Environment());
  const std::optional<std::string> Ready = First.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  FirstWindow = static_cast<uint32_t>(std::stoul(*Ready));

  // Exit code 0 from this start means it handed its parameters over instead of running as a second
  // program.
  TClientProcess Second({"a.txt", "/x"}, Environment());
  EXPECT_EQ(Second.WaitForExit(), 0);
  // The handed-over list starts with the executable path and is joined by '|', e.g.
  // CLIENT_HELPER_PATH|a.txt|/x.
  EXPECT_EQ(First.WaitForLine("PARAMS "), std::string(CLIENT_HELPER_PATH) + "|a.txt|/x");

  const std::vector<TReceived> Got = Host.Received();
  ASSERT_FALSE(Got.empty());
  // Expected first request: the one-byte cFindByTitle tag, then the title as a length-prefixed
  // string element.
  Bytes TitleRequest{cFindByTitle};
  const Bytes Title = StringElement("hostlink_client_helper");
  TitleRequest.insert(TitleRequest.end(), Title.begin(), Title.end());
  EXPECT_EQ(Got[0].Command, CmdFindClient);
  EXPECT_EQ(Got[0].Payload, TitleRequest);
}

// Without a host the second start finds the first by its window's names instead, hands over its
// parameters the same way and ends with 0.
TEST_F(ClientProcessTest, SecondInstanceWithoutAHostFindsTheFirstByItsWindow) {
  TClientProcess First({}, Environment());
  ASSERT_TRUE(First.WaitForLine("READY "));
  TClientProcess Second({"b.txt"}, Environment());
  EXPECT_EQ(Second.WaitForExit(), 0);
  EXPECT_EQ(First.WaitForLine("PARAMS "), std::string(CLIENT_HELPER_PATH) + "|b.txt");
  // Receiving parameters does not end the first instance.
  EXPECT_TRUE(First.Running());
}

TEST_F(ClientProcessTest, QuitWithAndWithoutTheHostGoingDown) {
  // The single quit byte says whether the host is going down: if it is, the client sends nothing
  // back; otherwise it sends exactly one Unregister from its own window.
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
    // In both cases the client's window is gone after it exits.
    EXPECT_FALSE(IsAlive(Window));
  }
}

TEST_F(ClientProcessTest, KilledInstanceDoesNotBlockTheNextStart) {
  TClientProcess First({}, Environment());
  const std::optional<std::string> Ready = First.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  // Killing skips every clean shutdown step, so nothing releases the single-instance lock or
  // unregisters.
  First.Kill();
  const uint32_t Dead = static_cast<uint32_t>(std::stoul(*Ready));
  EXPECT_FALSE(IsAlive(Dead));

  TClientProcess Next({}, Environment());
  // Reaching READY means Next ran as a first instance, and the failed TryAcquire shows it now
  // holds the lock.
  ASSERT_TRUE(Next.WaitForLine("READY "));
  // Running, not ended as a second instance: the lock died with the killed process.
  EXPECT_FALSE(TNamedMutex::TryAcquire("LN_hostlink_client_helper"));
}

// The registry names the host; with UseDoranthServer the program registers there and unregisters
// at the end.
TEST_F(ClientProcessTest, HostNamedByTheRegistry) {
  // The config names the host handle Xy9, and the test host is created under that same name.
  std::filesystem::create_directories(Root() + "/config-dirs/Orlix");
  std::ofstream(Root() + "/config-dirs/Orlix/doranth.conf") << "[demon]\nViewerHandle=Xy9\n";
  // GetServerFileName is answered with the string none and GetFile with one zero byte; all else
  // gets no reply.
  TTestHost Host([](const TReceived& R) -> std::optional<Bytes> {
    if (R.Command == CmdGetServerFileName) return StringElement("none");
    if (R.Command == CmdGetFile) return Bytes{0};
    return std::nullopt;
  }, "Xy9");
  // The parameter names another handle, yet the commands below reach the host named by the config.
  TClientProcess Client({"/serverhandle=other"}, Environment(true));
  const std::optional<std::string> Ready = Client.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  // Startup order with a host: register first, then ask for the server file name, then for the
  // file.
  EXPECT_EQ(Host.Commands(), (std::vector<int32_t>{CmdRegister, CmdGetServerFileName, CmdGetFile}));
  Host.SendTo(static_cast<uint32_t>(std::stoul(*Ready)), CmdQuit, Bytes{0});
  EXPECT_EQ(Client.WaitForExit(), 0);
  EXPECT_EQ(Host.Commands().back(), CmdUnregister);
}

// With UseDoranthServer on and no host listening, the program prints this error and ends with code
// 3.
TEST_F(ClientProcessTest, UseDoranthServerWithoutHostEndsWithTheError) {
  TClientProcess Client({}, Environment(true));
  EXPECT_EQ(Client.WaitForLine("ERROR "), "Lernova server application is not running");
  EXPECT_EQ(Client.WaitForExit(), 3);
}

}  // namespace
