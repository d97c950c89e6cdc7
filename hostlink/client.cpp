#include "hostlink/client.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "hostlink/commands.h"
#include "hostlink/messagestream.h"
#include "hostlink/programinfo.h"
#include "translate/translator.h"

namespace {

constexpr const char* WorkAreaName = "DoranthWorkArea";
constexpr const char* HomeDirName = "DoranthHomeDir";
constexpr const char* ItlExtension = ".itl";

ELernova CouldNotExecute(const std::string& FileName) { return ELernova("Could not execute \"" + FileName + ".\""); }

// Reads a reply with Read. A reply over the limits of what a host can mean is refused on standard
// error and counts as no answer: false.
template <class F>
bool ReadWithinLimits(int32_t Command, F&& Read) {
  try {
    Read();
    return true;
  } catch (const ELimitError& E) {
    ReportOnStandardError("refused the host's reply to command " + std::to_string(Command) + ": " + E.Message());
    return false;
  }
}

// Waits for process Pid to end. Its exit code is known only when it is our child; the host started
// it, so usually it is not, and then the answer is 0.
int32_t WaitForProcess(int32_t Pid, const std::string& FileName) {
  if (Pid <= 0) throw CouldNotExecute(FileName);
  const int PidFd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(Pid), 0));
  if (PidFd < 0) throw CouldNotExecute(FileName);
  int Status = 0;
  pid_t Waited;
  do Waited = waitpid(Pid, &Status, 0);
  while (Waited < 0 && errno == EINTR);
  int32_t Code = 0;
  if (Waited == Pid) {
    Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : 0;
  } else {
    pollfd Poll{PidFd, POLLIN, 0};
    while (poll(&Poll, 1, -1) < 0 && errno == EINTR) {
    }
  }
  close(PidFd);
  return Code;
}

}  // namespace

ZeriDemonClient::ZeriDemonClient(QObject* Owner) : ZeriCustomDemon(Owner) { Initialize(); }

ZeriDemonClient::~ZeriDemonClient() { ShutDown(); }

std::string ZeriDemonClient::GetWindowName() {
  std::string Name = ApplicationTitle();
  for (char& C : Name)
    if (C == '\r' || C == '\n') C = ' ';
  return Name;
}

void ZeriDemonClient::Loaded() {
  if (Designing()) {
    TComponentBase::Loaded();
    return;
  }
  ConnectToServer();
  LoadTranslation();
  ZeriCustomDemon::Loaded();
}

void ZeriDemonClient::ConnectToServer() {
  if (!UseDoranthServer()) return;
  if (ServerEntity().WindowHandle() == 0) throw ELernova("Lernova server application is not running");
  RegisterAtServer();
}

void ZeriDemonClient::LoadTranslation() {
  if (UseDoranthServer()) {
    std::string Name;
    GetServerFileName(ParamStr(0), Name);
    if (const std::unique_ptr<TStream> Stream = GetFileFromServer(ChangeFileExt(Name, ItlExtension)))
      Translator().LoadFromStream(*Stream);
  } else if (!Translator().LoadFromFile(ChangeFileExt(ParamStr(0), ItlExtension)) && !fShippedItlFile.empty()) {
    // A translation beside the program wins, even one that turns out unusable: whoever put it there
    // meant it. Without one the shipped translation is taken, and it should be there, so its absence
    // is said. Either way an unusable translation leaves the texts as they are, with one line on
    // standard error (the translator says why when a file is there but refused).
    if (!Translator().LoadFromFile(fShippedItlFile))
      ReportOnStandardError("the translation file \"" + fShippedItlFile + "\" is missing; the texts stay untranslated");
  }
  if (AutoTranslate() && parent()) Translator().TranslateComponent(parent());
}

