/*
 * Answers a message window on behalf of clients and writes one log line for each message. The
 * constructor connects the window to HandleMessage, which builds a stream from the block, lets
 * Decode read it, logs the text Decode returns and, for the commands in ExpectsReply, sends back a
 * reply stamped like the request. Decode keeps the registry fClients up to date through Remember
 * and CmdUnregister and answers lookups from it, serves files and environment values, and starts
 * programs, whose pids go into fChildren for ReapChildren. An operator drives the other direction
 * through ExecuteCommand, which resolves a handle or title against the same registry and sends
 * CmdParams or CmdQuit with SendToClient.
 */
#include "tools/lernova-host/host.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "hostlink/commands.h"
#include "hostlink/frame.h"
#include "hostlink/messagestream.h"
#include "tools/lernova-host/servedfiles.h"

// environ is passed to posix_spawnp, so started programs get the host's environment.
extern char** environ;

namespace {

// The exe name and title go through QuoteForLog, so a client's strings are escaped and cut short
// in the log.
std::string EntityText(const TClientRecord& C) {
  return "window=" + std::to_string(C.WindowHandle) + " mutex=" + std::to_string(C.MutexHandle) +
         " exe=" + QuoteForLog(C.ExeName) + " title=" + QuoteForLog(C.Title);
}

// Anything thrown while reading the entity goes up to the caller; Decode turns an EStreamError
// into a "malformed" log line.
TClientRecord ReadRecord(TLernovaMessageStream& Stream) {
  TEntity Entity;
  Entity.ReadFromStream(Stream);
  TClientRecord Record;
  Record.WindowHandle = Entity.WindowHandle();
  Record.MutexHandle = Entity.MutexHandle();
  Record.ExeName = Entity.GetExeName();
  Record.Title = Entity.GetTitle();
  return Record;
}

void WriteRecord(TLernovaMessageStream& Stream, const TClientRecord& Record) {
  TEntity Entity;
  Entity.SetWindowHandle(Record.WindowHandle);
  Entity.SetMutexHandle(Record.MutexHandle);
  Entity.SetExeName(Record.ExeName);
  Entity.SetTitle(Record.Title);
  Entity.WriteToStream(Stream);
}

// Cuts after the last slash or backslash: "C:\dir\a.txt" gives "a.txt", a path that ends with a
// separator gives "", and a name with no separator comes back whole.
std::string FileNamePart(const std::string& Path) {
  const size_t Cut = Path.find_last_of("/\\");
  return Cut == std::string::npos ? Path : Path.substr(Cut + 1);
}

// Started with stdin and stdout on /dev/null: the host's stdout is its log, one line per event, and
// a child must not write into it.
pid_t StartProgram(const std::string& Program, const std::vector<std::string>& Args) {
  // 0 means "not started", the same result as a failed spawn, and the caller treats a pid of 0 or
  // less as a failure.
  if (Program.empty()) return 0;
  std::vector<std::string> Words;
  Words.push_back(Program);
  Words.insert(Words.end(), Args.begin(), Args.end());
  std::vector<char*> Argv;
  // Argv points into the strings of Words, so Words must stay alive until posix_spawnp has
  // returned.
  for (std::string& W : Words) Argv.push_back(W.data());
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  // Only descriptors 0 and 1 are reopened; stderr is inherited from the host.
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  // The host ignores SIGPIPE, and an ignored signal would stay ignored across the exec.
  posix_spawnattr_t Attributes;
  posix_spawnattr_init(&Attributes);
  sigset_t Defaults;
  sigemptyset(&Defaults);
  sigaddset(&Defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&Attributes, &Defaults);
  // The default set above only takes effect with the POSIX_SPAWN_SETSIGDEF flag.
  posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t Pid = 0;
  // posix_spawnp searches PATH for a program name that has no slash, and it returns an error
  // number instead of setting errno.
  const int Error = posix_spawnp(&Pid, Program.c_str(), &Actions, &Attributes, Argv.data(), environ);
  posix_spawnattr_destroy(&Attributes);
  posix_spawn_file_actions_destroy(&Actions);
  return Error == 0 ? Pid : 0;
}

}  // namespace

