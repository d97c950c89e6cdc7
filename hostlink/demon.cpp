#include "hostlink/demon.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "hostlink/commands.h"
#include "hostlink/messagestream.h"
#include "hostlink/namedmutex.h"
#include "hostlink/programinfo.h"
#include "hostlink/runtimedir.h"
#include "hostlink/transport.h"
#include "numlib/inputfuncs.h"
#include "platform/application.h"
#include "platform/settingsregistry.h"
#include "translate/translator.h"

namespace {

std::string AsciiLower(std::string S) {
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

bool StartsWith(const std::string& S, const std::string& Prefix) { return S.compare(0, Prefix.size(), Prefix) == 0; }

}  // namespace

ZeriCustomDemon::ZeriCustomDemon(QObject* Owner)
    : QObject(Owner), fServerEntity(this), fOwnEntity(this), fTranslator(std::make_unique<TQuillfern2000>("")) {}

ZeriCustomDemon::~ZeriCustomDemon() { ShutDown(); }

std::string ZeriCustomDemon::GetServerHandleSuffix() {
  UseSettingsRegistry();
  const std::string Registered = ReadRegString(HKEY_LOCAL_MACHINE, cServerHandleKey, cServerHandleValue);
  if (!Registered.empty() && Registered != cNoServerHandle) return Registered;
  std::string Suffix;
  const std::string Param = cServerHandleParam;
  for (const std::string& Argument : ProgramArguments()) {
    const std::string Lower = AsciiLower(Argument);
    if (StartsWith(Lower, Param)) Suffix = Lower.substr(Param.size());
  }
  return Suffix;
}

void ZeriCustomDemon::FindServerWindow() {
  const std::string Suffix = GetServerHandleSuffix();
  uint32_t Handle = 0;
  try {
    Handle = FindMessageWindow(cHostWindowClassName + Suffix, cHostWindowName + Suffix);
  } catch (const ERuntimeDirError&) {
    // No usable meeting place, so no host either; creating the own window says why.
  }
  fServerEntity.SetWindowHandle(Handle);
}

void ZeriCustomDemon::ReadParams() {
  fParams.clear();
  fParams.push_back(ProgramPath());
  // Case-sensitive on purpose: only the spelling hosts write is kept out of Params.
  for (const std::string& Argument : ProgramArguments())
    if (!StartsWith(Argument, cServerHandleParam)) fParams.push_back(Argument);
}

void ZeriCustomDemon::Initialize() {
  FindServerWindow();
  ReadParams();
  if (Designing()) {
    fOwnEntity.SetTitle("");
    return;
  }
  try {
    CreateOwnWindow();
  } catch (const ERuntimeDirError& E) {
    DisableHostLink(E.Message());
  }
  fOwnEntity.SetTitle(ApplicationTitle());
  fOwnEntity.SetExeName(ProgramPath());
  fRunTime = true;
}

void ZeriCustomDemon::DisableHostLink(const std::string& Reason) {
  if (fHostLinkDisabled) return;
  fHostLinkDisabled = true;
  ReportOnStandardError("host link and single-instance check disabled: " + Reason);
}

void ZeriCustomDemon::CreateOwnWindow() {
  // A refused runtime directory passes through: the program goes on without a host link.
  try {
    fOwnWindow = std::make_unique<TMessageWindow>(GetWindowClassName(), GetWindowName());
  } catch (const EMessageWindowError&) {
    throw ELernova("Could not create window handle");
  }
  if (fSendTimeoutMs > 0) fOwnWindow->SetAckTimeoutMs(fSendTimeoutMs);
  fOwnWindow->WindowProc = [this](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
    ReceiveBlock(Command, Sender, Block);
  };
  fOwnEntity.SetWindowHandle(fOwnWindow->Handle());
  // Without an application there is no event loop to watch the window; ProcessMessages serves it then.
  if (QCoreApplication::instance()) {
    fNotifier = new QSocketNotifier(fOwnWindow->EventFd(), QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, [this] { WindowReadable(); });
    fServeTimer = new QTimer(this);
    fServeTimer->setSingleShot(true);
    connect(fServeTimer, &QTimer::timeout, this, [this] { WindowReadable(); });
  }
}

void ZeriCustomDemon::WindowReadable() {
  try {
    ProcessMessages();
  } catch (const std::exception& E) {
    // The event loop must not see an exception; ReceiveBlock reports what handlers raise, so this
    // is only the transport's own trouble.
    HandleExceptionLater(E);
  }
  ScheduleServe();
}

void ZeriCustomDemon::ScheduleServe() {
  if (!fServeTimer || !fOwnWindow) return;
  const int Due = fOwnWindow->NextTimeoutMs();
  if (Due < 0)
    fServeTimer->stop();
  else
    fServeTimer->start(Due);
}

void ZeriCustomDemon::ProcessMessages() {
  if (fOwnWindow) fOwnWindow->ProcessPending();
}

void ZeriCustomDemon::ReceiveBlock(uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
  // The sender waits for the acknowledgement that the return from here gives, so nothing that a
  // message makes go wrong is shown here: a box would hold the sender, and every message that
  // arrived while it was open could open another one. Errors are shown afterwards, from the event
  // loop; what is over the limits of what a host can mean is refused on standard error.
  try {
    std::unique_ptr<TLernovaMessageStream> Msg =
        TLernovaMessageStream::FromBlock(this, static_cast<int32_t>(Command), Sender, Block.data(), Block.size());
    HandleMessage(Msg);
  } catch (const ELimitError& E) {
    ReportOnStandardError("refused a message (command " + std::to_string(Command) + ") from window " +
                          std::to_string(Sender) + ": " + E.Message());
  } catch (const std::exception& E) {
    HandleExceptionLater(E);
  }
}

void ZeriCustomDemon::HandleMessage(std::unique_ptr<TLernovaMessageStream>& Msg) {
  if (!Msg) return;
  // After an accepted quit only replies are taken: the component's own ending may still ask the host.
  if (fQuitPending && Msg->Command() != CmdReply) return;
  switch (Msg->Command()) {
    case CmdQuit: {
      fServerDownFlag = Msg->ReadBoolean();
      bool AllowQuit = true;
      if (OnQuitMsgReceived) OnQuitMsgReceived(this, fServerDownFlag, AllowQuit);
      if (AllowQuit) {
        // The quit is handled inside the window's own dispatch (and maybe inside a send of ours
        // further up the stack), so the component cannot go here; it goes when the event loop has
        // control again, and takes nothing more in the meantime.
        fQuitPending = true;
        deleteLater();
      }
      break;
    }
    case CmdReply:
      fReplyBytes += static_cast<size_t>(Msg->Size());
      fReplies.push_back(std::move(Msg));
      while (fReplies.size() > 1 &&
             (fReplies.size() > cMaxUnclaimedReplies || fReplyBytes > cMaxUnclaimedReplyBytes)) {
        fReplyBytes -= static_cast<size_t>(fReplies.front()->Size());
        fReplies.erase(fReplies.begin());
      }
      break;
    case CmdParams:
      fParams = Msg->ReadParams();
      if (OnParamsChange) OnParamsChange(this);
      break;
    default:
      if (OnGotAMessage) OnGotAMessage(this, *Msg);
      break;
  }
}

void ZeriCustomDemon::SendStream(TEntity& Receiver, TLernovaMessageStream& Msg, TLernovaMessageStream* Reply) {
  Msg.SetDemon(this);
  if (Reply) Reply->SetDemon(this);
  Msg.SetStampNow();
  if (!fOwnWindow) return;
  {
    const std::vector<uint8_t> Block = Msg.BuildBlock();
    fOwnWindow->Send(Receiver.WindowHandle(), static_cast<uint32_t>(Msg.Command()), Block);
  }
  // What the send took in but could not dispatch yet must not wait for the next arrival.
  ScheduleServe();
  const auto Match = std::find_if(fReplies.begin(), fReplies.end(),
                                  [&](const std::unique_ptr<TLernovaMessageStream>& R) { return R->Stamp() == Msg.Stamp(); });
  if (Match == fReplies.end()) return;
  const std::unique_ptr<TLernovaMessageStream> Found = std::move(*Match);
  fReplies.erase(Match);
  fReplyBytes -= static_cast<size_t>(Found->Size());
  if (Reply) Reply->CopyFromReply(*Found);
}

void ZeriCustomDemon::Loaded() {
  // Only a component that stands for the running program has a program file to keep single.
  if (fRunTime && !fMultiStart) CheckSingleInstance();
  TComponentBase::Loaded();
}

void ZeriCustomDemon::CheckSingleInstance() {
  if (fHostLinkDisabled) return;
  const std::string Name = fOwnEntity.GetMutexName();
  std::unique_ptr<TNamedMutex> Mutex;
  try {
    Mutex = TNamedMutex::TryAcquire(Name);
  } catch (const ERuntimeDirError& E) {
    DisableHostLink(E.Message());
    return;
  } catch (const Exception& E) {
    throw ELernova(E.Message());
  }
  if (Mutex) {
    fMutex = std::move(Mutex);
    fOwnEntity.SetMutexHandle(fMutex->Handle());
    return;
  }
  std::unique_ptr<TEntity> First = FindClientByTitle(fOwnEntity.GetTitle());
  // Without a host nobody answers that look-up, and a start that ends without showing anything looks
  // like a failure: the running instance is found directly, and handed the parameters as the host
  // would have it (its window then comes to the front).
  if (!First && !fServerEntity.IsAlive()) First = FindRunningInstance();
  if (First) {
    TLernovaMessageStream Msg(this);
    Msg.SetCommand(CmdParams);
    Msg.WriteParams(fParams);
    SendStream(*First, Msg, nullptr);
  }
  // The program ends as a whole would: the component's own end first (it unregisters and frees its
  // window), then the process.
  ShutDown();
  ProcessExitHook(0);
}

std::unique_ptr<TEntity> ZeriCustomDemon::FindRunningInstance() {
  uint32_t Handle = 0;
  try {
    Handle = FindMessageWindow(GetWindowClassName(), GetWindowName(), fOwnEntity.WindowHandle());
  } catch (const ERuntimeDirError&) {
    // The own window was made there a moment ago; a directory refused now holds no instance either.
  }
  if (Handle == 0) return nullptr;
  auto Found = std::make_unique<TEntity>(this);
  Found->SetWindowHandle(Handle);
  return Found;
}

void ZeriCustomDemon::RegisterAtServer() {
  TLernovaMessageStream Msg(this);
  Msg.SetCommand(CmdRegister);
  Msg.WriteEntity(fOwnEntity);
  SendStream(fServerEntity, Msg, nullptr);
}

void ZeriCustomDemon::UnregisterAtServer() {
  TLernovaMessageStream Msg(this);
  Msg.SetCommand(CmdUnregister);
  Msg.WriteEntity(fOwnEntity);
  SendStream(fServerEntity, Msg, nullptr);
}

void ZeriCustomDemon::ShutDown() {
  if (fShutDown) return;
  fShutDown = true;
  // A destructor must not throw: a host that answers the unregistration with nonsense, or a handler
  // that fails meanwhile, cannot stop the rest of the ending.
  if (!fServerDownFlag && fOwnWindow) {
    try {
      UnregisterAtServer();
    } catch (...) {
    }
  }
  fReplies.clear();
  fReplyBytes = 0;
  delete fNotifier;
  fNotifier = nullptr;
  delete fServeTimer;
  fServeTimer = nullptr;
  fOwnWindow.reset();
  if (fOwnEntity.MutexHandle() != 0) {
    fMutex.reset();
    fOwnEntity.SetMutexHandle(0);
  }
  fTranslator.reset();
  if (fRunTime && ApplicationTerminateHook) ApplicationTerminateHook();
}

std::string ZeriCustomDemon::ParamStr(int Index) const {
  if (Index == 0) return ProgramPath();
  if (Index < 0 || Index > ParamCount()) throw ELernova("Illegal \"ParamStr\" parameter: " + std::to_string(Index));
  return fParams[static_cast<size_t>(Index)];
}

bool ZeriCustomDemon::AutoCreateItlFile() const { return fTranslator && fTranslator->AutoCreateItlFile(); }

void ZeriCustomDemon::SetAutoCreateItlFile(bool Value) {
  if (fTranslator) fTranslator->SetAutoCreateItlFile(Value);
}

void ZeriCustomDemon::SetSendTimeoutMs(int Value) {
  fSendTimeoutMs = Value;
  if (fOwnWindow && Value > 0) fOwnWindow->SetAckTimeoutMs(Value);
}

std::unique_ptr<TEntity> ZeriCustomDemon::FindClientByTitle(const std::string&) { return nullptr; }
std::unique_ptr<TEntity> ZeriCustomDemon::FindClientByWindow(uint32_t) { return nullptr; }

int32_t ZeriCustomDemon::ExecuteProgram(const std::string& FileName, const std::string&, bool, int32_t) {
  throw ELernova("Could not execute \"" + FileName + ".\"");
}

std::unique_ptr<TMemoryStream> ZeriCustomDemon::GetFileFromServer(const std::string&) { return nullptr; }
void ZeriCustomDemon::GetServerFileName(const std::string&, std::string& Result) { Result.clear(); }
void ZeriCustomDemon::QueryServer(const std::string&, std::string& Result) { Result.clear(); }
void ZeriCustomDemon::GetEnvironmentValue(const std::string&, std::string& Value) { Value.clear(); }
