#pragma once
// The lernova-host program run as a real process for one test: a private runtime directory, a files
// directory and a work area under one temporary root, its standard input as a pipe for commands and
// its standard output as a pipe of log lines. The process and the root are gone after the test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

class THostProcess {
public:
  // Starts the host with Args and waits for its "ready" line; Window() is then its handle.
  void Start(const std::vector<std::string>& Args) {
    int In[2], Out[2];
    ASSERT_EQ(pipe2(In, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(Out, O_CLOEXEC), 0);
    std::vector<std::string> Words{LERNOVA_HOST_PATH};
    Words.insert(Words.end(), Args.begin(), Args.end());
    std::vector<char*> Argv;
    for (std::string& W : Words) Argv.push_back(W.data());
    Argv.push_back(nullptr);
    fPid = fork();
    ASSERT_GE(fPid, 0);
    if (fPid == 0) {
      dup2(In[0], STDIN_FILENO);
      dup2(Out[1], STDOUT_FILENO);
      execv(Argv[0], Argv.data());
      _exit(127);
    }
    close(In[0]);
    close(Out[1]);
    fIn = In[1];
    fOut = Out[0];
    const std::string Ready = WaitForLine("ready window=");
    ASSERT_FALSE(Ready.empty()) << "the host did not start";
    fWindow = static_cast<uint32_t>(std::stoul(Ready.substr(std::string("ready window=").size())));
  }

  ~THostProcess() {
    CloseInput();
    if (fPid > 0 && ExitCode(5000) == -2) {
      kill(fPid, SIGKILL);
      waitpid(fPid, nullptr, 0);
    }
    if (fOut >= 0) close(fOut);
  }

  uint32_t Window() const { return fWindow; }

  void Command(const std::string& Line) {
    const std::string Text = Line + "\n";
    ASSERT_EQ(write(fIn, Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
  }
  void Signal(int Number) {
    if (fPid > 0) kill(fPid, Number);
  }
  void CloseInput() {
    if (fIn >= 0) close(fIn);
    fIn = -1;
  }

  // The next log line that contains Needle (the lines before it are passed over), or "" when none
  // came within the time limit.
  std::string WaitForLine(const std::string& Needle, int TimeoutMs = 5000) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
      size_t Newline;
      while ((Newline = fBuffer.find('\n')) != std::string::npos) {
        std::string Line = fBuffer.substr(0, Newline);
        fBuffer.erase(0, Newline + 1);
        fSeen.push_back(Line);
        if (Line.find(Needle) != std::string::npos) return Line;
      }
      const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
      if (Left.count() <= 0) return "";
      pollfd Poll{fOut, POLLIN, 0};
      if (poll(&Poll, 1, static_cast<int>(Left.count())) <= 0) continue;
      char Chunk[4096];
      const ssize_t N = read(fOut, Chunk, sizeof Chunk);
      if (N <= 0) return "";
      fBuffer.append(Chunk, static_cast<size_t>(N));
    }
  }
  // Every line read so far, for failure messages.
  std::string Seen() const {
    std::string All;
    for (const std::string& L : fSeen) All += L + "\n";
    return All;
  }

  // The exit code once the process has ended within TimeoutMs; -1 for a signal, -2 when still running.
  int ExitCode(int TimeoutMs) {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
      int Status = 0;
      const pid_t Done = waitpid(fPid, &Status, WNOHANG);
      if (Done == fPid) {
        fPid = -1;
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
      }
      if (Done < 0 || std::chrono::steady_clock::now() > Deadline) return Done < 0 ? -1 : -2;
      usleep(10000);
    }
  }

private:
  pid_t fPid = -1;
  int fIn = -1;
  int fOut = -1;
  uint32_t fWindow = 0;
  std::string fBuffer;
  std::vector<std::string> fSeen;
};

// A temporary root with run/ (the private runtime directory, set as XDG_RUNTIME_DIR for the test
// process too), files/ and work/.
class TempRootTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (const char* Old = std::getenv("XDG_RUNTIME_DIR")) fOldRuntime = Old;
    char Template[] = "/tmp/zorbat-lernovahost-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    fRoot = Template;
    ASSERT_EQ(mkdir(Run().c_str(), 0700), 0);
    ASSERT_EQ(mkdir(Files().c_str(), 0700), 0);
    ASSERT_EQ(mkdir(Work().c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", Run().c_str(), 1);
  }
  void TearDown() override {
    if (fOldRuntime) setenv("XDG_RUNTIME_DIR", fOldRuntime->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::error_code Ignored;
    std::filesystem::remove_all(fRoot, Ignored);
  }
  std::string Run() const { return fRoot + "/run"; }
  std::string Files() const { return fRoot + "/files"; }
  std::string Work() const { return fRoot + "/work"; }

  static void WriteFile(const std::string& Path, const std::string& Bytes) {
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path, std::ios::binary) << Bytes;
  }

private:
  std::string fRoot;
  std::optional<std::string> fOldRuntime;
};
