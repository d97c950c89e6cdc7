#include "translate/itlfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

TItlFile Refused(const std::string& FileName, const std::string& Reason) {
  TItlFile File;
  File.Status = TItlFileStatus::Refused;
  File.Problem = "the translation file \"" + FileName + "\" " + Reason + "; the texts stay untranslated";
  return File;
}

std::string TooLarge() { return "is larger than " + std::to_string(MaxItlFileSize) + " bytes"; }

}  // namespace

TItlFile ReadItlFile(const std::string& FileName) {
  // Non-blocking, so that opening a named pipe does not wait for a writer; the type is checked on
  // the open descriptor, so the file cannot be swapped between the check and the read.
  const int Handle = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Handle < 0) {
    const int Error = errno;
    if (Error == ENOENT || Error == ENOTDIR) return {};
    return Refused(FileName, std::string("cannot be opened: ") + std::strerror(Error));
  }
  struct TCloser {
    int Handle;
    ~TCloser() { ::close(Handle); }
  } Closer{Handle};

  struct stat Info {};
  if (::fstat(Handle, &Info) != 0) return Refused(FileName, std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(Info.st_mode)) return Refused(FileName, "is not a regular file");
  if (Info.st_size < 0 || static_cast<uint64_t>(Info.st_size) > MaxItlFileSize) return Refused(FileName, TooLarge());

  TItlFile File;
  // One byte more than allowed, to notice a file that grew after fstat.
  File.Bytes.resize(static_cast<size_t>(Info.st_size) + 1);
  size_t Done = 0;
  for (;;) {
    if (Done == File.Bytes.size()) {
      if (File.Bytes.size() > MaxItlFileSize) return Refused(FileName, TooLarge());
      File.Bytes.resize(std::min(File.Bytes.size() * 2, MaxItlFileSize + 1));
    }
    const ssize_t Got = ::read(Handle, File.Bytes.data() + Done, File.Bytes.size() - Done);
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) return Refused(FileName, std::string("cannot be read: ") + std::strerror(errno));
    if (Got == 0) break;
    Done += static_cast<size_t>(Got);
  }
  File.Bytes.resize(Done);
  File.Status = TItlFileStatus::Read;
  return File;
}