// Output is wrapped in quotes, and backslash, quote, \n, \r and \t become escapes. Other bytes
// below 0x20, and 0x7f, become \xNN, so byte 0x01 is written as \x01. Only the first
// cMaxLoggedStringBytes bytes are shown.
std::string QuoteForLog(const std::string& S) {
  std::string Out = "\"";
  const size_t Shown = std::min(S.size(), cMaxLoggedStringBytes);
  for (const char Ch : std::string_view(S).substr(0, Shown)) {
    // Read as unsigned, bytes of 0x80 and above fail both tests and pass through unchanged.
    const auto Byte = static_cast<unsigned char>(Ch);
    switch (Ch) {
      case '\\': Out += "\\\\"; break;
      case '"': Out += "\\\""; break;
      case '\n': Out += "\\n"; break;
      case '\r': Out += "\\r"; break;
      case '\t': Out += "\\t"; break;
      default:
        if (Byte < 0x20 || Byte == 0x7f) {
          // Five chars hold the backslash, the x, two hex digits and the terminator.
          char Hex[5];
          std::snprintf(Hex, sizeof Hex, "\\x%02x", Byte);
          Out += Hex;
        } else {
          Out += Ch;
        }
    }
  }
  Out += '"';
  // A log line per message, whatever a client sends: the rest is only counted.
  if (Shown < S.size()) Out += "... (" + std::to_string(S.size()) + " bytes)";
  return Out;
}

std::string CommandName(uint32_t Command) {
  switch (static_cast<int32_t>(Command)) {
    case CmdQuit: return "CmdQuit";
    case CmdReply: return "CmdReply";
    case CmdRegister: return "CmdRegister";
    case CmdUnregister: return "CmdUnregister";
    case CmdFindClient: return "CmdFindClient";
    case CmdParams: return "CmdParams";
    case CmdExecute: return "CmdExecute";
    case CmdGetFile: return "CmdGetFile";
    case CmdGetServerFileName: return "CmdGetServerFileName";
    case CmdQuery: return "CmdQuery";
    case CmdGetEnvironment: return "CmdGetEnvironment";
    // An unknown value is logged as "Cmd" followed by its unsigned decimal value.
    default: return "Cmd" + std::to_string(Command);
  }
}

// Words are separated by blanks, tabs and line ends outside quotes. Double quotes switch quoting
// and are dropped, so a"b c"d is the single word "ab cd". A quote left open runs to the end of the
// line, and there is no escape for a quote.
std::vector<std::string> SplitWords(const std::string& Line) {
  std::vector<std::string> Words;
  std::string Word;
  bool InWord = false;
  bool Quoted = false;
  for (const char Ch : Line) {
    if (Ch == '"') {
      Quoted = !Quoted;
      InWord = true;  // "" is an empty word
    } else if (!Quoted && (Ch == ' ' || Ch == '\t' || Ch == '\r' || Ch == '\n')) {
      if (InWord) Words.push_back(std::move(Word));
      Word.clear();
      InWord = false;
    } else {
      Word += Ch;
      InWord = true;
    }
  }
  if (InWord) Words.push_back(std::move(Word));
  return Words;
}

// fRealFilesDir is computed from fOptions, so fOptions must be declared before it in the class.
// The window's class name and window name both end with fOptions.Suffix.
THost::THost(THostOptions Options) : fOptions(std::move(Options)), fRealFilesDir(RealDirectory(fOptions.FilesDir)) {
  fWindow = std::make_unique<TMessageWindow>(cHostWindowClassName + fOptions.Suffix, cHostWindowName + fOptions.Suffix);
  fWindow->WindowProc = [this](uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
    HandleMessage(Command, Sender, Block);
  };
  fWindow->OnDropped = [this](const std::string& Reason) { Log("dropped: " + Reason); };
}

THost::~THost() {
  // The programs started for clients go on running; only their exit status is no longer collected.
  ReapChildren();
}

void THost::Log(const std::string& Line) {
  // Without an OnLog handler, log lines are dropped.
  if (OnLog) OnLog(Line);
}

void THost::ReapChildren() {
  // waitpid with WNOHANG returns 0 for a child still running, which stays in the list. A child
  // that has exited, or one that waitpid no longer knows (a result below 0), is removed.
  std::erase_if(fChildren, [](pid_t Pid) {
    int Status = 0;
    const pid_t Done = waitpid(Pid, &Status, WNOHANG);
    return Done == Pid || Done < 0;
  });
}

