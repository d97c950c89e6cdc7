#include "hostlink/transport.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

#include "hostlink/frame.h"
#include "hostlink/unixsocket.h"

namespace {

constexpr unsigned CountersPerProcess = 15;
// Enough for any sane pair of names; a larger file is not one of ours.
constexpr size_t MaxNamesFileSize = 64 * 1024;
// How long a send whose receiver's queue is full waits before it tries to connect again.
constexpr int BusyRetryMs = 5;

// Which counters this process's live windows use, so two windows never share a handle.
std::mutex gCounterLock;
bool gCounterInUse[CountersPerProcess + 1] = {};
unsigned gLastCounter = 0;

// "<digits>.win" with a handle in 1..2^32-1; anything else in the directory is not ours.
bool HandleOfNamesFile(const char* Name, uint32_t& Handle) {
  const size_t Length = std::strlen(Name);
  if (Length < 5 || Length > 14 || std::strcmp(Name + Length - 4, ".win") != 0) return false;
  uint64_t Value = 0;
  for (size_t I = 0; I + 4 < Length; ++I) {
    if (Name[I] < '0' || Name[I] > '9') return false;
    Value = Value * 10 + static_cast<uint64_t>(Name[I] - '0');
  }
  if (Value == 0 || Value > UINT32_MAX) return false;
  Handle = static_cast<uint32_t>(Value);
  return true;
}

// Reads "<class>\n<window>\n"; false for anything that is not such a file.
bool ReadNamesFile(const std::string& Path, std::string& ClassName, std::string& WindowName) {
  TFd Fd(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (Fd.Get() < 0) return false;
  struct stat Info {};
  if (fstat(Fd.Get(), &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_uid != geteuid() ||
      static_cast<uint64_t>(Info.st_size) > MaxNamesFileSize)
    return false;
  std::string Text(static_cast<size_t>(Info.st_size), '\0');
  size_t Got = 0;
  while (Got < Text.size()) {
    const ssize_t N = read(Fd.Get(), Text.data() + Got, Text.size() - Got);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) return false;
    Got += static_cast<size_t>(N);
  }
  const size_t Break = Text.find('\n');
  if (Break == std::string::npos || Text.empty() || Text.back() != '\n') return false;
  ClassName = Text.substr(0, Break);
  WindowName = Text.substr(Break + 1, Text.size() - Break - 2);
  return WindowName.find('\n') == std::string::npos;
}

void WriteAll(int Fd, const std::string& Text) {
  size_t Done = 0;
  while (Done < Text.size()) {
    const ssize_t N = write(Fd, Text.data() + Done, Text.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) throw EMessageWindowError(std::string("Cannot write a window's names: ") + std::strerror(errno));
    Done += static_cast<size_t>(N);
  }
}

}  // namespace

std::string WindowSocketPath(const std::string& Dir, uint32_t Handle) {
  return Dir + "/" + std::to_string(Handle) + ".sock";
}

std::string WindowNamesPath(const std::string& Dir, uint32_t Handle) {
  return Dir + "/" + std::to_string(Handle) + ".win";
}

TMessageWindow::TMessageWindow(const std::string& ClassName, const std::string& WindowName)
    : fDir(EndpointDir()), fClassName(ClassName), fWindowName(WindowName), fOwnerPid(getpid()) {
  if (ClassName.find('\n') != std::string::npos || WindowName.find('\n') != std::string::npos)
    throw EMessageWindowError("A window's class name and window name cannot contain a line break");
  if (fOwnerPid <= 0 || fOwnerPid > (INT32_MAX - static_cast<long>(CountersPerProcess)) / 16)
    throw EMessageWindowError("Process id " + std::to_string(fOwnerPid) + " gives no 32-bit window handle");

  std::lock_guard Lock(gCounterLock);
  TFd Listening;
  for (unsigned Step = 1; Step <= CountersPerProcess && Listening.Get() < 0; ++Step) {
    const unsigned Counter = (gLastCounter + Step - 1) % CountersPerProcess + 1;
    if (gCounterInUse[Counter]) continue;
    const uint32_t Handle = static_cast<uint32_t>(fOwnerPid) * 16 + Counter;
    const std::string Path = WindowSocketPath(fDir, Handle);
    sockaddr_un Address;
    if (!MakeAddress(Path, Address))
      throw EMessageWindowError("The window socket path \"" + Path + "\" is too long");
    TFd Fd(NewSocket());
    if (Fd.Get() < 0) throw EMessageWindowError(std::string("Cannot create a socket: ") + std::strerror(errno));
    // The socket file is made with the umask's leave, and whoever may write to it may send to the
    // window: it is made 0600 whatever the umask. The umask is the process's, so other threads that
    // create files in this instant get a narrower mode, never a wider one.
    auto Bind = [&] {
      const mode_t OldMask = umask(0177);
      const int Result = bind(Fd.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof Address);
      const int Error = errno;
      umask(OldMask);
      errno = Error;
      return Result == 0;
    };
    bool Bound = Bind();
    // A socket file left by a dead process that had our process id: nobody answers there any more.
    if (!Bound && errno == EADDRINUSE && !SocketAccepts(Path) && unlink(Path.c_str()) == 0) Bound = Bind();
    if (!Bound) {
      if (errno == EADDRINUSE) continue;
      throw EMessageWindowError("Cannot bind \"" + Path + "\": " + std::strerror(errno));
    }
    if (listen(Fd.Get(), SOMAXCONN) != 0) {
      const int Error = errno;
      unlink(Path.c_str());
      throw EMessageWindowError("Cannot listen on \"" + Path + "\": " + std::strerror(Error));
    }
    fHandle = Handle;
    fCounter = Counter;
    Listening = std::move(Fd);
  }
  if (Listening.Get() < 0)
    throw EMessageWindowError("No free window handle: this process already has " +
                              std::to_string(CountersPerProcess) + " message windows");

  // Published only now that the socket listens, and atomically, so a finder never reads half a file.
  const std::string Final = WindowNamesPath(fDir, fHandle);
  const std::string Temporary = fDir + "/." + std::to_string(fHandle) + ".win.tmp";
  try {
    fInbox = std::make_unique<TInbox>(Listening.Release());
    TFd File(open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (File.Get() < 0)
      throw EMessageWindowError("Cannot create \"" + Temporary + "\": " + std::strerror(errno));
    WriteAll(File.Get(), ClassName + "\n" + WindowName + "\n");
    File.Reset();
    if (rename(Temporary.c_str(), Final.c_str()) != 0)
      throw EMessageWindowError("Cannot publish \"" + Final + "\": " + std::strerror(errno));
  } catch (...) {
    unlink(Temporary.c_str());
    fInbox.reset();
    unlink(WindowSocketPath(fDir, fHandle).c_str());
    throw;
  }
  fInbox->OnDropped = [this](const std::string& Reason) {
    if (OnDropped) OnDropped(Reason);
  };
  gCounterInUse[fCounter] = true;
  gLastCounter = fCounter;
}

TMessageWindow::~TMessageWindow() {
  // A forked child holds a copy of this object; the files belong to the process that made them.
  if (getpid() == fOwnerPid) {
    unlink(WindowNamesPath(fDir, fHandle).c_str());
    unlink(WindowSocketPath(fDir, fHandle).c_str());
  }
  fInbox.reset();
  std::lock_guard Lock(gCounterLock);
  gCounterInUse[fCounter] = false;
}

int TMessageWindow::Dispatch(int MaxDepth) {
  // Only what waited when this round began: frames that come in meanwhile (from inside a dispatch
  // that sends) wait for the next round, so a steady stream of them cannot keep the caller here.
  size_t Left = fInbox->QueuedCount();
  int Dispatched = 0;
  while (Left-- > 0 && fDepth < MaxDepth && fInbox->HasFrame()) {
    TInboundFrame Frame = fInbox->Pop();
    ++fDepth;
    try {
      if (WindowProc) WindowProc(Frame.Command, Frame.Sender, Frame.Block);
    } catch (...) {
      --fDepth;
      fInbox->Finish(Frame);
      throw;
    }
    --fDepth;
    fInbox->Finish(Frame);
    ++Dispatched;
  }
  return Dispatched;
}

int TMessageWindow::Serve(int MaxDepth) {
  fInbox->Service(fDepth < MaxDepth);
  return Dispatch(MaxDepth);
}

int TMessageWindow::TimeoutFor(int MaxDepth) const {
  if (fInbox->HasFrame() && fDepth < MaxDepth) return 0;
  return fInbox->NextDeadlineMs();
}

int TMessageWindow::ProcessPending() { return Serve(1); }

int TMessageWindow::WaitAndServe(int TimeoutMs) {
  int Wait = std::max(TimeoutMs, 0);
  const int Due = NextTimeoutMs();
  if (Due >= 0) Wait = std::min(Wait, Due);
  pollfd Poll{EventFd(), POLLIN, 0};
  (void)poll(&Poll, 1, Wait);
  return ProcessPending();
}

bool TMessageWindow::Send(uint32_t Target, uint32_t Command, const uint8_t* Block, size_t Length) {
  if (Length > cMaxBlockSize) return false;  // the receiver would refuse it unread
  const auto Deadline = TClock::now() + std::chrono::milliseconds(fAckTimeoutMs);
  const std::string Path = WindowSocketPath(fDir, Target);
  sockaddr_un Address;
  if (Target == 0 || !IsOwnSocket(Path) || !MakeAddress(Path, Address)) return false;
  TFd Fd(NewSocket());
  if (Fd.Get() < 0) return false;
  // Every wait below also watches the own window: whatever the receiver is doing, it may be
  // waiting on us, and our own peers must not find us deaf while we wait.
  auto WaitFor = [&](short Events) {
    int Wait = RemainingMs(Deadline);
    const int Due = TimeoutFor(cMaxServeDepth);
    if (Due >= 0) Wait = std::min(Wait, Due);
    pollfd Poll[2] = {{Fd.Get(), Events, 0}, {EventFd(), POLLIN, 0}};
    const int Ready = poll(Poll, 2, Wait);
    if (Ready < 0 && errno != EINTR) return -1;
    // Only when the own window has something, or something is due (a timeout may be one).
    if (Ready == 0 || Poll[1].revents != 0 || Due == 0) Serve(cMaxServeDepth);
    return Ready > 0 ? static_cast<int>(Poll[0].revents) : 0;
  };
  for (;;) {
    const TConnect Result = ConnectTo(Fd.Get(), Address);
    if (Result == TConnect::Connected) break;
    if (Result == TConnect::Refused || RemainingMs(Deadline) == 0) return false;
    // The receiver's queue is full; it may be waiting on us, so keep our own queue moving.
    const auto Retry = TClock::now() + std::chrono::milliseconds(BusyRetryMs);
    while (TClock::now() < Retry && RemainingMs(Deadline) > 0) {
      pollfd Poll{EventFd(), POLLIN, 0};
      (void)poll(&Poll, 1, RemainingMs(Retry));
      Serve(cMaxServeDepth);
    }
  }

  const std::vector<uint8_t> Frame = EncodeFrame(Command, fHandle, Block, Length);
  size_t Written = 0;
  uint8_t Ack[4];
  size_t AckRead = 0;
  // The socket is tried before it is waited for: a fresh connection takes a frame at once, and the
  // sooner it is there, the likelier the receiver finds it whole when it takes the connection.
  bool TryNow = true;
  for (;;) {
    const bool Writing = Written < Frame.size();
    if (!TryNow) {
      if (RemainingMs(Deadline) == 0) return false;
      const int Events = WaitFor(Writing ? POLLOUT : POLLIN);
      if (Events < 0) return false;
      TryNow = Events != 0;
      continue;
    }
    const ssize_t N = Writing ? send(Fd.Get(), Frame.data() + Written, Frame.size() - Written, MSG_NOSIGNAL)
                              : recv(Fd.Get(), Ack + AckRead, sizeof Ack - AckRead, 0);
    if (N < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN) return false;
      TryNow = false;
      continue;
    }
    if (Writing) {
      Written += static_cast<size_t>(N);
      // The acknowledgement cannot be there yet.
      TryNow = Written < Frame.size();
      continue;
    }
    if (N == 0) return false;  // closed without acknowledging: refused or died
    AckRead += static_cast<size_t>(N);
    if (AckRead == sizeof Ack) return true;
  }
}

uint32_t FindMessageWindow(const std::string& ClassName, const std::string& WindowName, uint32_t Except) {
  const std::string Dir = EndpointDir();
  std::vector<uint32_t> Handles;
  if (DIR* Listing = opendir(Dir.c_str())) {
    while (const dirent* Entry = readdir(Listing)) {
      uint32_t Handle = 0;
      if (HandleOfNamesFile(Entry->d_name, Handle)) Handles.push_back(Handle);
    }
    closedir(Listing);
  }
  // Lowest handle first, so that among equal names the answer does not depend on the directory order.
  std::sort(Handles.begin(), Handles.end());
  for (const uint32_t Handle : Handles) {
    if (Handle == Except) continue;
    const std::string NamesPath = WindowNamesPath(Dir, Handle);
    std::string Class, Window;
    if (!ReadNamesFile(NamesPath, Class, Window)) continue;
    const std::string SocketPath = WindowSocketPath(Dir, Handle);
    if (!SocketAccepts(SocketPath)) {
      unlink(NamesPath.c_str());
      unlink(SocketPath.c_str());
      continue;
    }
    if (Class == ClassName && Window == WindowName) return Handle;
  }
  return 0;
}

bool IsAlive(uint32_t Handle) {
  if (Handle == 0) return false;
  try {
    return SocketAccepts(WindowSocketPath(EndpointDir(), Handle));
  } catch (const ERuntimeDirError&) {
    return false;
  }
}
