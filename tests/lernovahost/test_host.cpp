// The stand-in host as a real process: requests go to it through the transport and the message
// stream, exactly as a client's would, and its log lines and operator commands are checked.

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <memory>

#include "hostlink/commands.h"
#include "hostlink/frame.h"
#include "hostlink/messagestream.h"
#include "hostlink/transport.h"
#include "tests/lernovahost/host_process.h"
#include "tools/lernova-host/host.h"

namespace {

// The host registers under the class and window names with this suffix appended, as passed by
// --suffix.
const std::string cSuffix = "t1";
const std::string cClassName = "ThisIsTheLernovaServerComponentWindowClass";
const std::string cWindowName = "ThisIsTheLernovaServerComponentWindow";

// One message that reached the test's own window: its command, its sender's handle and the raw
// block.
struct TReceived {
  uint32_t Command;
  uint32_t Sender;
  std::vector<uint8_t> Block;
};

// The whole stream, whatever its read position.
std::string Payload(TLernovaMessageStream& S) { return std::string(S.Memory(), static_cast<size_t>(S.Size())); }

// The bytes from the read position to the end. After ReadBoolean on a file reply, this is the
// file's content.
std::string Rest(TLernovaMessageStream& S) {
  const int64_t At = S.Position();
  return std::string(S.Memory() + At, static_cast<size_t>(S.Size() - At));
}

class HostTest : public TempRootTest {
protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Thirteen bytes with a NUL, 0xff and CR LF, so the string needs its explicit length and any
    // change to the bytes in transit shows.
    WriteFile(Files() + "/zorbat.itl", std::string("TL_A=a\0\xff\r\nend", 13));
    WriteFile(Files() + "/icons/zorbat.ico", "ICON");
    // A file outside the files directory that no request may reach.
    WriteFile(Run() + "/secret", "not served");
    fOwn = std::make_unique<TMessageWindow>("ThisIsTheLernovaClientComponentWindowClass", "");
    // Every message to the own window is collected, replies and operator commands alike.
    fOwn->WindowProc = [this](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
      fReceived.push_back({Command, Sender, Block});
    };
    fHost = std::make_unique<THostProcess>();
    // "Extra=one=two" splits at its first '=', so the variable Extra has the value "one=two".
    fHost->Start({"--suffix", cSuffix, "--files", Files(), "--work-area=" + Work(), "--env", "Extra=one=two"});
  }
  void TearDown() override {
    // The host is ended before the window that it may still be sending to.
    fHost.reset();
    fOwn.reset();
    TempRootTest::TearDown();
  }

  uint32_t Own() const { return fOwn->Handle(); }

