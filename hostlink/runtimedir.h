#pragma once
// The private directory where this user's processes meet: named mutexes and message windows live
// under it. Anything another user could plant or swap in there would let them impersonate a window,
// so a directory that is not ours alone is refused rather than used.
//
// Two kinds of directory are met here. $XDG_RUNTIME_DIR is the user's choice: it is checked but its
// mode is never changed. The directories this program makes for itself (/tmp/zorbat-<uid> when
// there is no $XDG_RUNTIME_DIR, and lernova below either) are the user's own and 0700, whatever
// state they were found in, or they are refused.

#include <string>

#include "platform/exceptions.h"

class ERuntimeDirError : public Exception { using Exception::Exception; };

// $XDG_RUNTIME_DIR when it is set and not empty (without trailing slashes, so that a symbolic link
// named with one is still seen as a link), else /tmp/zorbat-<uid>. Creates nothing.
std::string RuntimeDirPath();

// Makes sure Path is a directory of this user that nobody else may write to, creating it (mode 0700)
// when it is missing; its mode is left as it is. Raises ERuntimeDirError naming the directory and the
// reason otherwise (a symbolic link, not a directory, another owner, writable by others, a relative
// path).
void EnsureUserDir(const std::string& Path);

// Makes sure Path is a directory of this user with mode 0700: created so when it is missing, set so
// when it exists. Raises ERuntimeDirError as EnsureUserDir does, except that the mode is mended.
void EnsureOwnPrivateDir(const std::string& Path);

// RuntimeDirPath(), made sure of.
std::string RuntimeDir();

// <runtime>/lernova, where the message windows are; both directories made sure of.
std::string EndpointDir();
