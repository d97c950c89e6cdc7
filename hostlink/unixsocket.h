#pragma once
// The small pieces of Unix-socket handling that the message window's sending and receiving sides
// share: an owning descriptor, socket addresses, non-blocking sockets and the test of what a path
// must be before anything is sent to it.

#include <sys/un.h>

#include <chrono>
#include <string>
#include <utility>

class TFd {
public:
  explicit TFd(int Fd = -1) : fFd(Fd) {}
  ~TFd() { Reset(); }
  TFd(TFd&& Other) noexcept : fFd(Other.Release()) {}
  TFd& operator=(TFd&& Other) noexcept {
    if (this != &Other) {
      Reset();
      fFd = Other.Release();
    }
    return *this;
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fFd; }
  int Release() { return std::exchange(fFd, -1); }
  void Reset();

private:
  int fFd;
};

using TClock = std::chrono::steady_clock;

// Milliseconds until Deadline, 0 once it has passed; for poll.
int RemainingMs(TClock::time_point Deadline);

// False when Path does not fit a socket address.
bool MakeAddress(const std::string& Path, sockaddr_un& Address);

// A non-blocking, close-on-exec Unix stream socket, or -1.
int NewSocket();

enum class TConnect { Connected, Busy, Refused };

// Busy: something listens there but its queue is full, which still means a live window.
TConnect ConnectTo(int Fd, const sockaddr_un& Address);

// True when Path is a socket of this user, not a symbolic link: in a directory another user could
// ever have written to, anything else may lead to someone else's listener.
bool IsOwnSocket(const std::string& Path);

// Connects to Path (only when IsOwnSocket); true when someone listens there.
bool SocketAccepts(const std::string& Path);