  // Sends a request the way a client does and returns the reply with its stamp, or none.
  std::unique_ptr<TLernovaMessageStream> Ask(int32_t Command, TLernovaMessageStream& Msg) {
    // A fresh stamp for each request tells its reply apart from the replies to earlier requests.
    Msg.SetCommand(Command);
    Msg.SetStampNow();
    fReceived.clear();
    // fReceived is scanned as soon as Send returns, so only messages the window took in during
    // Send count as the reply.
    EXPECT_TRUE(fOwn->Send(fHost->Window(), static_cast<uint32_t>(Command), Msg.BuildBlock()));
    for (const TReceived& R : fReceived) {
      if (R.Command != static_cast<uint32_t>(CmdReply)) continue;
      auto Reply = TLernovaMessageStream::FromBlock(nullptr, CmdReply, R.Sender, R.Block.data(), R.Block.size());
      // A reply with a different stamp is skipped, and null is returned when none matches, as for
      // a registration.
      if (Reply->Stamp() == Msg.Stamp()) return Reply;
    }
    return nullptr;
  }
  std::unique_ptr<TLernovaMessageStream> AskString(int32_t Command, const std::string& S) {
    TLernovaMessageStream Msg;
    Msg.WriteString(S);
    return Ask(Command, Msg);
  }
  void Announce(int32_t Command, uint32_t Mutex, const std::string& Exe, const std::string& Title) {
    TLernovaMessageStream Msg;
    TEntity Me;
    Me.SetWindowHandle(Own());
    Me.SetMutexHandle(Mutex);
    Me.SetExeName(Exe);
    Me.SetTitle(Title);
    Me.WriteToStream(Msg);
    // The entity goes out with the own window's handle, so registering and unregistering affect
    // this test's window.
    EXPECT_EQ(Ask(Command, Msg), nullptr) << "registration is not answered";
  }
  std::unique_ptr<TLernovaMessageStream> FindByTitle(const std::string& Title) {
    TLernovaMessageStream Msg;
    Msg.WriteBuffer(&cFindByTitle, 1);
    // A selector byte first, then the title: the same layout as the window lookup with
    // cFindByWindow and an integer.
    Msg.WriteString(Title);
    return Ask(CmdFindClient, Msg);
  }
  // Serves the own window until a message arrives from the host.
  bool AwaitMessage() {
    fReceived.clear();
    // At most 100 rounds of 50 ms, about five seconds.
    for (int I = 0; I < 100 && fReceived.empty(); ++I) fOwn->WaitAndServe(50);
    return !fReceived.empty();
  }
  // Writes raw bytes to the host's socket and returns what comes back before it closes.
  std::string RawExchange(const std::string& Bytes) {
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const std::string Path = WindowSocketPath(Run() + "/lernova", fHost->Window());
    // Address is zeroed and at most size-1 bytes are copied, so sun_path always ends in a NUL.
    std::strncpy(Address.sun_path, Path.c_str(), sizeof Address.sun_path - 1);
    EXPECT_EQ(connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
    EXPECT_EQ(send(Fd, Bytes.data(), Bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(Bytes.size()));
    // Shutting the write half gives the host end of stream, so a short frame ends as a closed
    // connection instead of waiting for bytes.
    shutdown(Fd, SHUT_WR);
    std::string Back;
    char Chunk[64];
    ssize_t N;
    while ((N = recv(Fd, Chunk, sizeof Chunk, 0)) > 0) Back.append(Chunk, static_cast<size_t>(N));
    close(Fd);
    return Back;
  }

  std::unique_ptr<TMessageWindow> fOwn;
  std::unique_ptr<THostProcess> fHost;
  std::vector<TReceived> fReceived;
};

TEST_F(HostTest, WindowIsFoundOnlyUnderBothSuffixedNames) {
  // Only both names with the suffix match; the plain names, or a suffixed class with the plain
  // window name, find nothing.
  EXPECT_EQ(FindMessageWindow(cClassName + cSuffix, cWindowName + cSuffix), fHost->Window());
  EXPECT_EQ(FindMessageWindow(cClassName, cWindowName), 0u);
  EXPECT_EQ(FindMessageWindow(cClassName + cSuffix, cWindowName), 0u);
}

TEST_F(HostTest, RegisteredClientIsFoundByWindowAndTitleUntilUnregistered) {
  Announce(CmdRegister, 7, "C:\\Sim\\zorbat.exe", "Zorbat");
  const std::string From = " from " + std::to_string(Own()) + ": ";
  // The log quotes strings and doubles their backslashes, so the exe C:\Sim\zorbat.exe shows as
  // "C:\\Sim\\zorbat.exe".
  EXPECT_EQ(fHost->WaitForLine("CmdRegister"), "CmdRegister" + From + "window=" + std::to_string(Own()) +
                                                   " mutex=7 exe=\"C:\\\\Sim\\\\zorbat.exe\" title=\"Zorbat\"");

  TLernovaMessageStream ByWindow;
  ByWindow.WriteBuffer(&cFindByWindow, 1);
  ByWindow.WriteInteger(static_cast<int32_t>(Own()));
  // A lookup by window and one by title must give the same entity, each reply holding that entity
  // and nothing more.
  std::unique_ptr<TLernovaMessageStream> Replies[] = {Ask(CmdFindClient, ByWindow), FindByTitle("Zorbat")};
  for (auto& Reply : Replies) {
    ASSERT_NE(Reply, nullptr);
    TEntity Found;
    Found.ReadFromStream(*Reply);
    EXPECT_EQ(Found.WindowHandle(), Own());
    EXPECT_EQ(Found.MutexHandle(), 7u);
    EXPECT_EQ(Found.GetExeName(), "C:\\Sim\\zorbat.exe");
    EXPECT_EQ(Found.GetTitle(), "Zorbat");
    EXPECT_EQ(Reply->Position(), Reply->Size());
  }
  EXPECT_NE(fHost->WaitForLine("CmdFindClient" + From + "by title \"Zorbat\" -> window="), "");

  // Titles compare exactly; "not found" is an empty payload.
  auto Other = FindByTitle("zorbat");
  ASSERT_NE(Other, nullptr);
  EXPECT_EQ(Other->Size(), 0);

  fHost->Command("list");
  EXPECT_NE(fHost->WaitForLine("client window=" + std::to_string(Own()) + " mutex=7"), "");

  Announce(CmdUnregister, 7, "C:\\Sim\\zorbat.exe", "Zorbat");
  auto Gone = FindByTitle("Zorbat");
  ASSERT_NE(Gone, nullptr);
  EXPECT_EQ(Gone->Size(), 0);
  fHost->Command("list");
  EXPECT_NE(fHost->WaitForLine("no clients"), "") << fHost->Seen();
}

// Two other windows register the same title in turn, and then the asker does; the lookup must give
// the newer of the other two.
TEST_F(HostTest, ANewerRegistrationWithTheSameTitleWinsButNotTheAskerItself) {
  TMessageWindow Older("ThisIsTheLernovaClientComponentWindowClass", "");
  TMessageWindow Newer("ThisIsTheLernovaClientComponentWindowClass", "");
  for (const TMessageWindow* W : {&Older, &Newer}) {
    TLernovaMessageStream Msg;
    TEntity Record;
    Record.SetWindowHandle(W->Handle());
    Record.SetExeName("/opt/zorbat/zorbat");
    Record.SetTitle("Zorbat");
    Record.WriteToStream(Msg);
    Ask(CmdRegister, Msg);
  }
  // The asker registers last, as a second start does, and still finds the running instance.
  Announce(CmdRegister, 0, "/opt/zorbat/zorbat", "Zorbat");
  auto Reply = FindByTitle("Zorbat");
  ASSERT_NE(Reply, nullptr);
  // The first integer of a found entity is its window handle.
  EXPECT_EQ(static_cast<uint32_t>(Reply->ReadInteger()), Newer.Handle());
}

// 1024 registrations fit; the 1025th pushes out the oldest.
TEST_F(HostTest, TheOldestOfMoreThan1024RegistrationsIsForgotten) {
  auto Register = [this](uint32_t Handle) {
    TLernovaMessageStream Msg;
    TEntity Record;
    Record.SetWindowHandle(Handle);
    Record.SetExeName("p");
    Record.SetTitle("t" + std::to_string(Handle));
    Record.WriteToStream(Msg);
    Ask(CmdRegister, Msg);
    // Reading the log as it comes keeps the host from blocking on a full pipe.
    return fHost->WaitForLine("CmdRegister");
  };
  auto Known = [this](uint32_t Handle) {
    TLernovaMessageStream Msg;
    Msg.WriteBuffer(&cFindByWindow, 1);
    Msg.WriteInteger(static_cast<int32_t>(Handle));
    auto Reply = Ask(CmdFindClient, Msg);
    return Reply && Reply->Size() > 0;
  };
  // Handles 100000 to 101023 fill the table; registering 101024 must forget 100000 and keep 100001
  // and 101024.
  const uint32_t First = 100000;
  for (uint32_t I = 0; I < 1024; ++I) ASSERT_NE(Register(First + I), "");
  EXPECT_TRUE(Known(First));
  ASSERT_NE(Register(First + 1024), "");
  // Seen() is searched because WaitForLine for the register line may already have passed over the
  // forget line. The trailing space ends the handle, so no longer number matches.
  EXPECT_NE(fHost->Seen().find("forgot client window=" + std::to_string(First) + " "), std::string::npos);
  EXPECT_FALSE(Known(First));
  EXPECT_TRUE(Known(First + 1));
  EXPECT_TRUE(Known(First + 1024));
}

TEST_F(HostTest, FilesAreServedFromItsDirectoryOnly) {
  struct Case {
    std::string Name;
    bool Found;
    std::string Bytes;
  };
  // Backslashes work as separators; directories, an empty name, climbing out with "..", and
  // absolute paths are refused.
  const Case Cases[] = {
      {"zorbat.itl", true, std::string("TL_A=a\0\xff\r\nend", 13)},
      {"icons\\zorbat.ico", true, "ICON"},
      {"icons/zorbat.ico", true, "ICON"},
      {"missing.itl", false, ""},
      {"icons", false, ""},
      {"", false, ""},
      {"../run/secret", false, ""},
      {"icons/../../run/secret", false, ""},
      {Run() + "/secret", false, ""},
      // Links count by where they lead: inside the files directory, or out of it.
      {"inside.lnk", true, "ICON"},
      {"outside.lnk", false, ""},
      {"rundir/secret", false, ""},
      {"icons/up/zorbat.itl", true, std::string("TL_A=a\0\xff\r\nend", 13)},
  };
  // The links are made after the host has started, so the host resolves them when it is asked.
  ASSERT_EQ(symlink((Files() + "/icons/zorbat.ico").c_str(), (Files() + "/inside.lnk").c_str()), 0);
  ASSERT_EQ(symlink((Run() + "/secret").c_str(), (Files() + "/outside.lnk").c_str()), 0);
  ASSERT_EQ(symlink(Run().c_str(), (Files() + "/rundir").c_str()), 0);
  // icons/up leads back to the files directory, so icons/up/zorbat.itl resolves to
  // files/zorbat.itl and is served.
  ASSERT_EQ(symlink("..", (Files() + "/icons/up").c_str()), 0);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Reply = AskString(CmdGetFile, C.Name);
    ASSERT_NE(Reply, nullptr);
    // The reply holds a found flag and then the raw bytes, with nothing after them when the file
    // is not found.
    EXPECT_EQ(Reply->ReadBoolean(), C.Found);
    EXPECT_EQ(Rest(*Reply), C.Bytes);
  }
  EXPECT_NE(fHost->WaitForLine("CmdGetFile from " + std::to_string(Own()) + ": \"zorbat.itl\" -> 13 bytes"), "");
  EXPECT_NE(fHost->WaitForLine("\"missing.itl\" -> not found"), "");
}

TEST_F(HostTest, StringRequestsAreAnswered) {
  struct Case {
    int32_t Command;
    std::string Request;
    std::string Answer;
  };
  // The file-name answer drops both Windows and POSIX directories; environment names match
  // case-sensitively; both directories come with a trailing slash; unknown names and queries get
  // an empty string.
  const Case Cases[] = {
      {CmdGetServerFileName, "C:\\Sim\\zorbat.exe", "zorbat.exe"},
      {CmdGetServerFileName, "/opt/zorbat/zorbat", "zorbat"},
      {CmdGetServerFileName, "zorbat", "zorbat"},
      {CmdGetEnvironment, "DoranthWorkArea", Work() + "/"},
      {CmdGetEnvironment, "doranthworkarea", ""},
      {CmdGetEnvironment, "DoranthHomeDir", Files() + "/"},
      {CmdGetEnvironment, "Extra", "one=two"},
      {CmdGetEnvironment, "Unknown", ""},
      {CmdQuery, "anything", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Request);
    auto Reply = AskString(C.Command, C.Request);
    ASSERT_NE(Reply, nullptr);
    EXPECT_EQ(Reply->ReadString(), C.Answer);
    // Each answer must be one string and nothing more.
    EXPECT_EQ(Reply->Position(), Reply->Size());
  }
  EXPECT_NE(fHost->WaitForLine("CmdGetEnvironment from " + std::to_string(Own()) + ": \"DoranthWorkArea\" -> \"" +
                               Work() + "/\""),
            "");
}

TEST_F(HostTest, ExecuteStartsTheProgramWithQuotedParameters) {
  // The child reports its ignored signals: the host's own ignored SIGPIPE must not be passed on.
  const std::string Marker = Work() + "/started";
  // The request holds the program, one parameter string, the wait flag and an integer option.
  TLernovaMessageStream Msg;
  Msg.WriteString("/bin/sh");
  // The double quotes make the whole script one argument to -c. The output goes to a .tmp file and
  // is then renamed, so the marker only appears once it is complete.
  Msg.WriteString("-c \"grep SigIgn /proc/$$/status > '" + Marker + ".tmp' && mv '" + Marker + ".tmp' '" + Marker +
                  "'\"");
  Msg.WriteBoolean(false);
  Msg.WriteInteger(1);
  auto Reply = Ask(CmdExecute, Msg);
  ASSERT_NE(Reply, nullptr);
  // A start that works gives a positive integer; the failed start below gives 0.
  EXPECT_GT(Reply->ReadInteger(), 0);
  for (int I = 0; I < 500 && !std::filesystem::exists(Marker); ++I) usleep(10000);
  std::ifstream In(Marker);
  std::string Label, Mask;
  In >> Label >> Mask;
  ASSERT_EQ(Label, "SigIgn:");
  // SigIgn is a hex mask with bit n-1 for signal n; SIGPIPE (13 on Linux) is bit 12, which must be
  // clear.
  EXPECT_EQ(std::stoull(Mask, nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u) << Mask;

  TLernovaMessageStream Missing;
  Missing.WriteString(Files() + "/no-such-program");
  Missing.WriteString("");
  Missing.WriteBoolean(true);
  Missing.WriteInteger(0);
  auto Failed = Ask(CmdExecute, Missing);
  ASSERT_NE(Failed, nullptr);
  EXPECT_EQ(Failed->ReadInteger(), 0);
  EXPECT_NE(fHost->WaitForLine("wait=true option=0 -> failed"), "");
}

// A request cut short still gets the answer that means "nothing", so the client does not fail
// on an empty reply; messages the host does not answer stay unanswered.
TEST_F(HostTest, MalformedAndUnexpectedMessagesAreLoggedAndAnsweredSafely) {
  struct Case {
    int32_t Command;
    std::string Payload;
    bool Answered;
    std::string Reply;
    std::string Logged;
  };
  // The replies are the zero bytes of an empty answer: one byte for the file's found flag, four
  // for an empty string or the integer 0. Find requests answer with an empty payload, and
  // registrations, replies and unknown commands get no answer.
  const Case Cases[] = {
      {CmdGetFile, std::string("\x05\0", 2), true, std::string("\0", 1), "CmdGetFile"},
      {CmdGetEnvironment, std::string("\x09\0\0\0ab", 6), true, std::string(4, '\0'), "malformed (Stream read error)"},
      {CmdExecute, std::string("\x01\0\0\0x", 5), true, std::string(4, '\0'), "CmdExecute"},
      {CmdFindClient, "\x09", true, "", "unknown selector 9 -> not found"},
      {CmdFindClient, "", true, "", "CmdFindClient"},
      {CmdRegister, "\x01\x02", false, "", "CmdRegister"},
      {CmdReply, "xyz", false, "", "CmdReply"},
      {5000, "abc", false, "", "Cmd5000 from " + std::to_string(Own()) + ": 3 payload bytes"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Logged);
    TLernovaMessageStream Msg;
    // The empty cases send a stream with no payload.
    if (!C.Payload.empty()) Msg.WriteBuffer(C.Payload.data(), static_cast<int64_t>(C.Payload.size()));
    auto Reply = Ask(C.Command, Msg);
    ASSERT_EQ(Reply != nullptr, C.Answered);
    if (Reply) {
      EXPECT_EQ(Payload(*Reply), C.Reply);
    }
    EXPECT_NE(fHost->WaitForLine(C.Logged), "") << fHost->Seen();
  }
  fHost->Command("list");
  // A registration that could not be read must not have added a client.
  EXPECT_NE(fHost->WaitForLine("no clients"), "");
}

// One line per message whatever a client sends: long strings and long parameter lists are cut and
// their size said; what is over the sizes any client can mean is refused as malformed.
TEST_F(HostTest, LogLinesStayShort) {
  // Only the first cMaxLoggedStringBytes of the title are logged, followed by "..." and the full
  // size.
  const std::string Title(100000, 'T');
  Announce(CmdRegister, 0, "/opt/zorbat/zorbat", Title);
  const std::string Registered = fHost->WaitForLine("CmdRegister from");
  EXPECT_NE(Registered.find(" title=\"" + Title.substr(0, cMaxLoggedStringBytes) + "\"... (100000 bytes)"),
            std::string::npos);
  EXPECT_LT(Registered.size(), 1000u);

  // 60 MiB is 62914560 bytes, over the 1 MiB limit of 1048576 for a string, so the request is
  // refused as malformed but still answered.
  EXPECT_NE(AskString(CmdQuery, std::string(60u * 1024u * 1024u, 'q')), nullptr);
  const std::string Refused = fHost->WaitForLine("CmdQuery from");
  EXPECT_NE(Refused.find("malformed (A string of 62914560 bytes is over the limit of 1048576 bytes)"), std::string::npos)
      << Refused.substr(0, 300);
  EXPECT_LT(Refused.size(), 1000u);

  TLernovaMessageStream Params;
  // 100 parameters of 1000 bytes each: each one is cut and its size given, and the list is cut and
  // its line count given.
  Params.WriteParams(std::vector<std::string>(100, std::string(1000, 'p')));
  EXPECT_EQ(Ask(CmdParams, Params), nullptr);
  const std::string Listed = fHost->WaitForLine("CmdParams from");
  EXPECT_NE(Listed.find("... (1000 bytes) ... (100 lines)]"), std::string::npos) << Listed.substr(0, 300);
  EXPECT_LT(Listed.size(), 16 * 300u);
}

// Every request is answered to a window that never acknowledges. The host takes in the flood while
// its replies wait, nests only so deep, turns away what does not fit, and answers again once the
// silent window is gone.
TEST_F(HostTest, ASenderThatNeverAcknowledgesCannotToppleTheHost) {
  // A separate process owns a window that never serves its messages and passes its handle back
  // through the pipe.
  int Handle[2];
  ASSERT_EQ(pipe(Handle), 0);
  const pid_t Silent = fork();
  ASSERT_GE(Silent, 0);
  if (Silent == 0) {
    TMessageWindow Never("Silent", "W");
    const uint32_t Mine = Never.Handle();
    // The child only waits for its kill once the handle has been written; otherwise it exits at
    // once.
    if (write(Handle[1], &Mine, sizeof Mine) == sizeof Mine) pause();
    _exit(0);
  }
  uint32_t SilentWindow = 0;
  ASSERT_EQ(read(Handle[0], &SilentWindow, sizeof SilentWindow), static_cast<ssize_t>(sizeof SilentWindow));
  close(Handle[0]);
  close(Handle[1]);

  TLernovaMessageStream Request;
  Request.WriteString("DoranthWorkArea");
  Request.SetStampNow();
  const std::vector<uint8_t> Block = Request.BuildBlock();
  // The frame names the silent window as its sender, so every reply goes to a window that never
  // acknowledges.
  const std::vector<uint8_t> Frame = EncodeFrame(CmdGetEnvironment, SilentWindow, Block.data(), Block.size());
  const std::string Path = WindowSocketPath(Run() + "/lernova", fHost->Window());
  // A thousand connections, each with one frame, closed without reading the acknowledgement.
  for (int I = 0; I < 1000; ++I) {
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path, Path.c_str(), sizeof Address.sun_path - 1);
    ASSERT_EQ(connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0) << "request " << I;
    ASSERT_EQ(send(Fd, Frame.data(), Frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(Frame.size()));
    close(Fd);
  }
  EXPECT_NE(fHost->WaitForLine("dropped: The queue is full"), "") << fHost->Seen();
  // With the silent window gone, the replies still waiting fail and are logged as not delivered.
  kill(Silent, SIGKILL);
  waitpid(Silent, nullptr, 0);
  EXPECT_NE(fHost->WaitForLine("reply to " + std::to_string(SilentWindow) + " not delivered"), "");
  std::unique_ptr<TLernovaMessageStream> Reply;
  // Up to ten tries while the host may still be working through what is left of the flood.
  for (int I = 0; I < 10 && !Reply; ++I) Reply = AskString(CmdGetEnvironment, "DoranthWorkArea");
  ASSERT_NE(Reply, nullptr) << fHost->Seen();
  EXPECT_EQ(Reply->ReadString(), Work() + "/");
}

TEST_F(HostTest, BadFramesAreDroppedAndTheHostGoesOn) {
  // A twelve-byte header of three u32 values, each with its low byte first: command, sender and
  // block length. A sender of 0 stands for the own window.
  auto Header = [this](uint32_t Command, uint32_t Length, uint32_t Sender = 0) {
    if (Sender == 0) Sender = Own();
    std::string H(12, '\0');
    for (int I = 0; I < 4; ++I) {
      H[I] = static_cast<char>(Command >> (8 * I));
      H[4 + I] = static_cast<char>(Sender >> (8 * I));
      H[8 + I] = static_cast<char>(Length >> (8 * I));
    }
    return H;
  };
  // Not acknowledged, nothing dispatched.
  EXPECT_EQ(RawExchange(Header(CmdGetEnvironment, 4) + "abcd"), "");
  EXPECT_NE(fHost->WaitForLine("dropped: Range check error"), "");
  // A declared length over cMaxBlockSize is refused from the header alone.
  EXPECT_EQ(RawExchange(Header(CmdGetEnvironment, cMaxBlockSize + 1)), "");
  EXPECT_NE(fHost->WaitForLine("dropped: A block of"), "");
  // Twenty bytes are declared but only five follow before end of stream.
  EXPECT_EQ(RawExchange(Header(CmdGetEnvironment, 20) + "12345"), "");
  EXPECT_NE(fHost->WaitForLine("dropped: The connection closed"), "");
  // Two bytes do not even make a header; nothing comes back.
  EXPECT_EQ(RawExchange("\x01\x02"), "");
  // A whole frame is acknowledged with u32 0; its reply, to a handle of no window, is logged as lost.
  EXPECT_EQ(RawExchange(Header(CmdQuery, 8, 16) + std::string(8, '\0')), std::string(4, '\0'));
  EXPECT_NE(fHost->WaitForLine("reply to 16 not delivered"), "");

  // After all of these, a normal request is still answered.
  auto Reply = AskString(CmdGetEnvironment, "DoranthWorkArea");
  ASSERT_NE(Reply, nullptr);
  EXPECT_EQ(Reply->ReadString(), Work() + "/");
}

TEST_F(HostTest, OperatorCommandsReachTheClient) {
  Announce(CmdRegister, 0, "/opt/zorbat/zorbat", "Zorbat Simulation");
  struct Case {
    std::string Line;
    int32_t Command;
    std::string Payload;
  };
  const std::string Handle = std::to_string(Own());
  // params takes a handle or a quoted title followed by the parameters, each sent with CRLF after
  // it. Quoting keeps "two words" as one parameter. quit sends one byte, 0 without serverdown and
  // 1 with it.
  const Case Cases[] = {
      {"params " + Handle + " a.txt /x", CmdParams, "a.txt\r\n/x\r\n"},
      {"params \"Zorbat Simulation\" \"two words\"", CmdParams, "two words\r\n"},
      {"params " + Handle, CmdParams, ""},
      {"quit \"Zorbat Simulation\"", CmdQuit, std::string("\0", 1)},
      {"quit " + Handle + " serverdown", CmdQuit, "\x01"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Line);
    fHost->Command(C.Line);
    ASSERT_TRUE(AwaitMessage());
    ASSERT_EQ(fReceived.size(), 1u);
    EXPECT_EQ(fReceived[0].Command, static_cast<uint32_t>(C.Command));
    // Operator messages come from the host's own window and carry a stamp that is not empty.
    EXPECT_EQ(fReceived[0].Sender, fHost->Window());
    auto Msg = TLernovaMessageStream::FromBlock(nullptr, C.Command, fReceived[0].Sender, fReceived[0].Block.data(),
                                                fReceived[0].Block.size());
    EXPECT_EQ(Payload(*Msg), C.Payload);
    EXPECT_NE(Msg->Stamp(), TStamp{});
    EXPECT_NE(fHost->WaitForLine("sent " + (C.Command == CmdQuit ? std::string("CmdQuit") : "CmdParams") + " to " +
                                 Handle),
              "");
  }

  // Each bad line is answered with an error line: a name that is no client, 0 as a handle, quit
  // without a client, a word other than serverdown, and an unknown command.
  const std::pair<std::string, std::string> Errors[] = {
      {"params nobody x", "error: no client \"nobody\""},
      {"quit", "error: quit needs a client handle or title"},
      {"quit " + Handle + " later", "error: usage: quit"},
      {"params 0 x", "error: no client \"0\""},
      {"frobnicate", "error: unknown command \"frobnicate\""},
  };
  for (const auto& [Line, Logged] : Errors) {
    fHost->Command(Line);
    EXPECT_NE(fHost->WaitForLine(Logged), "") << Line << "\n" << fHost->Seen();
  }
  // A handle of no window: the send fails, the host says so and goes on.
  fHost->Command("params 16 x");
  // Handle 16 belongs to no window.
  EXPECT_NE(fHost->WaitForLine("error: CmdParams to 16 not delivered"), "");
}

TEST_F(HostTest, EndOfInputEndsTheHostAndRemovesItsWindow) {
  fHost->Command("list");
  fHost->CloseInput();
  // The end of standard input ends the host with code 0, and its window and socket are gone
  // afterwards.
  EXPECT_EQ(fHost->ExitCode(5000), 0);
  EXPECT_EQ(FindMessageWindow(cClassName + cSuffix, cWindowName + cSuffix), 0u);
  EXPECT_FALSE(std::filesystem::exists(WindowSocketPath(Run() + "/lernova", fHost->Window())));
  EXPECT_TRUE(std::filesystem::exists(Work())) << "a given work area is not the host's to remove";
}

TEST_F(HostTest, AnOverlongCommandLineIsSkippedWhole) {
  // 3 << 20 is 3145728 bytes, over the limit of 1 MiB, so the whole line is skipped, its trailing
  // " list" included; the next line is read as usual.
  fHost->Command(std::string(3 << 20, 'x') + " list");
  fHost->Command("list");
  EXPECT_NE(fHost->WaitForLine("error: command line over 1048576 bytes ignored"), "");
  // find returning 0 means that the matched line starts with "no clients".
  EXPECT_EQ(fHost->WaitForLine("no clients").find("no clients"), 0u);
  fHost->Command("exit");
  EXPECT_EQ(fHost->ExitCode(5000), 0);
  EXPECT_EQ(fHost->Seen().find("unknown command"), std::string::npos) << fHost->Seen();
}

class HostCommandLineTest : public TempRootTest {};

TEST_F(HostCommandLineTest, WithoutCommandsItRunsUntilTerminated) {
  THostProcess Host;
  Host.Start({"--no-commands", "--files", Files()});
  Host.CloseInput();
  // -2 means the host is still running after 300 ms.
  EXPECT_EQ(Host.ExitCode(300), -2) << "the end of standard input does not end it";
  // Without --suffix the host takes the plain names.
  EXPECT_NE(FindMessageWindow(cClassName, cWindowName), 0u);
  Host.Signal(SIGTERM);
  EXPECT_EQ(Host.ExitCode(5000), 0);
  EXPECT_EQ(FindMessageWindow(cClassName, cWindowName), 0u);
  EXPECT_FALSE(std::filesystem::exists(WindowSocketPath(Run() + "/lernova", Host.Window())));
}

TEST_F(HostCommandLineTest, TemporaryWorkAreaLastsAsLongAsTheHost) {
  THostProcess Host;
  Host.Start({"--files", Files()});
  const std::string Ready = Host.Seen();
  const size_t At = Ready.find("workarea=\"");
  ASSERT_NE(At, std::string::npos);
  // 10 is the length of workarea=", so the path is read up to the closing quote.
  const std::string WorkArea = Ready.substr(At + 10, Ready.find('"', At + 10) - At - 10);
  EXPECT_TRUE(WorkArea.ends_with('/'));
  EXPECT_TRUE(std::filesystem::is_directory(WorkArea));
  EXPECT_NE(FindMessageWindow(cClassName, cWindowName), 0u) << "no suffix: the plain names";
  Host.Command("exit");
  EXPECT_EQ(Host.ExitCode(5000), 0);
  // A work area the host made itself is removed when the host exits.
  EXPECT_FALSE(std::filesystem::exists(WorkArea));
}

TEST_F(HostCommandLineTest, HelpAndBadArguments) {
  // The exit code and what the program wrote on the stream that Redirect leaves in the pipe.
  auto Run = [](const std::string& Args, const std::string& Redirect, std::string& Text) {
    // Runs through the shell so that Redirect can pick the stream: "2>/dev/null" leaves standard
    // output in the pipe, while "2>&1 1>/dev/null" puts standard error in the pipe and discards
    // standard output, the order of the two redirections mattering.
    const std::string Command = std::string(LERNOVA_HOST_PATH) + " " + Args + " </dev/null " + Redirect;
    Text.clear();
    FILE* Pipe = popen(Command.c_str(), "r");
    char Chunk[256];
    size_t N;
    while ((N = fread(Chunk, 1, sizeof Chunk, Pipe)) > 0) Text.append(Chunk, N);
    const int Status = pclose(Pipe);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  };
  std::string Text;
  EXPECT_EQ(Run("--help", "2>/dev/null", Text), 0);
  EXPECT_NE(Text.find("Usage: lernova-stand-in-host"), std::string::npos);
  EXPECT_NE(Text.find("quit <handle-or-title> [serverdown]"), std::string::npos);

  // An unknown option, --files with no value, missing directories, --env without a value or
  // without a name, and an extra word.
  const std::vector<std::string> Bad = {"--bogus",       "--files",  "--files " + Files() + "/missing",
                                        "--work-area=" + Files() + "/missing", "--env NOVALUE", "--env =x",
                                        "extra"};
  for (const std::string& Args : Bad) {
    // Each bad argument gives exit code 2 and exactly one line on standard error, prefixed with
    // the program's name.
    EXPECT_EQ(Run(Args, "2>&1 1>/dev/null", Text), 2) << Args;
    EXPECT_EQ(std::count(Text.begin(), Text.end(), '\n'), 1) << Text;
    EXPECT_TRUE(Text.starts_with("lernova-stand-in-host: ")) << Text;
  }
}

}  // namespace