void THost::HandleMessage(uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block) {
  std::unique_ptr<TLernovaMessageStream> Msg;
  try {
    Msg = TLernovaMessageStream::FromBlock(nullptr, static_cast<int32_t>(Command), Sender, Block.data(), Block.size());
  } catch (const ERangeError& E) {
    Log(CommandName(Command) + " from " + std::to_string(Sender) + ": refused: " + E.Message());
    return;
  }
  TLernovaMessageStream Reply;
  const std::string Text = Decode(*Msg, Reply);
  Log(CommandName(Command) + " from " + std::to_string(Sender) + ": " + Text);
  if (!ExpectsReply(static_cast<int32_t>(Command))) return;
  // The reply carries the request's stamp and is sent even when Decode logged the request as
  // malformed.
  Reply.SetCommand(CmdReply);
  Reply.SetStamp(Msg->Stamp());
  if (!fWindow->Send(Sender, CmdReply, Reply.BuildBlock()))
    Log("reply to " + std::to_string(Sender) + " not delivered");
}

// Six commands are answered; register, unregister, params, quit and any unknown command get no
// reply.
bool THost::ExpectsReply(int32_t Command) {
  switch (Command) {
    case CmdFindClient:
    case CmdExecute:
    case CmdGetFile:
    case CmdGetServerFileName:
    case CmdQuery:
    case CmdGetEnvironment: return true;
    default: return false;
  }
}

