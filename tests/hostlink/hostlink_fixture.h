#pragma once
// A private runtime directory per test (XDG_RUNTIME_DIR pointed at a fresh temporary directory and
// removed afterwards), and forked helper processes that never outlive the test.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "hostlink/transport.h"

class TempRuntimeTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* Old = std::getenv("XDG_RUNTIME_DIR")) fOldRuntime = Old;
    char Template[] = "/tmp/zorbat-hostlink-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    fRoot = Template;
    setenv("XDG_RUNTIME_DIR", fRoot.c_str(), 1);
  }
  void TearDown() override {
    if (fOldRuntime) setenv("XDG_RUNTIME_DIR", fOldRuntime->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::error_code Ignored;
    std::filesystem::remove_all(fRoot, Ignored);
  }
  const std::string& Root() const { return fRoot; }
  std::string Endpoints() const { return fRoot + "/lernova"; }

private:
  std::string fRoot;
  std::optional<std::string> fOldRuntime;
};

// Runs Body in a forked process whose exit code is Body's result (99 for an exception). The child
// ends with _exit, so nothing the parent set up is torn down twice; a child still running when the
// object goes is killed and reaped.
class TChild {
public:
  template <class F>
  explicit TChild(F Body) {
    fPid = fork();
    if (fPid == 0) {
      int Code = 99;
      try {
        Code = Body();
      } catch (...) {
      }
      _exit(Code);
    }
  }
  ~TChild() {
    if (fPid > 0) {
      kill(fPid, SIGKILL);
      waitpid(fPid, nullptr, 0);
    }
  }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  bool Started() const { return fPid > 0; }
  // The exit code, or -1 when the child did not exit normally.
  int Wait() {
    int Status = 0;
    if (fPid <= 0 || waitpid(fPid, &Status, 0) != fPid) return -1;
    fPid = -1;
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  }
  // The exit code, or -1 when the child did not exit normally, or -2 when it was still running
  // after TimeoutMs (it is killed then): a guard for a child that could hang.
  int Wait(int TimeoutMs) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (fPid > 0) {
      int Status = 0;
      const pid_t Done = waitpid(fPid, &Status, WNOHANG);
      if (Done == fPid) {
        fPid = -1;
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
      }
      if (Done < 0) return -1;
      if (std::chrono::steady_clock::now() > Deadline) {
        Kill();
        return -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }
  void Kill() {
    if (fPid > 0) {
      kill(fPid, SIGKILL);
      waitpid(fPid, nullptr, 0);
      fPid = -1;
    }
  }

private:
  pid_t fPid = -1;
};

// A blocking client socket connected to the socket at Path, for writing raw bytes at a window; -1
// when nobody listens there.
inline int ConnectRaw(const std::string& Path) {
  sockaddr_un Address{};
  Address.sun_family = AF_UNIX;
  std::strncpy(Address.sun_path, Path.c_str(), sizeof Address.sun_path - 1);
  const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (Fd >= 0 && connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0) {
    close(Fd);
    return -1;
  }
  return Fd;
}

// True when Fd has something to read or has been closed by the other side, within TimeoutMs.
inline bool Readable(int Fd, int TimeoutMs = 0) {
  pollfd Poll{Fd, POLLIN, 0};
  return poll(&Poll, 1, TimeoutMs) > 0;
}

// The handle of a window another process is about to create, or 0 after 5 s.
inline uint32_t WaitForWindow(const std::string& ClassName, const std::string& WindowName) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < Deadline) {
    if (const uint32_t Handle = FindMessageWindow(ClassName, WindowName)) return Handle;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}
