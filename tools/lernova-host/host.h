#pragma once
// The stand-in host: a server window that registers clients, serves files and environment values,
// starts programs, and sends quit and parameter messages on an operator's command. Every message it
// receives is logged as one line. The program around it (main.cpp) only parses the command line and
// runs the loop; tests and the benchmark drive this class directly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

#include "hostlink/commands.h"
#include "hostlink/transport.h"

class TLernovaMessageStream;


struct THostOptions {
  std::string Suffix;    // appended to both window names
  std::string FilesDir;  // absolute; files are served from here
  std::string WorkArea;  // absolute, ends in '/'
  std::map<std::string, std::string> Environment;  // further values; "DoranthWorkArea" is WorkArea
};

struct TClientRecord {
  uint32_t WindowHandle = 0;
  uint32_t MutexHandle = 0;
  std::string ExeName;
  std::string Title;
};

// What the host remembers of its clients at most; past either, the oldest registrations are forgotten
// first, so a flood of registrations cannot make the host grow without bound.
inline constexpr size_t cMaxClients = 1024;
inline constexpr size_t cMaxClientBytes = 16u * 1024u * 1024u;  // program paths and titles together

class THost {
public:
  // Creates the server window. Raises what TMessageWindow raises.
  explicit THost(THostOptions Options);
  ~THost();
  THost(const THost&) = delete;
  THost& operator=(const THost&) = delete;

  TMessageWindow& Window() { return *fWindow; }
  const THostOptions& Options() const { return fOptions; }
  const std::vector<TClientRecord>& Clients() const { return fClients; }

  // One line per received message, dropped connection and operator command result.
  std::function<void(const std::string& Line)> OnLog;

  // The handling of one received frame (the window procedure).
  void HandleMessage(uint32_t Command, uint32_t Sender, const std::vector<uint8_t>& Block);

  // Runs one operator command line ("params", "quit", "list", "exit", "help"). Returns false for
  // "exit". Results and errors go to the log.
  bool ExecuteCommand(const std::string& Line);

  // Collects the programs started for CmdExecute that have ended, so none is left a zombie.
  void ReapChildren();

  // "DoranthWorkArea" is the work area; other names as given, "DoranthHomeDir" defaulting to the
  // files directory; anything else is empty.
  std::string EnvironmentValue(const std::string& Name) const;
  // Whether a request with this command is answered with CmdReply.
  static bool ExpectsReply(int32_t Command);

private:
  void Log(const std::string& Line);
  // Acts on one request and fills Reply's payload; returns the log text of its content.
  std::string Decode(TLernovaMessageStream& Msg, TLernovaMessageStream& Reply);
  // Finds a target by registered handle, then by registered title (newest first), then as a bare number.
  bool ResolveTarget(const std::string& Word, uint32_t& Handle);
  void SendToClient(uint32_t Handle, int32_t Command, TLernovaMessageStream& Msg);
  // Adds or replaces the record for its window, then forgets the oldest ones over the limits.
  void Remember(const TClientRecord& Record);

  THostOptions fOptions;
  std::string fRealFilesDir;  // FilesDir with its symbolic links resolved
  std::unique_ptr<TMessageWindow> fWindow;
  std::vector<TClientRecord> fClients;
  std::vector<pid_t> fChildren;
};

// How much of a client's strings and parameter lists a log line shows.
inline constexpr size_t cMaxLoggedStringBytes = 256;
inline constexpr size_t cMaxLoggedParams = 16;

// A string made printable on one line: in double quotes, with \\, \", \n, \r, \t and \xNN escapes;
// a longer one shows its first cMaxLoggedStringBytes bytes and its length: "<256 bytes>"... (70000 bytes).
std::string QuoteForLog(const std::string& S);
// The name of a command number ("CmdRegister"), or "Cmd<number>" for others.
std::string CommandName(uint32_t Command);
// Words of an operator line or of CmdExecute's parameters: split at blanks, double quotes group.
std::vector<std::string> SplitWords(const std::string& Line);
