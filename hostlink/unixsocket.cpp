/*
 * Implements the socket helpers the header declares. SocketAccepts chains them: it checks
 * ownership with lstat, builds the address, and opens a non-blocking probe socket held by a TFd,
 * so the socket is closed on every return. It then tries one connect.
 */
#include "hostlink/unixsocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

void TFd::Reset() {
  if (fFd >= 0) close(fFd);
  fFd = -1;
}

int RemainingMs(TClock::time_point Deadline) {
  const auto Left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - TClock::now()).count();
  // The ceil makes a deadline 0.3 ms away give 1 rather than 0, so poll waits instead of spinning
  // early; longer waits are clamped to INT_MAX.
  return Left <= 0 ? 0 : static_cast<int>(std::min<long long>(Left, INT_MAX));
}

bool MakeAddress(const std::string& Path, sockaddr_un& Address) {
  std::memset(&Address, 0, sizeof Address);
  Address.sun_family = AF_UNIX;
  if (Path.size() >= sizeof Address.sun_path || Path.find('\0') != std::string::npos) return false;
  std::memcpy(Address.sun_path, Path.c_str(), Path.size() + 1);
  return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

TConnect ConnectTo(int Fd, const sockaddr_un& Address) {
  for (;;) {
    if (connect(Fd, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0) return TConnect::Connected;
    if (errno == EINTR) continue;
    // On a non-blocking socket EAGAIN means the listener's queue is full; any other error counts
    // as refused.
    return errno == EAGAIN ? TConnect::Busy : TConnect::Refused;
  }
}

bool IsOwnSocket(const std::string& Path) {
  struct stat Info {};
  return lstat(Path.c_str(), &Info) == 0 && S_ISSOCK(Info.st_mode) && Info.st_uid == geteuid();
}

bool SocketAccepts(const std::string& Path) {
  sockaddr_un Address;
  if (!IsOwnSocket(Path) || !MakeAddress(Path, Address)) return false;
  TFd Fd(NewSocket());
  if (Fd.Get() < 0) return false;
  return ConnectTo(Fd.Get(), Address) != TConnect::Refused;
}
