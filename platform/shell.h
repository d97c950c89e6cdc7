#pragma once
// Handing a file or a web address to the desktop: a web address opens in the default browser, a
// program file starts with parameters. The result follows the convention callers were written for:
// a value above 32 is success; 2 file not found, 3 path not found, 5 access denied, 0 other failure.

#include <functional>
#include <string>

inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int ShellSuccess = 42;  // any value above 32

// Operation is empty (the default action: open a web address) or "open" (start a program file with
// Parameters, split as a shell would split them). Tests replace the hook to see what would start.
extern std::function<int(const std::string& Operation, const std::string& File, const std::string& Parameters)>
    ShellExecuteHook;

int ShellExecute(const std::string& Operation, const std::string& File, const std::string& Parameters);