// Each case returns its log text. Cases that reply first write a default answer meaning "nothing"
// and replace it, through Clear(), only after every read has succeeded. If a read throws, the
// default stays: CmdExecute answers 0 unless a pid was obtained.
std::string THost::Decode(TLernovaMessageStream& Msg, TLernovaMessageStream& Reply) {
  const uint32_t Sender = Msg.SenderEntity().WindowHandle();
  // A request cut short still gets a well-formed answer that means "nothing": the client reads its
  // reply either way, and an empty one would make it fail with a read error instead.
  std::string Text;
  try {
    switch (Msg.Command()) {
      case CmdRegister: {
        TClientRecord Record = ReadRecord(Msg);
        // A record that gives no window handle takes the sender's handle.
        if (Record.WindowHandle == 0) Record.WindowHandle = Sender;
        Remember(Record);
        return EntityText(Record);
      }
      case CmdUnregister: {
        TClientRecord Record = ReadRecord(Msg);
        if (Record.WindowHandle == 0) Record.WindowHandle = Sender;
        const size_t Removed =
            std::erase_if(fClients, [&](const TClientRecord& C) { return C.WindowHandle == Record.WindowHandle; });
        // Remember keeps at most one record per handle, so Removed is 0 or 1.
        return EntityText(Record) + (Removed ? "" : " (was not registered)");
      }
      case CmdFindClient: {
        uint8_t Selector = 0;
        Msg.ReadBuffer(&Selector, 1);
        const TClientRecord* Found = nullptr;
        if (Selector == cFindByWindow) {
          const auto Handle = static_cast<uint32_t>(Msg.ReadInteger());
          Text = "by window " + std::to_string(Handle);
          for (const TClientRecord& C : fClients)
            if (C.WindowHandle == Handle) Found = &C;
        } else if (Selector == cFindByTitle) {
          const std::string Title = Msg.ReadString();
          Text = "by title " + QuoteForLog(Title);
          // The newest registration wins: an instance that died without unregistering must not
          // hide the one started after it. Another instance goes before the asker itself: a second
          // start registers before it looks for the running one.
          const TClientRecord* Asker = nullptr;
          for (const TClientRecord& C : fClients)
            if (C.Title == Title) (C.WindowHandle == Sender ? Asker : Found) = &C;
          if (!Found) Found = Asker;
        } else {
          // For CmdFindClient the reply carries a record only when one is found; otherwise it
          // stays empty.
          return "unknown selector " + std::to_string(Selector) + " -> not found";
        }
        if (!Found) return Text + " -> not found";
        WriteRecord(Reply, *Found);
        return Text + " -> " + EntityText(*Found);
      }
      case CmdExecute: {
        Reply.WriteInteger(0);
        const std::string Program = Msg.ReadString();
        const std::string Parameters = Msg.ReadString();
        const bool Wait = Msg.ReadBoolean();
        const int32_t Option = Msg.ReadInteger();
        Text = "program=" + QuoteForLog(Program) + " parameters=" + QuoteForLog(Parameters) +
               " wait=" + (Wait ? "true" : "false") + " option=" + std::to_string(Option);
        const pid_t Pid = StartProgram(Program, SplitWords(Parameters));
        if (Pid <= 0) return Text + " -> failed";
        // The pid is kept so that ReapChildren can collect its exit status.
        fChildren.push_back(Pid);
        Reply.Clear();
        Reply.WriteInteger(Pid);
        return Text + " -> pid " + std::to_string(Pid);
      }
      case CmdGetFile: {
        // A name that ResolveServedFile cannot resolve, or a file that cannot be read, leaves the
        // answer false. An empty file is answered with true and no buffer.
        Reply.WriteBoolean(false);
        const std::string Name = Msg.ReadString();
        Text = QuoteForLog(Name);
        const std::string Path = ResolveServedFile(fOptions.FilesDir, Name);
        std::vector<uint8_t> Bytes;
        if (Path.empty() || !ReadServedFile(fRealFilesDir, Path, Bytes)) return Text + " -> not found";
        Reply.Clear();
        Reply.WriteBoolean(true);
        if (!Bytes.empty()) Reply.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        return Text + " -> " + std::to_string(Bytes.size()) + " bytes";
      }
      case CmdGetServerFileName: {
        Reply.WriteString("");
        const std::string Name = Msg.ReadString();
        // Only the last part of the name is returned: "/tmp/x/report.txt" gives "report.txt".
        const std::string Served = FileNamePart(Name);
        Reply.Clear();
        Reply.WriteString(Served);
        return QuoteForLog(Name) + " -> " + QuoteForLog(Served);
      }
      case CmdQuery: {
        Reply.WriteString("");
        // A query is always answered with an empty string.
        return QuoteForLog(Msg.ReadString()) + " -> \"\"";
      }
      case CmdGetEnvironment: {
        Reply.WriteString("");
        const std::string Name = Msg.ReadString();
        const std::string Value = EnvironmentValue(Name);
        Reply.Clear();
        Reply.WriteString(Value);
        return QuoteForLog(Name) + " -> " + QuoteForLog(Value);
      }
      case CmdQuit: return std::string("serverdown=") + (Msg.ReadBoolean() ? "true" : "false");
      case CmdParams: {
        const std::vector<std::string> Params = Msg.ReadParams();
        std::string Lines;
        // At most cMaxLoggedParams parameters are logged; the rest are only counted.
        const size_t Shown = std::min(Params.size(), cMaxLoggedParams);
        for (size_t I = 0; I < Shown; ++I) Lines += (I ? " " : "") + QuoteForLog(Params[I]);
        if (Shown < Params.size()) Lines += " ... (" + std::to_string(Params.size()) + " lines)";
        return "[" + Lines + "]";
      }
      default: return std::to_string(Msg.Size()) + " payload bytes";
    }
  } catch (const EStreamError& E) {
    // Text gathered before the failure is kept, as in "by title \"x\" malformed (...)".
    return (Text.empty() ? "" : Text + " ") + "malformed (" + E.Message() + ")";
  }
}

// A record with the same handle is dropped first and the new one is appended, so the list is in
// order from oldest to newest. The oldest records are then forgotten while there are more than
// cMaxClients or their exe names and titles come to more than cMaxClientBytes. The condition
// Forget + 1 < size always keeps the new record, even one that is over the byte limit alone.
void THost::Remember(const TClientRecord& Record) {
  std::erase_if(fClients, [&](const TClientRecord& C) { return C.WindowHandle == Record.WindowHandle; });
  fClients.push_back(Record);
  size_t Bytes = 0;
  for (const TClientRecord& C : fClients) Bytes += C.ExeName.size() + C.Title.size();
  size_t Forget = 0;
  while (Forget + 1 < fClients.size() &&
         (fClients.size() - Forget > cMaxClients || Bytes > cMaxClientBytes)) {
    Bytes -= fClients[Forget].ExeName.size() + fClients[Forget].Title.size();
    Log("forgot client " + EntityText(fClients[Forget]));
    ++Forget;
  }
  // The records are erased in one step after the loop, because the loop indexes the list by
  // Forget.
  fClients.erase(fClients.begin(), fClients.begin() + static_cast<std::ptrdiff_t>(Forget));
}

