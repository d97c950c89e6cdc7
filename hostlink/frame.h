#pragma once
// The bytes of one message on a window's connection, little-endian:
//   u32 command, u32 sender handle, u32 length L, then L bytes (8 stamp bytes and the payload).
// The receiver answers a dispatched frame with u32 0. One frame per connection.
// Pure byte handling, no sockets, so that it can be fed anything.

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr size_t cFrameHeaderSize = 12;
inline constexpr size_t cStampSize = 8;
// The largest block a receiver takes; the header is not counted.
inline constexpr uint32_t cMaxBlockSize = 64u * 1024u * 1024u;

std::vector<uint8_t> EncodeFrame(uint32_t Command, uint32_t Sender, const uint8_t* Block, size_t Length);

enum class TFrameStatus {
  Incomplete,  // more bytes are needed
  Complete,    // Command, Sender and Block are filled
  TooShort,    // the block cannot hold the stamp: refused without waiting for it
  TooLong,     // the block is over cMaxBlockSize: refused without waiting for it
};

// Collects one frame from bytes as they arrive, in pieces of any size. Memory grows only with the
// bytes actually received, never with what the header merely announces.
class TFrameReader {
public:
  // Takes bytes; those past the end of the frame, or after a refusal, are ignored. Returns Status().
  TFrameStatus Feed(const uint8_t* Data, size_t Size);

  TFrameStatus Status() const { return fStatus; }
  // Bytes still missing for the frame to be whole (0 once it is no longer Incomplete).
  size_t Wanted() const;
  // Bytes taken so far (header included).
  size_t Received() const { return fHeaderFill + fBlock.size(); }
  // Announced block length; valid once the header is in.
  uint32_t Length() const { return fLength; }

  uint32_t Command() const { return fCommand; }
  uint32_t Sender() const { return fSender; }
  const std::vector<uint8_t>& Block() const { return fBlock; }
  // Hands the block over without a copy; the reader is spent afterwards.
  std::vector<uint8_t> TakeBlock() { return std::move(fBlock); }

private:
  TFrameStatus fStatus = TFrameStatus::Incomplete;
  uint8_t fHeader[cFrameHeaderSize] = {};
  size_t fHeaderFill = 0;
  uint32_t fCommand = 0;
  uint32_t fSender = 0;
  uint32_t fLength = 0;
  std::vector<uint8_t> fBlock;
};

// The whole of Data read as one connection's bytes.
TFrameStatus ParseFrame(const uint8_t* Data, size_t Size, TFrameReader& Reader);
