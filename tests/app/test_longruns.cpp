// Long command-line runs: Ctrl-C, tried on the real program as a user at a terminal or a script
// sends it, and the progress line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// Where a run's standard error goes: a file, as in a script, or a terminal.
enum class TErr { File, Terminal };

// The real program, with its standard output in a file; made once it has taken Ctrl-C over (a
// SIGINT before that would only end it).
class TProgram {
public:
  TProgram(const std::vector<std::string>& Args, TErr ErrKind) : fErrKind(ErrKind) {
    const std::string Base =
        (std::filesystem::temp_directory_path() / ("zorbat-longrun-" + std::to_string(getpid()))).string();
    fOutFile = Base + "-out";
    fErrFile = Base + "-err";
    std::string TerminalName;
    if (ErrKind == TErr::Terminal) {
      fTerminal = posix_openpt(O_RDWR | O_NOCTTY);
      EXPECT_TRUE(fTerminal >= 0 && grantpt(fTerminal) == 0 && unlockpt(fTerminal) == 0);
      TerminalName = ptsname(fTerminal);
    }
    std::vector<std::string> Argv{ZORBAT_EXECUTABLE};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    std::vector<char*> Pointers;
    for (std::string& A : Argv) Pointers.push_back(A.data());
    Pointers.push_back(nullptr);

    fPid = fork();
    if (fPid == 0) {
      const int Out = open(fOutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int Err = ErrKind == TErr::Terminal ? open(TerminalName.c_str(), O_WRONLY | O_NOCTTY)
                                                : open(fErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (Out < 0 || Err < 0 || dup2(Out, 1) < 0 || dup2(Err, 2) < 0) _exit(126);
      signal(SIGINT, SIG_DFL);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("QT_QPA_PLATFORM");
      execv(Pointers[0], Pointers.data());
      _exit(127);
    }
    EXPECT_GT(fPid, 0);
    for (int i = 0; i < 3000 && !CatchesSigint(fPid); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(CatchesSigint(fPid));
  }

  ~TProgram() {
    if (fPid > 0 && !fEnded) {
      kill(fPid, SIGKILL);
      waitpid(fPid, nullptr, 0);
    }
    if (fTerminal >= 0) close(fTerminal);
    std::remove(fOutFile.c_str());
    std::remove(fErrFile.c_str());
  }

  void Interrupt() const { kill(fPid, SIGINT); }

  // Waits at most Limit for the program to end (then kills it). Returns its exit status, or -1 when
  // a signal ended it (Signal() says which) or it had to be killed.
  int Wait(std::chrono::seconds Limit) {
    const auto End = std::chrono::steady_clock::now() + Limit;
    int Raw = 0;
    while (waitpid(fPid, &Raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > End) {
        kill(fPid, SIGKILL);
        waitpid(fPid, &Raw, 0);
        fEnded = true;
        return -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    fEnded = true;
    fSignal = WIFSIGNALED(Raw) ? WTERMSIG(Raw) : 0;
    return WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
  }
  int Signal() const { return fSignal; }

  std::string Out() const { return Slurp(fOutFile); }
  // Standard error so far; from a terminal, only once the program has ended.
  std::string Err() const {
    if (fErrKind == TErr::File) return Slurp(fErrFile);
    std::string Text;
    char Buffer[4096];
    for (ssize_t Got; (Got = read(fTerminal, Buffer, sizeof Buffer)) > 0;) Text.append(Buffer, size_t(Got));
    return Text;
  }

private:
  const TErr fErrKind;
  std::string fOutFile, fErrFile;
  int fTerminal = -1;
  pid_t fPid = -1;
  bool fEnded = false;
  int fSignal = 0;
};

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
    TProgram Program(Args, ErrKind);
    std::this_thread::sleep_for(1500ms);
    Program.Interrupt();
    const int Status = Program.Wait(60s);
    const std::string Out = Program.Out(), Err = Program.Err();
    ASSERT_EQ(Status, ExitInterrupted) << Err;

    const std::string Prefix = "zorbat: interrupted: the CSV holds the first ", Suffix = " of 2147483647 samples";
    std::string Line = Err;
    if (ErrKind == TErr::Terminal) {
      const size_t Erased = Err.rfind("\r\x1b[K");
      ASSERT_NE(Erased, std::string::npos) << Err;
      EXPECT_NE(Err.find(" samples/s, "), std::string::npos) << Err;
      Line = Err.substr(Erased + 4);
      ASSERT_GE(Line.size(), 2u);
      EXPECT_EQ(Line.substr(Line.size() - 2), "\r\n");  // the terminal's own line end
      Line = Line.substr(0, Line.size() - 2) + "\n";
    }
    ASSERT_EQ(Line.rfind(Prefix, 0), 0u) << Err;
    ASSERT_EQ(Line.substr(Line.size() - Suffix.size() - 1), Suffix + "\n") << Err;
    const std::string Drawn = Line.substr(Prefix.size(), Line.size() - Prefix.size() - Suffix.size() - 1);
    ASSERT_GT(std::stoll(Drawn), 0);

    std::vector<std::string> Again = Run;
    Again.insert(Again.end(), {"--samples", Drawn, "--threads", "1"});
    EXPECT_EQ(Out, InProcessCsv(Again)) << Drawn;
  }
}

// After the first Ctrl-C the program may still be busy (here saving its picture into a pipe that
// nobody reads); a second one ends it at once.
TEST(LongRun, SecondCtrlCEndsTheProgramAtOnce) {
  const std::string Fifo =
      (std::filesystem::temp_directory_path() / ("zorbat-longrun-fifo-" + std::to_string(getpid()))).string();
  std::remove(Fifo.c_str());
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  {
    TProgram Program({"--simulate", "--coupling", "0", "--observations", "10", "--samples", "2147483647", "--png", Fifo},
                     TErr::File);
    std::this_thread::sleep_for(300ms);  // so that some samples are drawn and the picture is saved
    Program.Interrupt();
    for (int i = 0; i < 3000 && Program.Err().find('\n') == std::string::npos; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Program.Err().rfind("zorbat: interrupted", 0), 0u) << Program.Err();
    Program.Interrupt();
    EXPECT_EQ(Program.Wait(30s), -1);
    EXPECT_EQ(Program.Signal(), SIGINT);
  }
  std::remove(Fifo.c_str());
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