// DoranthWorkArea always comes from WorkArea, even when Environment has an entry for it.
// DoranthHomeDir is derived only when Environment has no entry for it: "/srv/files" gives
// "/srv/files/". Any other name not in Environment gives "".
std::string THost::EnvironmentValue(const std::string& Name) const {
  if (Name == "DoranthWorkArea") return fOptions.WorkArea;
  const auto It = fOptions.Environment.find(Name);
  if (It != fOptions.Environment.end()) return It->second;
  if (Name == "DoranthHomeDir") return fOptions.FilesDir + (fOptions.FilesDir.ends_with('/') ? "" : "/");
  return "";
}

bool THost::ResolveTarget(const std::string& Word, uint32_t& Handle) {
  // The limit of 10 digits keeps stoull in range, and the UINT32_MAX test then rejects values such
  // as 4294967296.
  const bool Numeric = !Word.empty() && Word.size() <= 10 && std::all_of(Word.begin(), Word.end(), [](char Ch) {
    return Ch >= '0' && Ch <= '9';
  });
  const unsigned long long Number = Numeric ? std::stoull(Word) : 0;
  // A registered handle goes before a title, so "42" picks the client with handle 42 over one
  // whose title is "42".
  if (Numeric && Number > 0 && Number <= UINT32_MAX)
    for (const TClientRecord& C : fClients)
      if (C.WindowHandle == Number) return Handle = C.WindowHandle, true;
  // Searched from the end, the newest registration with that title wins.
  for (auto It = fClients.rbegin(); It != fClients.rend(); ++It)
    if (It->Title == Word) return Handle = It->WindowHandle, true;
  // A number that matches no client is still used as a raw handle; "0" is only ever looked up as a
  // title.
  if (Numeric && Number > 0 && Number <= UINT32_MAX) return Handle = static_cast<uint32_t>(Number), true;
  return false;
}

void THost::SendToClient(uint32_t Handle, int32_t Command, TLernovaMessageStream& Msg) {
  Msg.SetCommand(Command);
  // Every message gets a fresh stamp; no reply is waited for.
  Msg.SetStampNow();
  if (fWindow->Send(Handle, static_cast<uint32_t>(Command), Msg.BuildBlock()))
    Log("sent " + CommandName(static_cast<uint32_t>(Command)) + " to " + std::to_string(Handle));
  else
    Log("error: " + CommandName(static_cast<uint32_t>(Command)) + " to " + std::to_string(Handle) + " not delivered");
}

// Only "exit" returns false. Empty lines, errors and every other command return true.
bool THost::ExecuteCommand(const std::string& Line) {
  const std::vector<std::string> Words = SplitWords(Line);
  if (Words.empty()) return true;
  const std::string& Verb = Words[0];
  if (Verb == "exit") return false;
  if (Verb == "help") {
    Log("commands: params <handle-or-title> <param>... | quit <handle-or-title> [serverdown] | list | exit");
  } else if (Verb == "list") {
    if (fClients.empty()) Log("no clients");
    for (const TClientRecord& C : fClients) Log("client " + EntityText(C));
  } else if (Verb == "params" || Verb == "quit") {
    uint32_t Handle = 0;
    if (Words.size() < 2) {
      Log("error: " + Verb + " needs a client handle or title");
    } else if (Verb == "quit" && (Words.size() > 3 || (Words.size() == 3 && Words[2] != "serverdown"))) {
      Log("error: usage: quit <handle-or-title> [serverdown]");
    } else if (!ResolveTarget(Words[1], Handle)) {
      Log("error: no client " + QuoteForLog(Words[1]));
    } else {
      TLernovaMessageStream Msg;
      if (Verb == "params") {
        // A params command with no words after the target sends an empty list.
        Msg.WriteParams(std::vector<std::string>(Words.begin() + 2, Words.end()));
        SendToClient(Handle, CmdParams, Msg);
      } else {
        // The check above has already made sure that a third word can only be "serverdown", so the
        // flag is true exactly when it is present.
        Msg.WriteBoolean(Words.size() == 3);
        SendToClient(Handle, CmdQuit, Msg);
      }
    }
  } else {
    Log("error: unknown command " + QuoteForLog(Verb) + " (try help)");
  }
  return true;
}
