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

}  // namespace

std::string RuntimeDirPath() {
  const char* Xdg = std::getenv("XDG_RUNTIME_DIR");
  if (Xdg != nullptr && *Xdg != '\0') return Xdg;
  return "/tmp/zorbat-" + std::to_string(static_cast<unsigned long>(geteuid()));
}

void EnsurePrivateDir(const std::string& Path) {
  if (mkdir(Path.c_str(), 0700) == 0) {
    // The umask may have taken bits away; the owner needs all three.
    if (chmod(Path.c_str(), 0700) != 0) Refuse(Path, std::string("cannot set its mode: ") + std::strerror(errno));
  } else if (errno != EEXIST) {
    Refuse(Path, std::string("cannot create it: ") + std::strerror(errno));
  }
  // lstat, not stat: in a shared /tmp a symbolic link could point anywhere.
  struct stat Info {};
  if (lstat(Path.c_str(), &Info) != 0) Refuse(Path, std::string("cannot inspect it: ") + std::strerror(errno));
  if (S_ISLNK(Info.st_mode)) Refuse(Path, "it is a symbolic link");
  if (!S_ISDIR(Info.st_mode)) Refuse(Path, "it is not a directory");
  if (Info.st_uid != geteuid())
    Refuse(Path, "it belongs to another user (uid " + std::to_string(static_cast<unsigned long>(Info.st_uid)) + ")");
  if ((Info.st_mode & (S_IWGRP | S_IWOTH)) != 0) Refuse(Path, "other users may write to it");
}

std::string RuntimeDir() {
  std::string Path = RuntimeDirPath();
  EnsurePrivateDir(Path);
  return Path;
}

std::string EndpointDir() {
  std::string Path = RuntimeDir() + "/lernova";
  EnsurePrivateDir(Path);
  return Path;
}
