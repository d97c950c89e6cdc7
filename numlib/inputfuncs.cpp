#include "numlib/inputfuncs.h"

#include "numlib/textfuncs.h"

void ReadUpTo(TStream& Stream, const std::string& Delimiter, int& Found, std::string& Piece) {
  constexpr int64_t ChunkSize = 256;
  Found = -1;
  Piece.clear();
  const int64_t StartPosition = Stream.Position();
  const std::string LowerDelimiter = LowerCaseAscii(Delimiter);
  std::string LowerBuffer;
  size_t Hit = std::string::npos;
  for (;;) {
    char Chunk[ChunkSize];
    const int64_t Got = Stream.Read(Chunk, ChunkSize);
    const size_t OldLength = Piece.size();
    Piece.append(Chunk, static_cast<size_t>(Got));
    LowerBuffer += LowerCaseAscii(std::string_view(Chunk, static_cast<size_t>(Got)));
    if (!LowerDelimiter.empty()) {
      // Only the new bytes and the tail that a delimiter could straddle need looking at: searching
      // the whole buffer each time would make a long file without the delimiter quadratic.
      const size_t From = OldLength >= LowerDelimiter.size() ? OldLength - LowerDelimiter.size() + 1 : 0;
      Hit = LowerBuffer.find(LowerDelimiter, From);
    }
    if (Hit != std::string::npos || Got < ChunkSize) break;
  }
  if (Hit == std::string::npos) return;
  Found = 0;
  Piece.resize(Hit + Delimiter.size());
  Stream.SetPosition(StartPosition + static_cast<int64_t>(Piece.size()));
}

std::string ReadRegString(HKEY RootKey, const std::string& KeyPath, const std::string& ValueName) {
  std::string Value;
  RegistryReadString(RootKey == 0 ? HKEY_CURRENT_USER : RootKey, KeyPath, ValueName, Value);
  return Value;
}
