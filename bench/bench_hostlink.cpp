// The round trip of one environment look-up between two processes through the message windows
// (request frame, the host's reply sent back to the requester's window, both acknowledgements),
// beside the floor of the same request and reply bytes over a bare Unix socket pair; and the time a
// message waits for its acknowledgement while peers that send nothing hold connections to the window.
// Wall-clock time: the work happens in the other process. Run with --benchmark_repetitions=5 or
// read the median of the built-in 5 repetitions.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostlink/commands.h"
#include "hostlink/frame.h"
#include "hostlink/messagestream.h"
#include "hostlink/transport.h"
#include "tools/lernova-host/host.h"

namespace {

// A private runtime directory (with files/ and work/ for the host) for the life of one run.
class TBenchRoot {
public:
  TBenchRoot() {
    if (const char* Old = std::getenv("XDG_RUNTIME_DIR")) fOld = Old;
    char Template[] = "/tmp/zorbat-bench-hostlink-XXXXXX";
    if (mkdtemp(Template)) fRoot = Template;
    mkdir((fRoot + "/files").c_str(), 0700);
    mkdir((fRoot + "/work").c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", fRoot.c_str(), 1);
  }
  ~TBenchRoot() {
    if (fOld) setenv("XDG_RUNTIME_DIR", fOld->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::error_code Ignored;
    if (!fRoot.empty()) std::filesystem::remove_all(fRoot, Ignored);
  }
  const std::string& Root() const { return fRoot; }

private:
  std::string fRoot;
  std::optional<std::string> fOld;
};

// A forked child that runs Body(ControlFd) and is ended by closing the control pipe; it is reaped
// when the object goes.
class TForked {
public:
  template <class F>
  explicit TForked(F Body) {
    int Control[2];
    if (pipe(Control) != 0) return;
    fPid = fork();
    if (fPid == 0) {
      close(Control[1]);
      Body(Control[0]);
      _exit(0);
    }
    close(Control[0]);
    fControl = Control[1];
  }
  ~TForked() {
    if (fControl >= 0) close(fControl);
    if (fPid > 0) waitpid(fPid, nullptr, 0);
  }
  TForked(const TForked&) = delete;
  TForked& operator=(const TForked&) = delete;
  bool Started() const { return fPid > 0; }

private:
  pid_t fPid = -1;
  int fControl = -1;
};

bool Closed(int ControlFd, int TimeoutMs) {
  pollfd Poll{ControlFd, POLLIN, 0};
  return poll(&Poll, 1, TimeoutMs) > 0;  // readable only at end of file: nothing is ever written
}

void BM_HostEnvironmentRoundTrip(benchmark::State& State) {
  TBenchRoot Root;
  const std::string Suffix = "bench" + std::to_string(getpid());
  TForked HostProcess([&](int ControlFd) {
    THostOptions Options;
    Options.Suffix = Suffix;
    Options.FilesDir = Root.Root() + "/files";
    Options.WorkArea = Root.Root() + "/work/";
    THost Host(Options);
    while (!Closed(ControlFd, 0)) Host.Window().WaitAndServe(20);
  });
  uint32_t HostWindow = 0;
  for (int I = 0; I < 500 && HostWindow == 0; ++I) {
    HostWindow = FindMessageWindow(std::string(cHostWindowClassName) + Suffix, std::string(cHostWindowName) + Suffix);
    if (HostWindow == 0) usleep(2000);
  }
  if (!HostProcess.Started() || HostWindow == 0) {
    State.SkipWithError("the host process did not start");
    return;
  }

  TMessageWindow Own("ThisIsTheLernovaClientComponentWindowClass", "");
  size_t Replies = 0;
  Own.WindowProc = [&](uint32_t Command, uint32_t, const std::vector<uint8_t>&) {
    if (Command == static_cast<uint32_t>(CmdReply)) ++Replies;
  };
  TLernovaMessageStream Msg;
  Msg.WriteString("DoranthWorkArea");
  for (auto _ : State) {
    Msg.SetStampNow();
    if (!Own.Send(HostWindow, CmdGetEnvironment, Msg.BuildBlock())) {
      State.SkipWithError("the host did not take the request");
      break;
    }
  }
  if (Replies != static_cast<size_t>(State.iterations())) State.SkipWithError("a reply was missing");
}
BENCHMARK(BM_HostEnvironmentRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// How long a message waits for its acknowledgement from a window served as the program serves its
// own (the event descriptor, and a round whenever something is due), with 0 and with 100 peers
// connected to it that send nothing. Those are dropped when their frame runs out of time and come
// back at once, so that the window always holds as many. The window must stay quick to answer
// whatever they do: the target is well under 100 ms.
void BM_AcknowledgementWithSilentPeers(benchmark::State& State) {
  TBenchRoot Root;
  const int Peers = static_cast<int>(State.range(0));
  const std::string Name = "silent" + std::to_string(getpid());
  TForked Receiver([&](int ControlFd) {
    TMessageWindow Window("Bench", Name);
    while (!Closed(ControlFd, 0)) {
      const int Due = Window.NextTimeoutMs();
      pollfd Poll[2] = {{Window.EventFd(), POLLIN, 0}, {ControlFd, POLLIN, 0}};
      poll(Poll, 2, Due >= 0 && Due < 100 ? Due : 100);
      Window.ProcessPending();
    }
  });
  uint32_t Target = 0;
  for (int I = 0; I < 500 && Target == 0; ++I) {
    Target = FindMessageWindow("Bench", Name);
    if (Target == 0) usleep(2000);
  }
  if (!Receiver.Started() || Target == 0) {
    State.SkipWithError("the receiving process did not start");
    return;
  }
  const std::string Path = WindowSocketPath(Root.Root() + "/lernova", Target);
  int Ready[2];
  if (pipe(Ready) != 0) {
    State.SkipWithError("no pipe");
    return;
  }
  auto Connect = [&Path] {
    const int Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path, Path.c_str(), sizeof Address.sun_path - 1);
    if (connect(Fd, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0) {
      close(Fd);
      return -1;
    }
    return Fd;
  };
  TForked Silent([&](int ControlFd) {
    std::vector<pollfd> Polls(static_cast<size_t>(Peers) + 1);
    Polls[0] = {ControlFd, POLLIN, 0};
    for (int I = 1; I <= Peers; ++I) Polls[static_cast<size_t>(I)] = {Connect(), POLLIN, 0};
    const char Byte = 1;
    if (write(Ready[1], &Byte, 1) != 1) return;
    while (poll(Polls.data(), Polls.size(), 1000) >= 0 && Polls[0].revents == 0) {
      // A peer the window dropped comes straight back.
      for (size_t I = 1; I < Polls.size(); ++I) {
        if (Polls[I].revents == 0) continue;
        close(Polls[I].fd);
        Polls[I].fd = Connect();
      }
    }
  });
  char Byte = 0;
  if (read(Ready[0], &Byte, 1) != 1) {
    State.SkipWithError("the peers did not connect");
    return;
  }
  close(Ready[0]);
  close(Ready[1]);

  TMessageWindow Own("Bench", "sender" + std::to_string(getpid()));
  TLernovaMessageStream Msg;
  Msg.WriteParams({"lesson.txt"});
  Msg.SetStampNow();
  const std::vector<uint8_t> Block = Msg.BuildBlock();
  for (auto _ : State) {
    if (!Own.Send(Target, CmdParams, Block)) {
      State.SkipWithError("a message was not acknowledged");
      break;
    }
  }
}
BENCHMARK(BM_AcknowledgementWithSilentPeers)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// The same request and reply frames, written and read whole over a connected socket pair.
void BM_SocketPairRoundTrip(benchmark::State& State) {
  TLernovaMessageStream Request;
  Request.WriteString("DoranthWorkArea");
  Request.SetStampNow();
  const std::vector<uint8_t> RequestBlock = Request.BuildBlock();
  const std::vector<uint8_t> RequestFrame = EncodeFrame(CmdGetEnvironment, 17, RequestBlock.data(), RequestBlock.size());
  TLernovaMessageStream Reply;
  Reply.WriteString("/tmp/zorbat-bench-hostlink-XXXXXX/work/");
  Reply.SetStamp(Request.Stamp());
  const std::vector<uint8_t> ReplyBlock = Reply.BuildBlock();
  const std::vector<uint8_t> ReplyFrame = EncodeFrame(CmdReply, 33, ReplyBlock.data(), ReplyBlock.size());

  int Pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0) {
    State.SkipWithError("no socket pair");
    return;
  }
  auto ReadAll = [](int Fd, uint8_t* Data, size_t Size) {
    for (size_t Got = 0; Got < Size;) {
      const ssize_t N = read(Fd, Data + Got, Size - Got);
      if (N <= 0) return false;
      Got += static_cast<size_t>(N);
    }
    return true;
  };
  auto WriteAll = [](int Fd, const std::vector<uint8_t>& Bytes) {
    for (size_t Put = 0; Put < Bytes.size();) {
      const ssize_t N = send(Fd, Bytes.data() + Put, Bytes.size() - Put, MSG_NOSIGNAL);
      if (N <= 0) return false;
      Put += static_cast<size_t>(N);
    }
    return true;
  };
  std::optional<TForked> Echo;
  Echo.emplace([&](int) {
    close(Pair[0]);
    std::vector<uint8_t> In(RequestFrame.size());
    while (ReadAll(Pair[1], In.data(), In.size()) && WriteAll(Pair[1], ReplyFrame)) {
    }
  });
  close(Pair[1]);
  std::vector<uint8_t> Back(ReplyFrame.size());
  for (auto _ : State) {
    if (!WriteAll(Pair[0], RequestFrame) || !ReadAll(Pair[0], Back.data(), Back.size())) {
      State.SkipWithError("the echo process went away");
      break;
    }
  }
  close(Pair[0]);  // ends the echo loop before the child is reaped
  Echo.reset();
}
BENCHMARK(BM_SocketPairRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
