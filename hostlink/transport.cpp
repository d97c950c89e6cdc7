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
#include <thread>
#include <utility>

#include "hostlink/frame.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr unsigned cCountersPerProcess = 15;
// Enough for any sane pair of names; a larger file is not one of ours.
constexpr size_t cMaxNamesFileSize = 64 * 1024;
// A burst of connections is taken in one go, but a flood cannot keep the owner here forever.
constexpr int cMaxConnectionsPerCall = 64;

// Which counters this process's live windows use, so two windows never share a handle.
std::mutex gCounterLock;
bool gCounterInUse[cCountersPerProcess + 1] = {};
unsigned gLastCounter = 0;

class TFd {
public:
  explicit TFd(int Fd = -1) : fFd(Fd) {}
  ~TFd() { Reset(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fFd; }
  int Release() { return std::exchange(fFd, -1); }
  void Reset() {
    if (fFd >= 0) close(fFd);
    fFd = -1;
  }

private:
  int fFd;
};

bool MakeAddress(const std::string& Path, sockaddr_un& Address) {
  std::memset(&Address, 0, sizeof Address);
  Address.sun_family = AF_UNIX;
  if (Path.size() >= sizeof Address.sun_path) return false;
  std::memcpy(Address.sun_path, Path.c_str(), Path.size() + 1);
  return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

enum class TConnect { Connected, Busy, Refused };

// Busy: something listens there but its queue is full, which still means a live window.
TConnect ConnectTo(int Fd, const sockaddr_un& Address) {
  for (;;) {
    if (connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0) return TConnect::Connected;
    if (errno == EINTR) continue;
    return errno == EAGAIN ? TConnect::Busy : TConnect::Refused;
  }
}

bool SocketAccepts(const std::string& Path) {
  sockaddr_un Address;
  if (!MakeAddress(Path, Address)) return false;
  TFd Fd(NewSocket());
  if (Fd.Get() < 0) return false;
  return ConnectTo(Fd.Get(), Address) != TConnect::Refused;
}

int RemainingMs(TClock::time_point Deadline) {
  const auto Left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - TClock::now()).count();
  return Left <= 0 ? 0 : static_cast<int>(std::min<long long>(Left, INT_MAX));
}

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
  if (fstat(Fd.Get(), &Info) != 0 || !S_ISREG(Info.st_mode) || static_cast<uint64_t>(Info.st_size) > cMaxNamesFileSize)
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
  if (fOwnerPid <= 0 || fOwnerPid > (INT32_MAX - static_cast<long>(cCountersPerProcess)) / 16)
    throw EMessageWindowError("Process id " + std::to_string(fOwnerPid) + " gives no 32-bit window handle");

