#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hostlink/frame.h"
#include "hostlink/transport.h"
#include "hostlink_fixture.h"

namespace {

using MessageWindow = TempRuntimeTest;
namespace fs = std::filesystem;

constexpr int cShortMs = 100;

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// A non-blocking socket listening at Path, or -1.
int ListenAt(const std::string& Path) {
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  std::strncpy(Address.sun_path, Path.c_str(), sizeof Address.sun_path - 1);
  const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (bind(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 || listen(Fd, 16) != 0) {
    close(Fd);
    return -1;
  }
  return Fd;
}

// A socket file nobody listens on any more, as a killed process leaves it.
void LeaveStaleSocket(const std::string& Path) {
  const int Fd = ListenAt(Path);
  ASSERT_GE(Fd, 0) << Path;
  close(Fd);
}

mode_t ModeOf(const std::string& Path) {
  struct stat Info {};
  EXPECT_EQ(lstat(Path.c_str(), &Info), 0) << Path;
  return Info.st_mode & 07777;
}

// The answer keeps the request's stamp, and turns the payload round so that it differs from it.
std::vector<uint8_t> StampThenReversed(const std::vector<uint8_t>& Block) {
  std::vector<uint8_t> Out(Block.size());
  std::copy_n(Block.begin(), cStampSize, Out.begin());
  std::reverse_copy(Block.begin() + cStampSize, Block.end(), Out.begin() + cStampSize);
  return Out;
}

TEST_F(MessageWindow, PublishesIsFoundByExactNamesAndIsRemoved) {
  auto First = std::make_unique<TMessageWindow>("ClassA", "Win");
  TMessageWindow Second("ClassA", "Other");
  for (const uint32_t Handle : {First->Handle(), Second.Handle()}) {
    EXPECT_EQ(Handle / 16, static_cast<uint32_t>(getpid()));
    EXPECT_GE(Handle % 16, 1u);
  }
  EXPECT_NE(First->Handle(), Second.Handle());
  EXPECT_EQ(ReadFile(WindowNamesPath(Endpoints(), First->Handle())), "ClassA\nWin\n");
  for (const auto& Entry : fs::directory_iterator(Endpoints()))  // no temporary file stays behind
    EXPECT_TRUE(Entry.path().extension() == ".win" || Entry.path().extension() == ".sock") << Entry.path();

  EXPECT_EQ(FindMessageWindow("ClassA", "Win"), First->Handle());
  EXPECT_EQ(FindMessageWindow("ClassA", "Other"), Second.Handle());
  const std::pair<const char*, const char*> Misses[] = {
      {"ClassA", "Wi"}, {"ClassA", "Win2"}, {"Class", "Win"}, {"classa", "Win"}, {"ClassA", ""}, {"Win", "ClassA"}};
  for (const auto& [Class, Window] : Misses) EXPECT_EQ(FindMessageWindow(Class, Window), 0u) << Class << "/" << Window;
  EXPECT_TRUE(IsAlive(First->Handle()));

  const uint32_t Gone = First->Handle();
  First.reset();
  EXPECT_FALSE(fs::exists(WindowNamesPath(Endpoints(), Gone)));
  EXPECT_FALSE(fs::exists(WindowSocketPath(Endpoints(), Gone)));
  EXPECT_FALSE(IsAlive(Gone));
  EXPECT_EQ(FindMessageWindow("ClassA", "Win"), 0u);
  EXPECT_EQ(FindMessageWindow("ClassA", "Other"), Second.Handle());
  EXPECT_FALSE(IsAlive(0));
}

TEST_F(MessageWindow, FifteenPerProcessWithHandlesReused) {
  std::vector<std::unique_ptr<TMessageWindow>> Windows;
  for (int I = 0; I < 15; ++I) Windows.push_back(std::make_unique<TMessageWindow>("C", std::to_string(I)));
  EXPECT_THROW(TMessageWindow("C", "16th"), EMessageWindowError);
  const uint32_t Freed = Windows[4]->Handle();
  Windows[4].reset();
  EXPECT_EQ(TMessageWindow("C", "again").Handle(), Freed);
  EXPECT_THROW(TMessageWindow("C", "two\nlines"), EMessageWindowError);
}

// A killed owner leaves both files. Finding clears them (and only them); a new window of a process
// that got the dead one's id is not blocked by its socket files.
TEST_F(MessageWindow, FilesOfAKilledProcessBlockNothing) {
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  TChild Child([&] {
    TMessageWindow Window("Dead", "W");
    const uint32_t Handle = Window.Handle();
    if (write(Pipe[1], &Handle, sizeof Handle) != sizeof Handle) return 1;
    pause();
    return 0;
  });
  close(Pipe[1]);
  uint32_t Dead = 0;
  ASSERT_EQ(read(Pipe[0], &Dead, sizeof Dead), static_cast<ssize_t>(sizeof Dead));
  close(Pipe[0]);
  EXPECT_TRUE(IsAlive(Dead));
  Child.Kill();
  EXPECT_TRUE(fs::exists(WindowNamesPath(Endpoints(), Dead)));
  EXPECT_FALSE(IsAlive(Dead));

  const std::string Strangers[] = {"notes.win", "12x.win", "99.win", "0.win"};
  std::ofstream(Endpoints() + "/notes.win") << "Dead\nW\n";
  std::ofstream(Endpoints() + "/12x.win") << "Dead\nW\n";
  std::ofstream(Endpoints() + "/99.win") << "no line break";
  std::ofstream(Endpoints() + "/0.win") << "Dead\nW\n";
  fs::create_directory(Endpoints() + "/5.win");

  EXPECT_EQ(FindMessageWindow("Dead", "W"), 0u);
  EXPECT_FALSE(fs::exists(WindowNamesPath(Endpoints(), Dead)));
  EXPECT_FALSE(fs::exists(WindowSocketPath(Endpoints(), Dead)));
  for (const std::string& Name : Strangers) EXPECT_TRUE(fs::exists(Endpoints() + "/" + Name)) << Name;

  // Every handle this process could take is occupied by a dead socket, one of them still published.
  for (uint32_t Counter = 1; Counter <= 15; ++Counter)
    LeaveStaleSocket(WindowSocketPath(Endpoints(), static_cast<uint32_t>(getpid()) * 16 + Counter));
  std::ofstream(WindowNamesPath(Endpoints(), static_cast<uint32_t>(getpid()) * 16 + 3)) << "Dead\nW\n";
  TMessageWindow Fresh("Dead", "W");
  EXPECT_EQ(FindMessageWindow("Dead", "W"), Fresh.Handle());
}

// A sends to B in another process; B's window procedure answers A before it returns, so the answer
// reaches A inside its send. The block is larger than a socket buffer, both ways.
TEST_F(MessageWindow, ReplyArrivesInsideTheSendBetweenProcesses) {
  constexpr uint32_t cRequest = 4100, cReply = 4097;
  std::vector<uint8_t> Request(1 << 20);
  for (size_t I = 0; I < Request.size(); ++I) Request[I] = static_cast<uint8_t>(I * 31 + I / 251);
  const std::vector<uint8_t> Expected = StampThenReversed(Request);

  TMessageWindow A("Test", "A");
  TChild Child([&] {
    TMessageWindow B("Test", "B");
    int Result = 10;  // nothing arrived
    B.WindowProc = [&](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
      if (Command != cRequest || Sender != A.Handle() || Block != Request) {
        Result = 11;
        return;
      }
      Result = B.Send(Sender, cReply, StampThenReversed(Block)) ? 0 : 12;
    };
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Result == 10 && std::chrono::steady_clock::now() < Deadline) B.WaitAndServe(50);
    return Result;
  });
  ASSERT_TRUE(Child.Started());
  const uint32_t B = WaitForWindow("Test", "B");
  ASSERT_NE(B, 0u);

  bool Sending = false;
  int Replies = 0;
  A.WindowProc = [&](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
    ++Replies;
    EXPECT_TRUE(Sending);
    EXPECT_EQ(Command, cReply);
    EXPECT_EQ(Sender, B);
    EXPECT_TRUE(Block == Expected);
  };
  Sending = true;
  EXPECT_TRUE(A.Send(B, cRequest, Request));
  Sending = false;
  EXPECT_EQ(Replies, 1);
  EXPECT_EQ(Child.Wait(), 0);
}

// Whoever may write to a window's socket may send to it: the socket and its names are the user's
// alone whatever the umask says.
TEST_F(MessageWindow, SocketAndNamesArePrivateWhateverTheUmask) {
  const mode_t OldMask = umask(0);
  std::unique_ptr<TMessageWindow> W;
  EXPECT_NO_THROW(W = std::make_unique<TMessageWindow>("Test", "Open"));
  umask(OldMask);
  ASSERT_TRUE(W);
  EXPECT_EQ(ModeOf(WindowSocketPath(Endpoints(), W->Handle())), 0600u);
  EXPECT_EQ(ModeOf(WindowNamesPath(Endpoints(), W->Handle())), 0600u);
  EXPECT_EQ(ModeOf(Endpoints()), 0700u);
  // The umask is the process's own again.
  const mode_t Now = umask(OldMask);
  EXPECT_EQ(Now, OldMask);
}

// A window's socket file is connected to only when it is a socket of this user, not a symbolic link
// to one: whatever lies there otherwise is not a window, and nothing is sent to it.
TEST_F(MessageWindow, OnlyTheUsersOwnSocketsAreWindows) {
  TMessageWindow A("Test", "A");
  A.SetAckTimeoutMs(200);
  const int Elsewhere = ListenAt(Root() + "/elsewhere.sock");
  ASSERT_GE(Elsewhere, 0);
  const uint32_t Planted = 12345;
  ASSERT_EQ(symlink((Root() + "/elsewhere.sock").c_str(), WindowSocketPath(Endpoints(), Planted).c_str()), 0);
  std::ofstream(WindowNamesPath(Endpoints(), Planted)) << "Planted\nW\n";
  EXPECT_FALSE(IsAlive(Planted));
  EXPECT_FALSE(A.Send(Planted, 4096, std::vector<uint8_t>(9, 1)));
  EXPECT_EQ(FindMessageWindow("Planted", "W"), 0u);

  std::vector<int> Listeners{Elsewhere};
  if (geteuid() == 0) {
    // Only root can make a socket of another user to try.
    const uint32_t Theirs = 12346;
    const std::string Path = WindowSocketPath(Endpoints(), Theirs);
    Listeners.push_back(ListenAt(Path));
    ASSERT_GE(Listeners.back(), 0);
    ASSERT_EQ(chown(Path.c_str(), 65534, 65534), 0);
    std::ofstream(WindowNamesPath(Endpoints(), Theirs)) << "Theirs\nW\n";
    EXPECT_FALSE(IsAlive(Theirs));
    EXPECT_FALSE(A.Send(Theirs, 4096, std::vector<uint8_t>(9, 1)));
    EXPECT_EQ(FindMessageWindow("Theirs", "W"), 0u);
  }
  for (const int Fd : Listeners) {
    EXPECT_FALSE(Readable(Fd)) << "a connection reached a socket that is not a window";
    close(Fd);
  }
}

TEST_F(MessageWindow, SendFailsForAbsentOrSilentReceivers) {
  TMessageWindow A("Test", "A");
  TMessageWindow Silent("Test", "Silent");  // listens, but nobody here serves it
  A.SetAckTimeoutMs(cShortMs);
  const std::vector<uint8_t> Block(8, 1);
  EXPECT_FALSE(A.Send(Silent.Handle(), 4096, Block));
  EXPECT_FALSE(A.Send(A.Handle() + 1 == Silent.Handle() ? A.Handle() + 2 : A.Handle() + 1, 4096, Block));
  EXPECT_FALSE(A.Send(0, 4096, Block));
}

// What a receiver does with each kind of connection: the one acceptable frame is dispatched and
// acknowledged; everything else is dropped unacknowledged, with the reason told to the owner.
TEST_F(MessageWindow, DropsWhatIsNotOneWholeAcceptableFrame) {
  auto HeaderFor = [](uint32_t Length) {
    std::vector<uint8_t> Bytes = EncodeFrame(4096, 77, nullptr, 0);
    for (int I = 0; I < 4; ++I) Bytes[8 + I] = static_cast<uint8_t>(Length >> (8 * I));
    return Bytes;
  };
  auto WithBlock = [&](uint32_t Length, size_t Sent) {
    std::vector<uint8_t> Bytes = HeaderFor(Length);
    Bytes.resize(Bytes.size() + Sent, 0x5A);
    return Bytes;
  };
  auto Prefix = [](std::vector<uint8_t> Bytes, size_t Count) {
    Bytes.resize(Count);
    return Bytes;
  };
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool CloseAfter;
    const char* Dropped;  // start of the reason, or nullptr for none
    bool Dispatched;
  } const Cases[] = {
      {"stamp only", WithBlock(8, 8), false, nullptr, true},
      {"probe", {}, true, nullptr, false},
      {"short block", WithBlock(7, 7), false, "Range check error: a block of 7 bytes", false},
      {"empty block", WithBlock(0, 0), false, "Range check error: a block of 0 bytes", false},
      {"over the limit", HeaderFor(cMaxBlockSize + 1), false, "A block of 67108865 bytes is over the limit", false},
      {"nothing sent", {}, false, "The frame did not arrive whole within 100 ms", false},
      {"half a header", Prefix(HeaderFor(20), 5), false, "The frame did not arrive whole", false},
      {"half a block", WithBlock(20, 10), true, "The connection closed after 22 bytes", false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TMessageWindow W("Test", "Receiver");
    W.SetFrameTimeoutMs(cShortMs);
    std::vector<std::vector<uint8_t>> Blocks;
    std::vector<std::string> Reasons;
    W.WindowProc = [&](uint32_t, uint32_t, const std::vector<uint8_t>& Block) { Blocks.push_back(Block); };
    W.OnDropped = [&](const std::string& Reason) { Reasons.push_back(Reason); };

    const std::vector<uint8_t>& Bytes = C.Bytes;
    const int Client = ConnectRaw(WindowSocketPath(Endpoints(), W.Handle()));
    ASSERT_GE(Client, 0);
    if (!Bytes.empty()) {
      ASSERT_EQ(write(Client, Bytes.data(), Bytes.size()), static_cast<ssize_t>(Bytes.size()));
    }
    if (C.CloseAfter) shutdown(Client, SHUT_WR);
    // Served as an event loop would, until the receiver has answered or closed.
    for (int I = 0; I < 250 && !Readable(Client); ++I) W.WaitAndServe(20);

    uint8_t Answer[8];
    const ssize_t Got = read(Client, Answer, sizeof Answer);  // the receiver has closed: no blocking
    close(Client);
    EXPECT_EQ(Blocks.size(), C.Dispatched ? 1u : 0u);
    if (C.Dispatched) {
      EXPECT_EQ(Blocks[0], std::vector<uint8_t>(8, 0x5A));
      ASSERT_EQ(Got, 4);
      EXPECT_EQ(std::vector<uint8_t>(Answer, Answer + 4), std::vector<uint8_t>(4, 0));
    } else {
      EXPECT_LE(Got, 0);  // end of file, or a reset when the receiver left bytes unread
    }
    if (C.Dropped == nullptr) {
      EXPECT_TRUE(Reasons.empty());
    } else {
      ASSERT_EQ(Reasons.size(), 1u);
      EXPECT_EQ(Reasons[0].rfind(C.Dropped, 0), 0u) << Reasons[0];
    }
  }
}

}  // namespace
