#pragma once
// A named mutex shared by every process of this user: an exclusive flock on <runtime>/<name>.lock.
// The kernel drops the lock with the last descriptor of its holder, so an instance that crashed or
// was killed never keeps the next one out. The lock file itself stays: removing it while another
// process is about to lock it would let two processes each hold a lock on a different file.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/exceptions.h"

class ENamedMutexError : public Exception { using Exception::Exception; };

class TNamedMutex {
public:
  // The mutex Name, owned by this object; none when another holder has it already. Raises
  // ERuntimeDirError for an unusable runtime directory and ENamedMutexError for a name that cannot
  // be a file name (empty, ".", "..", or with a slash or NUL) or a lock file that cannot be opened.
  static std::unique_ptr<TNamedMutex> TryAcquire(const std::string& Name);
  // Releases the lock.
  ~TNamedMutex();
  TNamedMutex(const TNamedMutex&) = delete;
  TNamedMutex& operator=(const TNamedMutex&) = delete;

  // Nonzero while held: the descriptor that holds the lock.
  uint32_t Handle() const { return static_cast<uint32_t>(fFd); }
  const std::string& Name() const { return fName; }

  // Where the lock of Name lives in the current runtime directory.
  static std::string LockPath(const std::string& Name);

private:
  TNamedMutex(std::string Name, int Fd) : fName(std::move(Name)), fFd(Fd) {}

  std::string fName;
  int fFd;
};
