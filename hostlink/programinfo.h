#pragma once
// What the host link needs to know of the running program and how it ends it. Each piece goes through
// a replaceable hook, so that tests can pretend to be a program elsewhere, with other parameters, and
// can see the program end without ending themselves.

#include <functional>
#include <string>
#include <vector>

// The absolute path of the executable (from /proc/self/exe).
extern std::function<std::string()> ProgramPathHook;
// The command-line parameters after the program path (the application's arguments when there is one).
extern std::function<std::vector<std::string>()> ProgramArgumentsHook;
// Ends the process with Code at once: standard streams are flushed, nothing else runs.
extern std::function<void(int Code)> ProcessExitHook;
// Asks the application to leave its event loop (does nothing when none runs).
extern std::function<void()> ApplicationTerminateHook;

std::string ProgramPath();
// Writes "<program file name>: Text" as one line on standard error (line breaks in Text become
// blanks): for what the program refuses quietly, without a box.
void ReportOnStandardError(const std::string& Text);
std::vector<std::string> ProgramArguments();
// The application's title: its name, or the program file's name without extension.
std::string ApplicationTitle();

// File-name helpers for program paths; both separators count, so that a path written for the
// other platform is taken apart the same way.
std::string ExtractFilePath(const std::string& Path);  // up to and including the last separator
std::string ExtractFileName(const std::string& Path);  // after the last separator
// Replaces the extension of the file-name part by Extension (which starts with its dot); a name
// without one gets Extension appended: /opt/zorbat/zorbat gives /opt/zorbat/zorbat.itl.
std::string ChangeFileExt(const std::string& Path, const std::string& Extension);
