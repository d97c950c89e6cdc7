#pragma once
// What the client's tests share: an in-test host served on a thread of its own, payload helpers,
// and a fixture with private runtime and configuration directories and the program's hooks
// pointed at the test.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hostlink/client.h"
#include "hostlink/commands.h"
#include "hostlink/messagestream.h"
#include "hostlink/namedmutex.h"
#include "hostlink/programinfo.h"
#include "hostlink/transport.h"
#include "hostlink_fixture.h"
#include "platform/formloading.h"
#include "translate/translator.h"

namespace clienttest {

using Bytes = std::vector<uint8_t>;

inline Bytes Payload(TLernovaMessageStream& S) {
  const auto* P = reinterpret_cast<const uint8_t*>(S.Memory());
  return Bytes(P, P + S.Size());
}

inline std::unique_ptr<TLernovaMessageStream> StreamOf(const Bytes& B) {
  auto S = std::make_unique<TLernovaMessageStream>();
  if (!B.empty()) S->WriteBuffer(B.data(), static_cast<int64_t>(B.size()));
  S->SetPosition(0);
  return S;
}

// One turn of the event loop, which is where the client's window is served.
inline void PumpEvents() {
  QCoreApplication::processEvents();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

struct TReceived {
  int32_t Command;
  uint32_t Sender;
  TStamp Stamp;
  Bytes Payload;
};

// A host for the client to talk to: a message window with the host's names plus a suffix, served on
// a thread of its own (the client blocks in its send while the host answers). Answer gives the reply
// payload for a request, or nothing for no reply; Before runs ahead of the reply (to send strays).
class TTestHost {
public:
  using TAnswer = std::function<std::optional<Bytes>(const TReceived&)>;

  explicit TTestHost(TAnswer Answer = {}, const std::string& Suffix = "", bool Serve = true)
      : fWindow(cHostWindowClassName + Suffix, cHostWindowName + Suffix), fAnswer(std::move(Answer)) {
    fWindow.WindowProc = [this](uint32_t Command, uint32_t Sender, const Bytes& Block) {
      auto Msg = TLernovaMessageStream::FromBlock(nullptr, static_cast<int32_t>(Command), Sender, Block.data(),
                                                  Block.size());
      const TReceived Got{Msg->Command(), Sender, Msg->Stamp(), Payload(*Msg)};
      {
        std::lock_guard Lock(fLock);
        fReceived.push_back(Got);
      }
      if (Before) Before(Got);
      if (!fAnswer) return;
      if (const std::optional<Bytes> Reply = fAnswer(Got)) SendReply(Sender, Got.Stamp, *Reply);
    };
    if (Serve)
      fThread = std::thread([this] {
        while (!fStop) fWindow.WaitAndServe(20);
      });
  }
  ~TTestHost() {
    fStop = true;
    if (fThread.joinable()) fThread.join();
  }

  uint32_t Handle() const { return fWindow.Handle(); }
  // Only from the host's own thread (inside Answer or Before).
  void SendReply(uint32_t To, const TStamp& Stamp, const Bytes& Payload) {
    auto Reply = StreamOf(Payload);
    Reply->SetStamp(Stamp);
    fWindow.Send(To, CmdReply, Reply->BuildBlock());
  }
  void SendTo(uint32_t To, int32_t Command, const Bytes& Payload) {
    auto Msg = StreamOf(Payload);
    Msg->SetStampNow();
    fWindow.Send(To, static_cast<uint32_t>(Command), Msg->BuildBlock());
  }
  std::vector<TReceived> Received() {
    std::lock_guard Lock(fLock);
    return fReceived;
  }
  std::vector<int32_t> Commands() {
    std::vector<int32_t> C;
    for (const TReceived& R : Received()) C.push_back(R.Command);
    return C;
  }
  // Waits (up to a generous bound, for processes) until a message with Command has come.
  bool WaitForCommand(int32_t Command) {
    for (int I = 0; I < 1000; ++I) {
      for (const TReceived& R : Received())
        if (R.Command == Command) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::function<void(const TReceived&)> Before;
  TMessageWindow fWindow;

private:
  TAnswer fAnswer;
  std::mutex fLock;
  std::vector<TReceived> fReceived;
  std::atomic<bool> fStop{false};
  std::thread fThread;
};

inline Bytes StringElement(const std::string& S) {
  TLernovaMessageStream M;
  M.WriteString(S);
  return Payload(M);
}

inline Bytes EntityRecord(uint32_t Window, uint32_t Mutex, const std::string& Exe, const std::string& Title) {
  TLernovaMessageStream M;
  TEntity E;
  E.SetWindowHandle(Window);
  E.SetMutexHandle(Mutex);
  E.SetExeName(Exe);
  E.SetTitle(Title);
  M.WriteEntity(E);
  return Payload(M);
}

// Private runtime and configuration directories, a program path and parameters of the test's
// choosing, and hooks that record the program's end instead of ending the test.
class ClientTest : public TempRuntimeTest {
protected:
  void SetUp() override {
    TempRuntimeTest::SetUp();
    for (const char* Name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      if (const char* Old = std::getenv(Name)) fOldEnv.emplace_back(Name, Old);
      else fOldEnv.emplace_back(Name, std::nullopt);
    }
    std::filesystem::create_directories(Root() + "/config-home");
    std::filesystem::create_directories(Root() + "/config-dirs");
    std::filesystem::create_directories(Root() + "/prog");
    setenv("XDG_CONFIG_HOME", (Root() + "/config-home").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (Root() + "/config-dirs").c_str(), 1);
    fSaved = {ProgramPathHook, ProgramArgumentsHook, ProcessExitHook, ApplicationTerminateHook};
    ProgramPathHook = [this] { return Path; };
    ProgramArgumentsHook = [this] { return Arguments; };
    ProcessExitHook = [this](int Code) { ExitCodes.push_back(Code); };
    ApplicationTerminateHook = [this] { ++Terminations; };
    Path = Root() + "/prog/zorbat";
  }
  void TearDown() override {
    Form.reset();
    ProgramPathHook = fSaved.Path;
    ProgramArgumentsHook = fSaved.Arguments;
    ProcessExitHook = fSaved.Exit;
    ApplicationTerminateHook = fSaved.Terminate;
    for (const auto& [Name, Value] : fOldEnv) {
      if (Value) setenv(Name.c_str(), Value->c_str(), 1);
      else unsetenv(Name.c_str());
    }
    TempRuntimeTest::TearDown();
  }

  // A form with one client; the form's loading runs when Load is called.
  ZeriDemonClient* NewClient(bool UseServer = false) {
    if (!Form) Form = std::make_unique<QObject>();
    auto* Client = new ZeriDemonClient(Form.get());
    Client->SetUseDoranthServer(UseServer);
    Client->SetSendTimeoutMs(2000);
    return Client;
  }
  void Load() {
    BeginFormLoading(Form.get());
    EndFormLoading(Form.get());
  }

  std::string Path;
  std::vector<std::string> Arguments;
  std::vector<int> ExitCodes;
  int Terminations = 0;
  std::unique_ptr<QObject> Form;

private:
  struct {
    std::function<std::string()> Path;
    std::function<std::vector<std::string>()> Arguments;
    std::function<void(int)> Exit;
    std::function<void()> Terminate;
  } fSaved;
  std::vector<std::pair<std::string, std::optional<std::string>>> fOldEnv;
};

}  // namespace clienttest