std::unique_ptr<TLernovaMessageStream> ZeriDemonClient::Ask(TLernovaMessageStream& Msg) {
  auto Reply = std::make_unique<TLernovaMessageStream>(this);
  SendStream(ServerEntity(), Msg, Reply.get());
  Reply->SetPosition(0);
  return Reply;
}

std::unique_ptr<TEntity> ZeriDemonClient::FindClient(uint8_t Selector,
                                                     const std::function<void(TLernovaMessageStream&)>& Key) {
  TLernovaMessageStream Msg(this);
  Msg.SetCommand(CmdFindClient);
  Msg.WriteBuffer(&Selector, 1);
  Key(Msg);
  const std::unique_ptr<TLernovaMessageStream> Reply = Ask(Msg);
  if (Reply->Size() == 0) return nullptr;
  auto Found = std::make_unique<TEntity>(this);
  if (!ReadWithinLimits(CmdFindClient, [&] { Found->ReadFromStream(*Reply); })) return nullptr;
  return Found;
}

std::unique_ptr<TEntity> ZeriDemonClient::FindClientByTitle(const std::string& Title) {
  return FindClient(cFindByTitle, [&](TLernovaMessageStream& Msg) { Msg.WriteString(Title); });
}

std::unique_ptr<TEntity> ZeriDemonClient::FindClientByWindow(uint32_t Handle) {
  return FindClient(cFindByWindow, [&](TLernovaMessageStream& Msg) { Msg.WriteInteger(static_cast<int32_t>(Handle)); });
}

int32_t ZeriDemonClient::ExecuteProgram(const std::string& FileName, const std::string& Parameters, bool Wait,
                                        int32_t Option) {
  TLernovaMessageStream Msg(this);
  Msg.SetCommand(CmdExecute);
  Msg.WriteString(FileName);
  Msg.WriteString(Parameters);
  Msg.WriteBoolean(Wait);
  Msg.WriteInteger(Option);
  const int32_t Pid = Ask(Msg)->ReadInteger();
  if (Pid == 0) throw CouldNotExecute(FileName);
  return Wait ? WaitForProcess(Pid, FileName) : Pid;
}

std::unique_ptr<TMemoryStream> ZeriDemonClient::GetFileFromServer(const std::string& FileName) {
  TLernovaMessageStream Msg(this);
  Msg.SetCommand(CmdGetFile);
  Msg.WriteString(FileName);
  const std::unique_ptr<TLernovaMessageStream> Reply = Ask(Msg);
  if (!Reply->ReadBoolean()) return nullptr;
  auto File = std::make_unique<TMemoryStream>();
  const int64_t Rest = Reply->Size() - Reply->Position();
  if (Rest > 0) File->WriteBuffer(Reply->Memory() + Reply->Position(), Rest);
  File->SetPosition(0);
  return File;
}

void ZeriDemonClient::AskForString(int32_t Command, const std::string& S, std::string& Result) {
  TLernovaMessageStream Msg(this);
  Msg.SetCommand(Command);
  Msg.WriteString(S);
  const std::unique_ptr<TLernovaMessageStream> Reply = Ask(Msg);
  std::string Answer;
  if (!ReadWithinLimits(Command, [&] { Reply->ReadString(Answer); })) Answer.clear();
  Result = std::move(Answer);
}

void ZeriDemonClient::GetServerFileName(const std::string& Name, std::string& Result) {
  AskForString(CmdGetServerFileName, Name, Result);
}

void ZeriDemonClient::QueryServer(const std::string& S, std::string& Result) { AskForString(CmdQuery, S, Result); }

void ZeriDemonClient::GetEnvironmentValue(const std::string& Name, std::string& Value) {
  if (UseDoranthServer()) {
    AskForString(CmdGetEnvironment, Name, Value);
    return;
  }
  Value.clear();
  if (Name == WorkAreaName || Name == HomeDirName) Value = ExtractFilePath(ParamStr(0));
  if (!Value.empty() && Value.back() != '\\' && Value.back() != '/') Value += '\\';
}
