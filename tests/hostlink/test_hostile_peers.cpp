// The program and the client helper as real processes, attacked from outside as another process of
// the same machine would: floods of malformed messages, connections that send nothing or trickle,
// a runtime directory others could use, parameter lists and strings no host can mean. Limits are
// checked as counts and lines; the guards only keep a failure from hanging.

#include <fstream>
#include <sstream>

#include "client_process.h"
#include "hostlink/frame.h"

namespace {

using namespace clienttest;

const char* const cClientClassName = "ThisIsTheLernovaClientComponentWindowClass";
const char* const cProgramTitle = "Probability Density Function of the Correlation Coefficient";

std::vector<std::string> LinesOf(const std::string& Path) {
  std::ifstream In(Path);
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
  return Lines;
}

Bytes ParamsPayload(const std::vector<std::string>& Lines) {
  TLernovaMessageStream M;
  M.WriteParams(Lines);
  return Payload(M);
}

// Sends Payload as a message from a window of the test's own, and says whether it was acknowledged.
bool Deliver(uint32_t To, int32_t Command, const Bytes& Content) {
  TMessageWindow Peer("peer", "peer");
  auto Msg = StreamOf(Content);
  Msg->SetStampNow();
  return Peer.Send(To, static_cast<uint32_t>(Command), Msg->BuildBlock());
}

class HostilePeers : public ClientProcessTest {
protected:
  std::string ErrorFile(const std::string& Name) const { return Root() + "/" + Name + ".err"; }
  // The own window of a program that was started a moment ago; 0 if none came up.
  static uint32_t WaitForClientWindow() {
    for (int I = 0; I < 2000; ++I) {
      if (const uint32_t Handle = FindMessageWindow(cClientClassName, cProgramTitle)) return Handle;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
};

// Each malformed quit message fails in its handler; the errors are shown one box at a time from the
// event loop (here a real modal box of the program, which stays open), and the rest go to standard
// error one line each. The program lives on and takes the next valid message.
TEST_F(HostilePeers, TheProgramOutlivesAFloodOfMalformedMessages) {
  QProcessEnvironment E = Environment();
  E.remove("ZORBAT_HELPER_SERVER");
  TClientProcess Program({}, E, QStringLiteral(ZORBAT_EXECUTABLE), QString::fromStdString(ErrorFile("zorbat")));
  const uint32_t Window = WaitForClientWindow();
  ASSERT_NE(Window, 0u);
  const std::string SocketPath = WindowSocketPath(Endpoints(), Window);
  const Bytes StampOnly(cStampSize, 0);
  const Bytes Frame = EncodeFrame(static_cast<uint32_t>(CmdQuit), 1, StampOnly.data(), StampOnly.size());
  int Sent = 0;
  for (; Sent < 10000; ++Sent) {
    const int Fd = ConnectRaw(SocketPath);
    if (Fd < 0) break;
    const bool Written = send(Fd, Frame.data(), Frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Frame.size());
    close(Fd);
    if (!Written) break;
  }
  EXPECT_EQ(Sent, 10000);
  EXPECT_TRUE(Deliver(Window, CmdParams, ParamsPayload({"after.txt"})));
  EXPECT_TRUE(Program.Running());
  Program.Kill();
  int Errors = 0;
  for (const std::string& Line : LinesOf(ErrorFile("zorbat"))) {
    if (Line.find("Stream read error") == std::string::npos) continue;
    EXPECT_EQ(Line, "zorbat: Stream read error");
    ++Errors;
  }
  EXPECT_GE(Errors, 1);
}

// Connections that send nothing, or a byte now and then, neither stop the event loop nor keep a
// valid message from being taken.
TEST_F(HostilePeers, SilentAndTricklingPeersHoldNothingUp) {
  QProcessEnvironment E = Environment();
  E.insert("ZORBAT_HELPER_TICK", "1");
  TClientProcess Client({}, E);
  const std::optional<std::string> Ready = Client.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  const uint32_t Window = static_cast<uint32_t>(std::stoul(*Ready));
  const std::string SocketPath = WindowSocketPath(Endpoints(), Window);

  std::vector<int> Silent;
  for (int I = 0; I < 50; ++I) Silent.push_back(ConnectRaw(SocketPath));
  TChild Trickling([&] {
    std::vector<int> Fds;
    for (int I = 0; I < 50; ++I) Fds.push_back(ConnectRaw(SocketPath));
    for (int Round = 0; Round < 200; ++Round) {
      const uint8_t Byte = 0;
      for (const int Fd : Fds) (void)send(Fd, &Byte, 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the trickling ones connect
  const long long Connected = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch()).count();

  EXPECT_TRUE(Deliver(Window, CmdParams, ParamsPayload({"a.txt"})));
  EXPECT_EQ(Client.WaitForLine("PARAMS "), "a.txt");
  // The event loop goes on turning: ticks keep coming after the peers connected.
  bool Ticking = false;
  for (int I = 0; I < 1000 && !Ticking; ++I) {
    const std::optional<std::string> Tick = Client.WaitForLine("TICK ");
    if (!Tick) break;
    Ticking = std::stoll(*Tick) > Connected + 100;
  }
  EXPECT_TRUE(Ticking);
  for (const int Fd : Silent) close(Fd);
}

// Without a usable meeting place the program says so on one line of standard error and starts all
// the same, without a window and without the single-instance check (so a second start runs too).
TEST_F(HostilePeers, ARefusedRuntimeDirectoryStillLetsTheProgramStart) {
  struct TCase {
    const char* Name;
    std::function<void(const std::string&)> Make;
    const char* Reason;
    bool NeedsRoot;
  } const Cases[] = {
      {"open",
       [](const std::string& P) {
         ASSERT_EQ(mkdir(P.c_str(), 0700), 0);
         ASSERT_EQ(chmod(P.c_str(), 0777), 0);
       },
       "other users may write to it", false},
      {"linked/",
       [this](const std::string& P) { ASSERT_EQ(symlink(Root().c_str(), P.substr(0, P.size() - 1).c_str()), 0); },
       "it is a symbolic link", false},
      {"theirs",
       [](const std::string& P) {
         ASSERT_EQ(mkdir(P.c_str(), 0700), 0);
         ASSERT_EQ(chown(P.c_str(), 65534, 65534), 0);
       },
       "it belongs to another user (uid 65534)", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.NeedsRoot && geteuid() != 0) continue;
    const std::string Run = Root() + "/" + C.Name;
    C.Make(Run);
    QProcessEnvironment E = Environment();
    E.insert("XDG_RUNTIME_DIR", QString::fromStdString(Run));
    const std::string Named = Run.back() == '/' ? Run.substr(0, Run.size() - 1) : Run;
    const std::string Line = "hostlink_client_helper: host link and single-instance check disabled: "
                             "Refusing the runtime directory \"" + Named + "\": " + C.Reason;
    TClientProcess First({}, E, QStringLiteral(CLIENT_HELPER_PATH), QString::fromStdString(ErrorFile("first")));
    TClientProcess Second({}, E, QStringLiteral(CLIENT_HELPER_PATH), QString::fromStdString(ErrorFile("second")));
    EXPECT_EQ(First.WaitForLine("READY "), "0");
    EXPECT_EQ(Second.WaitForLine("READY "), "0");
    EXPECT_TRUE(First.Running() && Second.Running());
    First.Kill();
    Second.Kill();
    EXPECT_EQ(LinesOf(ErrorFile("first")), std::vector<std::string>{Line});
    EXPECT_EQ(LinesOf(ErrorFile("second")), std::vector<std::string>{Line});
  }
}

// Parameter lists and strings over what a host can mean are refused with one line on standard error
// (the message is still acknowledged); what is just within the bounds is taken.
TEST_F(HostilePeers, ParameterListsAndStringsAreBounded) {
  TTestHost Host([](const TReceived& R) -> std::optional<Bytes> {
    if (R.Command == CmdGetServerFileName) return StringElement(std::string(static_cast<size_t>(cMaxStringLength) + 1, 'n'));
    if (R.Command == CmdGetFile) return Bytes{0};
    return std::nullopt;
  });
  TClientProcess Client({}, Environment(true), QStringLiteral(CLIENT_HELPER_PATH), QString::fromStdString(ErrorFile("client")));
  const std::optional<std::string> Ready = Client.WaitForLine("READY ");
  ASSERT_TRUE(Ready);
  const uint32_t Window = static_cast<uint32_t>(std::stoul(*Ready));

  std::vector<std::string> Lines(cMaxParamCount, "p");
  Lines.push_back("one too many");
  EXPECT_TRUE(Deliver(Window, CmdParams, ParamsPayload(Lines)));
  EXPECT_TRUE(Deliver(Window, CmdParams, Bytes(64u * 1024u * 1024u - 64u, '\n')));
  Lines.pop_back();
  Lines.back() = "last";
  EXPECT_TRUE(Deliver(Window, CmdParams, ParamsPayload(Lines)));
  const std::optional<std::string> Taken = Client.WaitForLine("PARAMS ");
  ASSERT_TRUE(Taken);
  EXPECT_EQ(std::count(Taken->begin(), Taken->end(), '|'), static_cast<long>(cMaxParamCount) - 1);
  EXPECT_TRUE(Taken->starts_with("p|p|") && Taken->ends_with("|p|last")) << Taken->substr(0, 100);
  Client.Kill();

  std::vector<std::string> Said = LinesOf(ErrorFile("client"));
  ASSERT_EQ(Said.size(), 3u);
  EXPECT_EQ(Said[0], "hostlink_client_helper: refused the host's reply to command 4104: A string of 1048577 bytes "
                     "is over the limit of 1048576 bytes");
  EXPECT_EQ(Said[1].find("hostlink_client_helper: refused a message (command 4101) from window "), 0u) << Said[1];
  EXPECT_NE(Said[1].find(": A parameter list of 4097 lines is over the limit of 4096 lines"), std::string::npos) << Said[1];
  EXPECT_NE(Said[2].find(": A parameter list of 67108800 lines is over the limit of 4096 lines"), std::string::npos) << Said[2];
}

}  // namespace
