/*
 * Builds frames and reads them back, either in one piece or as bytes arrive. EncodeFrame writes
 * the three header fields, then the block. TFrameReader first fills a fixed 12-byte header buffer
 * and decodes it only when all of it is in. It checks the announced length before storing any
 * block byte, then appends only up to that length. ParseFrame is the same reader run over a single
 * buffer.
 */
#include "hostlink/frame.h"

#include <algorithm>

namespace {

// Lowest byte first, so 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<uint8_t>& Out, uint32_t Value) {
  for (int Shift = 0; Shift < 32; Shift += 8) Out.push_back(static_cast<uint8_t>(Value >> Shift));
}

uint32_t GetU32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 | static_cast<uint32_t>(P[2]) << 16 |
         static_cast<uint32_t>(P[3]) << 24;
}

}  // namespace

std::vector<uint8_t> EncodeFrame(uint32_t Command, uint32_t Sender, const uint8_t* Block, size_t Length) {
  std::vector<uint8_t> Out;
  Out.reserve(cFrameHeaderSize + Length);
  PutU32(Out, Command);
  PutU32(Out, Sender);
  PutU32(Out, static_cast<uint32_t>(Length));
  if (Length > 0) Out.insert(Out.end(), Block, Block + Length);
  return Out;
}

size_t TFrameReader::Wanted() const {
  if (fStatus != TFrameStatus::Incomplete) return 0;
  if (fHeaderFill < cFrameHeaderSize) return cFrameHeaderSize - fHeaderFill;
  return fLength - fBlock.size();
}

TFrameStatus TFrameReader::Feed(const uint8_t* Data, size_t Size) {
  // A finished or refused reader ignores later bytes, and an empty feed changes nothing.
  if (fStatus != TFrameStatus::Incomplete || Size == 0) return fStatus;
  if (fHeaderFill < cFrameHeaderSize) {
    const size_t Take = std::min(Size, cFrameHeaderSize - fHeaderFill);
    std::copy(Data, Data + Take, fHeader + fHeaderFill);
    fHeaderFill += Take;
    Data += Take;
    Size -= Take;
    if (fHeaderFill < cFrameHeaderSize) return fStatus;
    fCommand = GetU32(fHeader);
    fSender = GetU32(fHeader + 4);
    fLength = GetU32(fHeader + 8);
    // Both checks come before any block byte is stored, so a header announcing 4 GB costs no
    // memory.
    if (fLength < cStampSize) return fStatus = TFrameStatus::TooShort;
    if (fLength > cMaxBlockSize) return fStatus = TFrameStatus::TooLong;
  }
  // Take is capped at what is still missing. With fLength 10 and 4 block bytes already in, a feed
  // of 20 keeps only 6.
  const size_t Take = std::min(Size, static_cast<size_t>(fLength) - fBlock.size());
  fBlock.insert(fBlock.end(), Data, Data + Take);
  if (fBlock.size() == fLength) fStatus = TFrameStatus::Complete;
  return fStatus;
}

TFrameStatus ParseFrame(const uint8_t* Data, size_t Size, TFrameReader& Reader) {
  // Starts from a fresh reader, so a reused one does not carry over an earlier header or status.
  Reader = TFrameReader();
  return Reader.Feed(Data, Size);
}
