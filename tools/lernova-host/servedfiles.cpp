#include "tools/lernova-host/servedfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "hostlink/frame.h"

namespace {

std::string RealPath(const std::string& Path) {
  const std::unique_ptr<char, decltype(&std::free)> Real(realpath(Path.c_str(), nullptr), &std::free);
  return Real ? std::string(Real.get()) : std::string();
}

}  // namespace

std::string ResolveServedFile(const std::string& FilesDir, const std::string& Name) {
  std::string Path = Name;
  std::replace(Path.begin(), Path.end(), '\\', '/');
  if (Path.empty() || Path.front() == '/' || Path.find('\0') != std::string::npos) return "";
  size_t Start = 0;
  while (Start <= Path.size()) {
    size_t End = Path.find('/', Start);
    if (End == std::string::npos) End = Path.size();
    if (Path.compare(Start, End - Start, "..") == 0) return "";
    Start = End + 1;
  }
  if (Path.back() == '/') return "";
  return FilesDir + (FilesDir.ends_with('/') ? "" : "/") + Path;
}

std::string RealDirectory(const std::string& Dir) {
  const std::string Real = RealPath(Dir);
  return Real.empty() ? Dir : Real;
}

// The reply must fit in one frame beside its Boolean, so a larger file counts as missing rather than
// as a frame the client would refuse. The open does not block, so a pipe placed among the files
// cannot stall the host; it does not follow a link either, so what is opened is what was checked
// (unless the files directory's owner swaps it in between, who could serve anything anyway).
bool ReadServedFile(const std::string& RealFilesDir, const std::string& Path, std::vector<uint8_t>& Bytes) {
  const std::string Real = RealPath(Path);
  const std::string Inside = RealFilesDir.ends_with('/') ? RealFilesDir : RealFilesDir + "/";
  if (Real.empty() || !Real.starts_with(Inside)) return false;
  const int Fd = open(Real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (Fd < 0) return false;
  struct stat Info {};
  const bool Ok = fstat(Fd, &Info) == 0 && S_ISREG(Info.st_mode) &&
                  static_cast<uint64_t>(Info.st_size) <= cMaxBlockSize - cStampSize - 1;
  if (Ok) {
    Bytes.resize(static_cast<size_t>(Info.st_size));
    size_t Got = 0;
    while (Got < Bytes.size()) {
      const ssize_t N = read(Fd, Bytes.data() + Got, Bytes.size() - Got);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) break;
      Got += static_cast<size_t>(N);
    }
    Bytes.resize(Got);  // a file that shrank meanwhile is served as it was read
  }
  close(Fd);
  return Ok;
}
