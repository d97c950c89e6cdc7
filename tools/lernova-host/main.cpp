// lernova-stand-in-host: plays the e-book host on this machine's message windows, so that pages and
// programs can be tried without the real host. Operator commands come on standard input, one per
// line; every received message and every command's result is one line on standard output.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/lernova-host/host.h"

namespace {

// Pending standard input may grow to 1,048,576 bytes without a newline; past that the partial line
// is dropped, along with the rest of it up to its newline.
constexpr size_t MaxCommandLine = 1 << 20;

// Set only by OnSignal and read in the loop's condition, so a signal ends the loop at its next
// round.
volatile sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

const char* const UsageText =
    "Usage: lernova-stand-in-host [options]\n"
    "Plays the Lernova server: creates the window \"ThisIsTheLernovaServerComponentWindowClass<suffix>\" /\n"
    "\"ThisIsTheLernovaServerComponentWindow<suffix>\" in $XDG_RUNTIME_DIR/lernova and answers its clients.\n"
    "\n"
    "Options:\n"
    "  --suffix S         suffix of both window names (what clients get as /serverhandle=S)\n"
    "  --files DIR        directory whose files CmdGetFile serves (default: the current directory)\n"
    "  --work-area DIR    value of DoranthWorkArea (default: a temporary directory, removed at exit)\n"
    "  --env NAME=VALUE   a further CmdGetEnvironment value (repeatable; DoranthHomeDir defaults to --files)\n"
    "  --no-commands      do not read standard input; run until SIGTERM or SIGINT (for running in the\n"
    "                     background)\n"
    "  --help             this text\n"
    "\n"
    "CmdGetServerFileName answers with the file-name part of the path; CmdQuery with the empty string;\n"
    "CmdExecute starts the program with the parameters split at blanks (double quotes group) and\n"
    "answers with its process id, or 0.\n"
    "\n"
    "Commands on standard input, one per line:\n"
    "  params <handle-or-title> <param>...      send CmdParams with these lines\n"
    "  quit <handle-or-title> [serverdown]      send CmdQuit\n"
    "  list                                     show the registered clients\n"
    "  exit                                     end (so does the end of standard input or SIGTERM)\n"
    "Every received message is logged as \"<command> from <sender handle>: <content>\".\n";

// Argument errors end with status 2; failures while running end with status 1.
int BadArguments(const std::string& Reason) {
  std::cerr << "lernova-stand-in-host: " << Reason << " (see --help)" << std::endl;
  return 2;
}

// Makes Dir absolute against the current directory and normalizes it lexically, so "a/./b/../c"
// becomes "<cwd>/a/c" and symbolic links are kept; on error Dir comes back unchanged.
std::string Absolute(const std::string& Dir) {
  std::error_code Error;
  const std::filesystem::path Path = std::filesystem::absolute(Dir, Error);
  return Error ? Dir : Path.lexically_normal().string();
}

// Flushed after every line, so a reader on a pipe sees each message as soon as it is logged.
void LogLine(const std::string& Line) {
  std::fwrite(Line.data(), 1, Line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  THostOptions Options;
  std::string FilesDir = ".";
  std::string WorkArea;
  bool ReadCommands = true;
  for (int I = 1; I < argc; ++I) {
    std::string Arg = argv[I];
    if (Arg == "--help" || Arg == "-h") {
      std::cout << UsageText;
      return 0;
    }
    if (Arg == "--no-commands") {
      ReadCommands = false;
      continue;
    }
    std::string Value;
    const size_t Equals = Arg.find('=');
    // "--suffix=x" becomes Arg "--suffix" and Value "x". The cut is at the first '=', so
    // "--env=A=B" gives "--env" and "A=B". "--no-commands=1" becomes "--no-commands" and then
    // counts as unknown.
    if (Arg.starts_with("--") && Equals != std::string::npos) {
      Value = Arg.substr(Equals + 1);
      Arg.resize(Equals);
    } else if (Arg == "--suffix" || Arg == "--files" || Arg == "--work-area" || Arg == "--env") {
      if (I + 1 >= argc) return BadArguments(Arg + " needs a value");
      Value = argv[++I];
    }
    if (Arg == "--suffix") {
      Options.Suffix = Value;
    } else if (Arg == "--files") {
      FilesDir = Value;
    } else if (Arg == "--work-area") {
      WorkArea = Value;
    } else if (Arg == "--env") {
      const size_t Cut = Value.find('=');
      // An empty name ("=x") is refused. The value keeps any further '=': "A=B=C" sets A to "B=C",
      // and a repeated name replaces the earlier value.
      if (Cut == std::string::npos || Cut == 0) return BadArguments("--env wants NAME=VALUE, not \"" + Value + "\"");
      Options.Environment[Value.substr(0, Cut)] = Value.substr(Cut + 1);
    } else {
      return BadArguments("unknown argument \"" + std::string(argv[I]) + "\"");
    }
  }
  if (Options.Suffix.find_first_of("\r\n") != std::string::npos) return BadArguments("the suffix has a line break");
  std::error_code Error;
  // Errors land in Error instead of throwing, so a directory that cannot be examined is reported
  // as missing.
  if (!std::filesystem::is_directory(FilesDir, Error)) return BadArguments("no directory \"" + FilesDir + "\"");
  Options.FilesDir = Absolute(FilesDir);

  std::string TemporaryWorkArea;
  if (WorkArea.empty()) {
    // mkdtemp rewrites the XXXXXX in place, so it needs the string's own writable buffer.
    std::string Template = (std::filesystem::temp_directory_path(Error) / "lernova-work-XXXXXX").string();
    if (!mkdtemp(Template.data())) {
      std::cerr << "lernova-stand-in-host: cannot create a work area: " << std::strerror(errno) << std::endl;
      return 1;
    }
    // Only a work area created here is recorded for removal at exit; a directory given with
    // --work-area is never removed.
    WorkArea = TemporaryWorkArea = Template;
  } else if (!std::filesystem::is_directory(WorkArea, Error)) {
    return BadArguments("no directory \"" + WorkArea + "\"");
  }
  // Clients append file names to the work area directly.
  Options.WorkArea = Absolute(WorkArea);
  // A path given as "dir/" keeps its trailing slash after lexical normalization, so the slash is
  // added only when it is missing.
  if (!Options.WorkArea.ends_with('/')) Options.WorkArea += '/';

  struct sigaction Action {};
  Action.sa_handler = OnSignal;  // no SA_RESTART: the wait below must wake up
  sigemptyset(&Action.sa_mask);
  // Any of these three signals stops the loop. Without SA_RESTART a signal interrupts poll with
  // EINTR, and the loop condition then sees gStop.
  for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(Signal, &Action, nullptr);
  // Writing to a reader or peer that has gone away then fails with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  int Status = 0;
  // The host lives inside the try, so it is destroyed before the temporary work area is removed
  // below.
  try {
    THost Host(Options);
    Host.OnLog = LogLine;
    LogLine("ready window=" + std::to_string(Host.Window().Handle()) + " suffix=" + QuoteForLog(Options.Suffix) +
            " files=" + QuoteForLog(Options.FilesDir) + " workarea=" + QuoteForLog(Options.WorkArea));
    std::string Pending;
    bool Discarding = false;  // inside a line that was too long, up to its end
    bool InputOpen = true;
    bool Running = true;
    // With --no-commands, InputOpen stays true, so only a signal or an exception ends the loop.
    while (Running && InputOpen && !gStop) {
      // A negative descriptor is skipped by poll.
      pollfd Poll[2] = {{Host.Window().EventFd(), POLLIN, 0}, {ReadCommands ? STDIN_FILENO : -1, POLLIN, 0}};
      // At the latest when the window has something due (frames that waited, a connection that ran
      // out of time); the rest of the timeout only paces the collection of ended child programs.
      const int Due = Host.Window().NextTimeoutMs();
      // The wait is capped at 500 ms. A Due of 120 waits 120 ms, while a Due of 2000 or a negative
      // one waits 500 ms. EINTR from a signal is not an error.
      if (poll(Poll, 2, Due >= 0 && Due < 500 ? Due : 500) < 0 && errno != EINTR)
        throw std::system_error(errno, std::generic_category(), "poll");
      // Runs every round, whatever poll reported.
      Host.Window().ProcessPending();
      // POLLHUP and POLLERR lead to a read that reports the end or the error, so input is then
      // closed.
      if (Poll[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        char Buffer[4096];
        const ssize_t N = read(STDIN_FILENO, Buffer, sizeof Buffer);
        if (N == 0 || (N < 0 && errno != EINTR && errno != EAGAIN)) InputOpen = false;
        if (N > 0) Pending.append(Buffer, static_cast<size_t>(N));
        size_t Newline;
        // Lines run in order, and those after "exit" are dropped. While Discarding, the first line
        // found is the tail of the overlong one and is skipped.
        while (Running && (Newline = Pending.find('\n')) != std::string::npos) {
          if (!Discarding) Running = Host.ExecuteCommand(Pending.substr(0, Newline));
          Discarding = false;
          Pending.erase(0, Newline + 1);
        }
        // A 1.5 MB line without a newline is logged once and cleared. Discarding then drops the
        // following bytes up to the next newline.
        if (Pending.size() > MaxCommandLine) {
          if (!Discarding) LogLine("error: command line over " + std::to_string(MaxCommandLine) + " bytes ignored");
          Discarding = true;
          Pending.clear();
        }
        if (Discarding) Pending.clear();
        // At the end of input, a last line that has no newline still runs, unless it was being
        // discarded.
        if (!InputOpen && Running && !Pending.empty()) Running = Host.ExecuteCommand(Pending);
      }
      // Called every round, so ended children are collected within about 500 ms even when the host
      // is idle.
      Host.ReapChildren();
    }
  } catch (const std::exception& E) {
    std::cerr << "lernova-stand-in-host: " << E.what() << std::endl;
    Status = 1;
  }
  // Also reached after an exception; a failure to remove is ignored.
  if (!TemporaryWorkArea.empty()) std::filesystem::remove_all(TemporaryWorkArea, Error);
  return Status;
}
