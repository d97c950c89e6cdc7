// Long command-line runs: Ctrl-C, tried on the real program as a user at a terminal or a script
// sends it, and the progress line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "app/interrupt.h"
#include "app/progressline.h"

namespace {

using namespace std::chrono_literals;

std::string Slurp(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// True once the process has a handler of its own for SIGINT.
bool CatchesSigint(pid_t Pid) {
  std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
  for (std::string Line; std::getline(Status, Line);)
    if (Line.rfind("SigCgt:", 0) == 0) return (std::stoull(Line.substr(7), nullptr, 16) >> (SIGINT - 1)) & 1;
  return false;
}

// The exit status, or -1 after Limit (the process is then killed).
int WaitForExit(pid_t Pid, std::chrono::seconds Limit, bool* Signalled = nullptr) {
  const auto End = std::chrono::steady_clock::now() + Limit;
  int Raw = 0;
  while (waitpid(Pid, &Raw, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > End) {
      kill(Pid, SIGKILL);
      waitpid(Pid, &Raw, 0);
      return -1;
    }
    std::this_thread::sleep_for(10ms);
  }
  if (Signalled) *Signalled = WIFSIGNALED(Raw);
  return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
}

// Where a run's standard error goes: a file, as in a script, or a terminal.
enum class TErr { File, Terminal };

struct TInterruptedRun {
  int Status;
  std::string Out, Err;
};

// Starts the program on a run far too long to finish, sends it one SIGINT after a second and a half
// and collects what it leaves.
TInterruptedRun InterruptAfterASecondAndAHalf(const std::vector<std::string>& Args, TErr ErrKind) {
  const std::string OutFile = (std::filesystem::temp_directory_path() / ("zorbat-int-out" + std::to_string(getpid()))).string();
  const std::string ErrFile = OutFile + "-err";
  int Terminal = -1;
  std::string TerminalName;
  if (ErrKind == TErr::Terminal) {
    Terminal = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(Terminal, 0);
    EXPECT_EQ(grantpt(Terminal), 0);
    EXPECT_EQ(unlockpt(Terminal), 0);
    TerminalName = ptsname(Terminal);
  }
  std::vector<std::string> Argv{ZORBAT_EXECUTABLE};
  Argv.insert(Argv.end(), Args.begin(), Args.end());
  std::vector<char*> Pointers;
  for (std::string& A : Argv) Pointers.push_back(A.data());
  Pointers.push_back(nullptr);

  const pid_t Pid = fork();
  if (Pid == 0) {
    const int Out = open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int Err = ErrKind == TErr::Terminal ? open(TerminalName.c_str(), O_WRONLY | O_NOCTTY)
                                              : open(ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (Out < 0 || Err < 0 || dup2(Out, 1) < 0 || dup2(Err, 2) < 0) _exit(126);
    signal(SIGINT, SIG_DFL);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    execv(Pointers[0], Pointers.data());
    _exit(127);
  }
  EXPECT_GT(Pid, 0);
  // Ctrl-C before the program has taken it over would only end it; wait until it has.
  for (int i = 0; i < 1000 && !CatchesSigint(Pid); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(CatchesSigint(Pid));
  std::this_thread::sleep_for(1500ms);
  kill(Pid, SIGINT);
  TInterruptedRun Result{WaitForExit(Pid, 60s), Slurp(OutFile), ""};
  if (ErrKind == TErr::Terminal) {
    char Buffer[4096];
    for (ssize_t Got; (Got = read(Terminal, Buffer, sizeof Buffer)) > 0;) Result.Err.append(Buffer, size_t(Got));
    close(Terminal);
  } else {
    Result.Err = Slurp(ErrFile);
  }
  std::remove(OutFile.c_str());
  std::remove(ErrFile.c_str());
  return Result;
}

std::string InProcessCsv(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  EXPECT_EQ(RunCommandLine(Args, Out, Err), ExitSuccess) << Err.str();
  return Out.str();
}

// The first Ctrl-C ends the run after a chunk: the CSV holds the first k samples, exactly as a run of
// k samples on one thread gives them, and one line says k. On a terminal a progress line stood
// there meanwhile and is gone; into a file nothing but that one line is written.
TEST(LongRun, FirstCtrlCPrintsTheSamplesDrawnSoFar) {
  for (const TErr ErrKind : {TErr::File, TErr::Terminal}) {
    const std::vector<std::string> Run = {"--simulate", "--coupling", "30", "--observations", "100", "--seed", "5"};
    std::vector<std::string> Args = Run;
    Args.insert(Args.end(), {"--samples", "2147483647", "--threads", "3"});
    const TInterruptedRun R = InterruptAfterASecondAndAHalf(Args, ErrKind);
    ASSERT_EQ(R.Status, ExitInterrupted) << R.Err;

    const std::string Prefix = "zorbat: interrupted: the CSV holds the first ", Suffix = " of 2147483647 samples";
    std::string Line = R.Err;
    if (ErrKind == TErr::Terminal) {
      const size_t Erased = R.Err.rfind("\r\x1b[K");
      ASSERT_NE(Erased, std::string::npos) << R.Err;
      EXPECT_NE(R.Err.find(" samples/s, "), std::string::npos) << R.Err;
      Line = R.Err.substr(Erased + 4);
      ASSERT_GE(Line.size(), 2u);
      EXPECT_EQ(Line.substr(Line.size() - 2), "\r\n");  // the terminal's own line end
      Line = Line.substr(0, Line.size() - 2) + "\n";
    }
    ASSERT_EQ(Line.rfind(Prefix, 0), 0u) << R.Err;
    ASSERT_EQ(Line.substr(Line.size() - Suffix.size() - 1), Suffix + "\n") << R.Err;
    const std::string Drawn = Line.substr(Prefix.size(), Line.size() - Prefix.size() - Suffix.size() - 1);
    ASSERT_GT(std::stoll(Drawn), 0);

    std::vector<std::string> Again = Run;
    Again.insert(Again.end(), {"--samples", Drawn, "--threads", "1"});
    EXPECT_EQ(R.Out, InProcessCsv(Again)) << Drawn;
  }
}

// Only the first SIGINT is caught; the next has its default action, which ends the program at once.
TEST(LongRun, OnlyTheFirstCtrlCIsCaught) {
  struct sigaction Now {};
  {
    TInterruptCatcher Catcher;
    EXPECT_FALSE(Catcher.Interrupted());
    sigaction(SIGINT, nullptr, &Now);
    EXPECT_NE(Now.sa_handler, SIG_DFL);
    raise(SIGINT);
    EXPECT_TRUE(Catcher.Interrupted());
    sigaction(SIGINT, nullptr, &Now);
    EXPECT_EQ(Now.sa_handler, SIG_DFL);
  }
  // A catcher forgets what came before it, and one that was not interrupted leaves SIGINT as it was.
  {
    TInterruptCatcher Catcher;
    EXPECT_FALSE(Catcher.Interrupted());
  }
  sigaction(SIGINT, nullptr, &Now);
  EXPECT_EQ(Now.sa_handler, SIG_DFL);

  // A program started with SIGINT ignored (a background job) keeps ignoring it.
  signal(SIGINT, SIG_IGN);
  {
    TInterruptCatcher Catcher;
    sigaction(SIGINT, nullptr, &Now);
    EXPECT_EQ(Now.sa_handler, SIG_IGN);
  }
  signal(SIGINT, SIG_DFL);
}

TEST(ProgressLine, SaysWhatIsDoneHowFastAndWhatIsLeft) {
  const struct {
    int64_t Done, Total;
    double Elapsed;
    const char* Text;
  } Cases[] = {
      {12'300'000, 100'000'000, 1.0, "12300000 of 100000000 samples, 12.3 M samples/s, 8 s left"},
      {4'500, 2'147'483'647, 1.5, "4500 of 2147483647 samples, 3.0 k samples/s, 8 d 06 h left"},
      {300, 100'000, 2.0, "300 of 100000 samples, 150 samples/s, 11 min 05 s left"},
      {2'000'000, 100'000'000, 1.0, "2000000 of 100000000 samples, 2.0 M samples/s, 49 s left"},
      {10'000'000, 47'000'000, 2.5, "10000000 of 47000000 samples, 4.0 M samples/s, 10 s left"},
      {1'000, 3'721'000, 1.0, "1000 of 3721000 samples, 1.0 k samples/s, 1 h 02 min left"},
      {0, 1000, 1.2, "0 of 1000 samples"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ProgressText(C.Done, C.Total, C.Elapsed), C.Text);

  std::ostringstream Err;
  TProgressLine Line(Err, 1000);
  Line.Show(10, 0.5);
  Line.Erase();
  EXPECT_EQ(Err.str(), "");  // a run under a second shows nothing and erases nothing
  Line.Show(100, 1.0);
  Line.Show(400, 2.0);
  Line.Erase();
  EXPECT_EQ(Err.str(), "\r100 of 1000 samples, 100 samples/s, 9 s left\x1b[K"
                       "\r400 of 1000 samples, 200 samples/s, 3 s left\x1b[K"
                       "\r\x1b[K");
}

}  // namespace
