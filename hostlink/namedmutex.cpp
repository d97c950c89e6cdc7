/*
 * Holds a per-user mutex as an exclusive, non-blocking flock on a lock file in the runtime
 * directory. TryAcquire opens or creates the file and returns an owner object, or null when
 * another process holds the lock. The destructor's close releases it.
 */
#include "hostlink/namedmutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostlink/runtimedir.h"

namespace {
// A slash or a dot name would put the lock file outside the runtime directory.
bool UsableName(const std::string& Name) {
  return !Name.empty() && Name != "." && Name != ".." && Name.find('/') == std::string::npos &&
         Name.find('\0') == std::string::npos;
}
}  // namespace

std::string TNamedMutex::LockPath(const std::string& Name) { return RuntimeDir() + "/" + Name + ".lock"; }

std::unique_ptr<TNamedMutex> TNamedMutex::TryAcquire(const std::string& Name) {
  if (!UsableName(Name)) throw ENamedMutexError("\"" + Name + "\" cannot name a mutex");
  const std::string Path = LockPath(Name);
  // O_NOFOLLOW makes the open fail on a symbolic link planted at the lock path.
  int Fd = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (Fd < 0) throw ENamedMutexError("Cannot open the lock \"" + Path + "\": " + std::strerror(errno));
  // Descriptor 0 would read as "no mutex" in a handle field.
  if (Fd == 0) {
    const int Moved = fcntl(Fd, F_DUPFD_CLOEXEC, 3);
    close(Fd);
    if (Moved < 0) throw ENamedMutexError("Cannot open the lock \"" + Path + "\": " + std::strerror(errno));
    Fd = Moved;
  }
  for (;;) {
    if (flock(Fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<TNamedMutex>(new TNamedMutex(Name, Fd));
    const int Error = errno;
    if (Error == EINTR) continue;
    close(Fd);
    // Another holder has it: not an error, so the descriptor is closed and null returned.
    if (Error == EWOULDBLOCK) return nullptr;
    throw ENamedMutexError("Cannot lock \"" + Path + "\": " + std::strerror(Error));
  }
}

TNamedMutex::~TNamedMutex() {
  // Closing the last descriptor releases the flock; a forked child's copy keeps it until it ends.
  close(fFd);
}
