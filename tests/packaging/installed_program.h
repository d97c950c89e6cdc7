#pragma once
// An installed zorbat run as a user runs it: a process of its own with its own environment and its
// output in files, and for a window start the means to end it as a host does, by a quit message.
// The test's private runtime directory (TempRuntimeTest) is where the program and the test meet.

#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "hostlink/commands.h"
#include "hostlink/messagestream.h"
#include "hostlink/transport.h"
#include "hostlink_fixture.h"

extern char** environ;

namespace installtest {

inline constexpr const char* ClientWindowClass = "ThisIsTheLernovaClientComponentWindowClass";
inline constexpr const char* ProgramTitle = "Probability Density Function of the Correlation Coefficient";

inline std::string ReadAll(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

inline void WriteAll(const std::string& Path, const std::string& Bytes) {
  std::ofstream(Path, std::ios::binary) << Bytes;
}

// The test's environment with Changes applied: "NAME=VALUE" sets NAME, "NAME" alone removes it.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& Changes) {
  std::vector<std::string> Result;
  for (char** Entry = environ; *Entry; ++Entry) Result.emplace_back(*Entry);
  for (const std::string& Change : Changes) {
    const std::string Name = Change.substr(0, Change.find('='));
    std::erase_if(Result, [&](const std::string& E) { return E.compare(0, Name.size() + 1, Name + "=") == 0; });
    if (Change.find('=') != std::string::npos) Result.push_back(Change);
  }
  return Result;
}

// A program started with Args, standard output and error going to files in Dir. A program still
// running when the object goes is killed.
class TProgram {
public:
  TProgram(const std::string& Program, const std::vector<std::string>& Args, const std::vector<std::string>& Changes,
           const std::string& Dir)
      : fOut(Dir + "/out-" + std::to_string(++Counter())), fErr(Dir + "/err-" + std::to_string(Counter())) {
    std::vector<std::string> Argv{Program};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    const std::vector<std::string> Env = EnvironmentWith(Changes);
    std::vector<char*> ArgvPointers, EnvPointers;
    for (const std::string& A : Argv) ArgvPointers.push_back(const_cast<char*>(A.c_str()));
    for (const std::string& E : Env) EnvPointers.push_back(const_cast<char*>(E.c_str()));
    ArgvPointers.push_back(nullptr);
    EnvPointers.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 1, fOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&Actions, 2, fErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&fPid, Program.c_str(), &Actions, nullptr, ArgvPointers.data(), EnvPointers.data()) != 0) fPid = -1;
    posix_spawn_file_actions_destroy(&Actions);
  }
  ~TProgram() {
    if (fPid > 0) {
      kill(fPid, SIGKILL);
      waitpid(fPid, nullptr, 0);
    }
  }
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // The exit status; -1 when the program did not exit normally, -2 when it was still running after
  // TimeoutMs (it is killed then).
  int Wait(int TimeoutMs = 30000) {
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
        kill(fPid, SIGKILL);
        waitpid(fPid, nullptr, 0);
        fPid = -1;
        return -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  bool Running() {
    return fPid > 0 && waitpid(fPid, nullptr, WNOHANG) == 0;
  }
  std::string Out() const { return ReadAll(fOut); }
  std::string Err() const { return ReadAll(fErr); }

private:
  static int& Counter() {
    static int Value = 0;
    return Value;
  }
  std::string fOut, fErr;
  pid_t fPid = -1;
};

// The message window of a zorbat that started its window a moment ago; 0 if none came up in 20 s.
inline uint32_t WaitForProgramWindow() {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < Deadline) {
    if (const uint32_t Handle = FindMessageWindow(ClientWindowClass, ProgramTitle)) return Handle;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// Tells the program behind Window to quit, as a host does.
inline bool SendQuit(uint32_t Window) {
  TMessageWindow Own("ZorbatInstallTest", "");
  TLernovaMessageStream Msg;
  Msg.SetCommand(CmdQuit);
  Msg.WriteBoolean(false);
  Msg.SetStampNow();
  return Own.Send(Window, static_cast<uint32_t>(CmdQuit), Msg.BuildBlock());
}

// The settings a window start of the program gets in a test: the offscreen platform, no host named
// by this machine's settings, the language variables cleared (Changes may set them again).
inline std::vector<std::string> WindowEnvironment(const std::string& Root, std::vector<std::string> Changes = {}) {
  std::vector<std::string> All{"QT_QPA_PLATFORM=offscreen", "DISPLAY", "WAYLAND_DISPLAY",
                               "XDG_CONFIG_HOME=" + Root + "/config-home", "XDG_CONFIG_DIRS=" + Root + "/config-dirs",
                               "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  All.insert(All.end(), Changes.begin(), Changes.end());
  return All;
}

// Starts the window of Program, waits for it, ends it with a quit message and returns its exit
// status and standard error, from which tests read what the start-up said.
struct TWindowRun {
  int Status;
  std::string Err;
};
inline TWindowRun RunWindowOnce(const std::string& Program, const std::vector<std::string>& Args,
                                const std::vector<std::string>& Changes, const std::string& Root) {
  TProgram Window(Program, Args, WindowEnvironment(Root, Changes), Root);
  const uint32_t Handle = WaitForProgramWindow();
  if (Handle == 0 || !SendQuit(Handle)) return {-3, Window.Err()};
  const int Status = Window.Wait();
  return {Status, Window.Err()};
}

}  // namespace installtest
