#pragma once
// The private directory where this user's processes meet: named mutexes and message windows live
// under it. Anything another user could plant or swap in there would let them impersonate a window,
// so a directory that is not ours alone is refused rather than used.

#include <string>

#include "platform/exceptions.h"

class ERuntimeDirError : public Exception { using Exception::Exception; };

// $XDG_RUNTIME_DIR when it is set and not empty, else /tmp/zorbat-<uid>. Creates nothing.
std::string RuntimeDirPath();

// Makes sure Path is a directory of this user that nobody else may write, creating it with mode
// 0700 when it is missing (its parent must exist). Raises ERuntimeDirError naming the directory
// and the reason otherwise.
void EnsurePrivateDir(const std::string& Path);

// RuntimeDirPath(), made sure of.
std::string RuntimeDir();

// <runtime>/lernova, where the message windows are; both directories made sure of.
std::string EndpointDir();
