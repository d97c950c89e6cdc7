#include "hostlink/runtimedir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void Refuse(const std::string& Path, const std::string& Reason) {
  throw ERuntimeDirError("Refusing the runtime directory \"" + Path + "\": " + Reason);
}

// Creates Path with mode 0700 when it is missing; true when this call made it.
bool CreateIfMissing(const std::string& Path) {
  if (Path.empty() || Path.front() != '/') Refuse(Path, "it is not an absolute path");
  if (mkdir(Path.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) Refuse(Path, std::string("cannot create it: ") + std::strerror(errno));
  return false;
}

// lstat, not stat: in a shared /tmp a symbolic link could point anywhere.
struct stat InspectOwnDir(const std::string& Path) {
  struct stat Info {};
  if (lstat(Path.c_str(), &Info) != 0) Refuse(Path, std::string("cannot inspect it: ") + std::strerror(errno));
  if (S_ISLNK(Info.st_mode)) Refuse(Path, "it is a symbolic link");
  if (!S_ISDIR(Info.st_mode)) Refuse(Path, "it is not a directory");
  if (Info.st_uid != geteuid())
    Refuse(Path, "it belongs to another user (uid " + std::to_string(static_cast<unsigned long>(Info.st_uid)) + ")");
  return Info;
}

}  // namespace

std::string RuntimeDirPath() {
  const char* Xdg = std::getenv("XDG_RUNTIME_DIR");
  if (Xdg == nullptr || *Xdg == '\0') return "/tmp/zorbat-" + std::to_string(static_cast<unsigned long>(geteuid()));
  std::string Path = Xdg;
  while (Path.size() > 1 && Path.back() == '/') Path.pop_back();
  return Path;
}

void EnsureUserDir(const std::string& Path) {
  // One made just now is ours to give its mode (the umask may have taken the owner's bits); one the
  // user made is left as it is.
  if (CreateIfMissing(Path) && chmod(Path.c_str(), 0700) != 0)
    Refuse(Path, std::string("cannot set its mode: ") + std::strerror(errno));
  const struct stat Info = InspectOwnDir(Path);
  if ((Info.st_mode & (S_IWGRP | S_IWOTH)) != 0) Refuse(Path, "other users may write to it");
}

void EnsureOwnPrivateDir(const std::string& Path) {
  CreateIfMissing(Path);
  const struct stat Info = InspectOwnDir(Path);
  // Made by us, or by an earlier run of ours, in a place no other user can rename it from under us
  // (a sticky /tmp, or our own runtime directory): setting the mode by name is safe. The umask may
  // have taken bits from a fresh one; an old one may have been left wider.
  if ((Info.st_mode & 07777) != 0700 && chmod(Path.c_str(), 0700) != 0)
    Refuse(Path, std::string("cannot set its mode: ") + std::strerror(errno));
}

std::string RuntimeDir() {
  const std::string Path = RuntimeDirPath();
  const char* Xdg = std::getenv("XDG_RUNTIME_DIR");
  if (Xdg != nullptr && *Xdg != '\0')
    EnsureUserDir(Path);
  else
    EnsureOwnPrivateDir(Path);
  return Path;
}

std::string EndpointDir() {
  std::string Path = RuntimeDir() + "/lernova";
  EnsureOwnPrivateDir(Path);
  return Path;
}
