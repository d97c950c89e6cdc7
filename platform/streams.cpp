/*
 * Implements the byte streams. TStream builds Size, complete reads and writes, and copying on the
 * virtual primitives Read, Write and Seek. TMemoryStream keeps its bytes in a vector with its own
 * position. TFileStream wraps a POSIX descriptor opened in its constructor and closed in its
 * destructor. LoadFromFile and SaveToFile go through a TFileStream, so file errors surface as its
 * exceptions.
 */
#include "platform/streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>

#include "platform/exceptions.h"

int64_t TStream::Size() {
  // The stream is measured by seeking to the end and back, so the position is unchanged
  // afterwards.
  const int64_t Here = Seek(0, soCurrent);
  const int64_t End = Seek(0, soEnd);
  Seek(Here, soBeginning);
  return End;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  // A count of 0 never calls Read, and any short read raises.
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError(SWriteError);
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  // Count 0 means the whole source, rewound to its start first.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  // Example: copying 150000 bytes moves chunks of 65536, 65536 and 18928.
  char Chunk[65536];
  int64_t Left = Count;
  while (Left > 0) {
    const int64_t N = std::min<int64_t>(Left, sizeof Chunk);
    Source.ReadBuffer(Chunk, N);
    WriteBuffer(Chunk, N);
    Left -= N;
  }
  return Count;
}

// ---- TMemoryStream ----

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  // The position may lie beyond the end after a Seek; Available is then negative and the read
  // returns 0.
  const int64_t Available = Size() - fPosition;
  if (Count <= 0 || Available <= 0) return 0;
  const int64_t N = std::min(Count, Available);
  std::memcpy(Buffer, fData.data() + fPosition, static_cast<size_t>(N));
  fPosition += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  int64_t End;
  // An overflowing end position makes the write come back empty, and WriteBuffer then raises.
  if (Count <= 0 || __builtin_add_overflow(fPosition, Count, &End)) return 0;
  // Example: at position 10 of a 4-byte stream, a 2-byte write grows it to 12, and resize
  // zero-fills bytes 4 to 9.
  if (End > Size()) {
    // A write far beyond the end that memory cannot hold comes back short (WriteBuffer raises).
    try {
      fData.resize(static_cast<size_t>(End));
    } catch (const std::exception&) {
      return 0;
    }
  }
  std::memcpy(fData.data() + fPosition, Buffer, static_cast<size_t>(Count));
  fPosition = End;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? fPosition : Size();
  // A position before the start would make every later read and write address memory it does not
  // own; the stream keeps it at 0. Beyond the end is allowed: reads there return nothing and a write
  // fills the gap with zeros.
  int64_t Target;
  // An overflowing sum saturates instead of wrapping.
  if (__builtin_add_overflow(Base, Offset, &Target)) Target = Offset < 0 ? 0 : INT64_MAX;
  fPosition = std::max<int64_t>(0, Target);
  return fPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  fData.resize(static_cast<size_t>(std::max<int64_t>(0, NewSize)));
  // Shrinking below the position pulls the position back to the new end.
  fPosition = std::min(fPosition, Size());
}

void TMemoryStream::Clear() {
  fData.clear();
  // The vector is also asked to give back its capacity, not just its contents.
  fData.shrink_to_fit();
  fPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Source) {
  Source.SetPosition(0);
  const int64_t N = Source.Size();
  // The source is read into a separate buffer and swapped in only afterwards, so a failing
  // ReadBuffer leaves the stream's contents and position as they were.
  std::vector<char> Bytes(static_cast<size_t>(N));
  Source.ReadBuffer(Bytes.data(), N);
  fData.swap(Bytes);
  fPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& Target) { Target.WriteBuffer(fData.data(), Size()); }

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream File(FileName, fmOpenRead);
  LoadFromStream(File);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream File(FileName, fmCreate);
  SaveToStream(File);
}

// ---- TFileStream ----

namespace {
std::string FileErrorText(const char* What, const std::string& FileName, int Error) {
  return std::string(What) + " \"" + FileName + "\". " + std::strerror(Error);
}
}  // namespace

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : fFileName(FileName) {
  // O_CLOEXEC keeps programs started from this process from inheriting the descriptor.
  int Flags = O_CLOEXEC;
  switch (Mode) {
    case fmOpenRead: Flags |= O_RDONLY; break;
    case fmOpenWrite: Flags |= O_WRONLY; break;
    case fmOpenReadWrite: Flags |= O_RDWR; break;
    case fmCreate: Flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  // The mode applies only when the file is created, reduced by the process umask.
  fHandle = ::open(FileName.c_str(), Flags, 0666);
  if (fHandle < 0) {
    // errno is saved before the message is built, because building the strings may change it.
    const int Error = errno;
    if (Mode == fmCreate) throw EFCreateError(FileErrorText("Cannot create file", FileName, Error));
    throw EFOpenError(FileErrorText("Cannot open file", FileName, Error));
  }
}

TFileStream::~TFileStream() {
  if (fHandle >= 0) ::close(fHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    // Partial reads are continued and EINTR is retried; end of file or an error stops the loop
    // with the count read so far.
    const ssize_t N = ::read(fHandle, static_cast<char*>(Buffer) + Done, static_cast<size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += N;
  }
  return Done;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  int64_t Done = 0;
  while (Done < Count) {
    const ssize_t N =
        ::write(fHandle, static_cast<const char*>(Buffer) + Done, static_cast<size_t>(Count - Done));
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;
    Done += N;
  }
  return Done;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int Whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t Result = ::lseek(fHandle, Offset, Whence);
  // When lseek fails, for example on a target before the start, the unchanged current position is
  // returned.
  return Result < 0 ? ::lseek(fHandle, 0, SEEK_CUR) : Result;
}

void TFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(fHandle, std::max<int64_t>(0, NewSize)) != 0) throw EWriteError(SWriteError);
  // As in the memory stream, a position past the new end moves to the end.
  if (Position() > NewSize) Seek(0, soEnd);
}