  std::lock_guard Lock(gCounterLock);
  for (unsigned Step = 1; Step <= cCountersPerProcess && fListenFd < 0; ++Step) {
    const unsigned Counter = (gLastCounter + Step - 1) % cCountersPerProcess + 1;
    if (gCounterInUse[Counter]) continue;
    const uint32_t Handle = static_cast<uint32_t>(fOwnerPid) * 16 + Counter;
    const std::string Path = WindowSocketPath(fDir, Handle);
    sockaddr_un Address;
    if (!MakeAddress(Path, Address))
      throw EMessageWindowError("The window socket path \"" + Path + "\" is too long");
    TFd Fd(NewSocket());
    if (Fd.Get() < 0) throw EMessageWindowError(std::string("Cannot create a socket: ") + std::strerror(errno));
    auto Bind = [&] { return bind(Fd.Get(), reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0; };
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
    fListenFd = Fd.Release();
  }
  if (fListenFd < 0)
    throw EMessageWindowError("No free window handle: this process already has " +
                              std::to_string(cCountersPerProcess) + " message windows");

  // Published only now that the socket listens, and atomically, so a finder never reads half a file.
  const std::string Final = WindowNamesPath(fDir, fHandle);
  const std::string Temporary = fDir + "/." + std::to_string(fHandle) + ".win.tmp";
  try {
    TFd File(open(Temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (File.Get() < 0)
      throw EMessageWindowError("Cannot create \"" + Temporary + "\": " + std::strerror(errno));
    WriteAll(File.Get(), ClassName + "\n" + WindowName + "\n");
    File.Reset();
    if (rename(Temporary.c_str(), Final.c_str()) != 0)
      throw EMessageWindowError("Cannot publish \"" + Final + "\": " + std::strerror(errno));
  } catch (...) {
    unlink(Temporary.c_str());
    close(fListenFd);
    unlink(WindowSocketPath(fDir, fHandle).c_str());
    throw;
  }
  gCounterInUse[fCounter] = true;
  gLastCounter = fCounter;
}

TMessageWindow::~TMessageWindow() {
  // A forked child holds a copy of this object; the files belong to the process that made them.
  if (getpid() == fOwnerPid) {
    unlink(WindowNamesPath(fDir, fHandle).c_str());
    unlink(WindowSocketPath(fDir, fHandle).c_str());
  }
  close(fListenFd);
  std::lock_guard Lock(gCounterLock);
  gCounterInUse[fCounter] = false;
}

void TMessageWindow::Drop(const std::string& Reason) {
  if (OnDropped) OnDropped(Reason);
}

void TMessageWindow::Serve(int Connection) {
  TFd Fd(Connection);
  TFrameReader Reader;
  const auto Deadline = TClock::now() + std::chrono::milliseconds(fFrameTimeoutMs);
  uint8_t Buffer[16 * 1024];
  while (Reader.Status() == TFrameStatus::Incomplete) {
    const int Left = RemainingMs(Deadline);
    if (Left == 0) {
      Drop("The frame did not arrive whole within " + std::to_string(fFrameTimeoutMs) + " ms");
      return;
    }
    pollfd Poll{Fd.Get(), POLLIN, 0};
    const int Ready = poll(&Poll, 1, Left);
    if (Ready < 0 && errno != EINTR) {
      Drop(std::string("Waiting for a frame failed: ") + std::strerror(errno));
      return;
    }
    if (Ready <= 0) continue;
    const ssize_t N = recv(Fd.Get(), Buffer, std::min(sizeof Buffer, Reader.Wanted()), 0);
    if (N < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      Drop(std::string("Reading a frame failed: ") + std::strerror(errno));
      return;
    }
    if (N == 0) {
      if (Reader.Received() > 0)
        Drop("The connection closed after " + std::to_string(Reader.Received()) + " bytes of a frame");
      return;
    }
    Reader.Feed(Buffer, static_cast<size_t>(N));
  }
  switch (Reader.Status()) {
    case TFrameStatus::TooShort:
      Drop("Range check error: a block of " + std::to_string(Reader.Length()) + " bytes has no room for the " +
           std::to_string(cStampSize) + " stamp bytes");
      return;
    case TFrameStatus::TooLong:
      Drop("A block of " + std::to_string(Reader.Length()) + " bytes is over the limit of " +
           std::to_string(cMaxBlockSize) + " bytes");
      return;
    default:
      break;
  }
  if (WindowProc) WindowProc(Reader.Command(), Reader.Sender(), Reader.Block());
  // Four bytes into an empty socket buffer: this does not block, and a sender that gave up
  // already is no concern of ours.
  const uint8_t Ack[4] = {0, 0, 0, 0};
  (void)send(Fd.Get(), Ack, sizeof Ack, MSG_NOSIGNAL | MSG_DONTWAIT);
}

int TMessageWindow::ProcessPending() {
  int Served = 0;
  while (Served < cMaxConnectionsPerCall) {
    const int Connection = accept4(fListenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (Connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;
    }
    ++Served;
    Serve(Connection);
  }
  return Served;
}

int TMessageWindow::WaitAndServe(int TimeoutMs) {
  pollfd Poll{fListenFd, POLLIN, 0};
  if (poll(&Poll, 1, std::max(TimeoutMs, 0)) <= 0) return 0;
  return ProcessPending();
}

bool TMessageWindow::Send(uint32_t Target, uint32_t Command, const uint8_t* Block, size_t Length) {
  if (Length > cMaxBlockSize) return false;  // the receiver would refuse it unread
  const auto Deadline = TClock::now() + std::chrono::milliseconds(fAckTimeoutMs);
  sockaddr_un Address;
  if (Target == 0 || !MakeAddress(WindowSocketPath(fDir, Target), Address)) return false;
  TFd Fd(NewSocket());
  if (Fd.Get() < 0) return false;
  for (;;) {
    const TConnect Result = ConnectTo(Fd.Get(), Address);
    if (Result == TConnect::Connected) break;
    if (Result == TConnect::Refused || RemainingMs(Deadline) == 0) return false;
    // The receiver's queue is full; it may be waiting on us, so keep our own queue moving.
    ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  const std::vector<uint8_t> Frame = EncodeFrame(Command, fHandle, Block, Length);
  size_t Written = 0;
  uint8_t Ack[4];
  size_t AckRead = 0;
  for (;;) {
    const int Left = RemainingMs(Deadline);
    if (Left == 0) return false;
    const bool Writing = Written < Frame.size();
    pollfd Poll[2] = {{Fd.Get(), static_cast<short>(Writing ? POLLOUT : POLLIN), 0}, {fListenFd, POLLIN, 0}};
    const int Ready = poll(Poll, 2, Left);
    if (Ready < 0 && errno != EINTR) return false;
    if (Ready <= 0) continue;
    if (Poll[1].revents & POLLIN) ProcessPending();
    if (Poll[0].revents == 0) continue;
    if (Writing) {
      const ssize_t N = send(Fd.Get(), Frame.data() + Written, Frame.size() - Written, MSG_NOSIGNAL);
      if (N < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return false;
      }
      Written += static_cast<size_t>(N);
    } else {
      const ssize_t N = recv(Fd.Get(), Ack + AckRead, sizeof Ack - AckRead, 0);
      if (N < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        return false;
      }
      if (N == 0) return false;  // closed without acknowledging: refused or died
      AckRead += static_cast<size_t>(N);
      if (AckRead == sizeof Ack) return true;
    }
  }
}

uint32_t FindMessageWindow(const std::string& ClassName, const std::string& WindowName) {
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
