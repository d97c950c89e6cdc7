/*
 * Checks the frame codec. A frame is a 12-byte header of three little-endian 32-bit fields
 * (command, sender, block length) followed by the block. TFrameReader takes bytes in any slices
 * and answers Incomplete, Complete, TooShort or TooLong, while ParseFrame reads a whole buffer at
 * once. The length is judged as soon as the header is whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hostlink/frame.h"

namespace {

// A header announcing Length block bytes, none of which follow.
std::vector<uint8_t> Header(uint32_t Command, uint32_t Sender, uint32_t Length) {
  // Encodes an empty frame, then overwrites bytes 8 to 11, the length field, least significant
  // byte first; e.g. Length 0x0102 becomes 02 01 00 00.
  std::vector<uint8_t> Bytes = EncodeFrame(Command, Sender, nullptr, 0);
  for (int I = 0; I < 4; ++I) Bytes[8 + I] = static_cast<uint8_t>(Length >> (8 * I));
  return Bytes;
}

TEST(Frame, EncodesLittleEndianAndParsesBack) {
  const std::vector<uint8_t> Block = {1, 2, 3, 4, 5, 6, 7, 8, 0xAB};
  // Every byte of the two fields differs, so a swapped order or endianness shows in the
  // comparison.
  const std::vector<uint8_t> Frame = EncodeFrame(0x04030201, 0x0C0B0A09, Block.data(), Block.size());
  const std::vector<uint8_t> Expected = {0x01, 0x02, 0x03, 0x04, 0x09, 0x0A, 0x0B, 0x0C, 9, 0, 0, 0,
                                         1,    2,    3,    4,    5,    6,    7,    8,    0xAB};
  EXPECT_EQ(Frame, Expected);

  TFrameReader Reader;
  ASSERT_EQ(ParseFrame(Frame.data(), Frame.size(), Reader), TFrameStatus::Complete);
  EXPECT_EQ(Reader.Command(), 0x04030201u);
  EXPECT_EQ(Reader.Sender(), 0x0C0B0A09u);
  EXPECT_EQ(Reader.Block(), Block);
}

// The announced length decides at once, before any block byte has come: below the stamp, over
// 64 MiB, or worth waiting for.
TEST(Frame, AnnouncedLengthIsJudgedAtTheHeader) {
  // Lengths below 8 cannot hold the stamp and are TooShort; up to cMaxBlockSize the reader waits,
  // and one more is TooLong.
  struct Case {
    uint32_t Length;
    TFrameStatus Status;
  } const Cases[] = {
      {0, TFrameStatus::TooShort},
      {7, TFrameStatus::TooShort},
      {8, TFrameStatus::Incomplete},
      {cMaxBlockSize, TFrameStatus::Incomplete},
      {cMaxBlockSize + 1, TFrameStatus::TooLong},
      {0xFFFFFFFFu, TFrameStatus::TooLong},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Length);
    const std::vector<uint8_t> Bytes = Header(4100, 33, C.Length);
    TFrameReader Reader;
    // One byte short of the header decides nothing yet.
    EXPECT_EQ(Reader.Feed(Bytes.data(), Bytes.size() - 1), TFrameStatus::Incomplete);
    EXPECT_EQ(Reader.Feed(Bytes.data() + Bytes.size() - 1, 1), C.Status);
    EXPECT_EQ(Reader.Length(), C.Length);
    // Wanted keeps the announced length while waiting and drops to 0 once the length is refused.
    EXPECT_EQ(Reader.Wanted(), C.Status == TFrameStatus::Incomplete ? C.Length : 0u);
    EXPECT_TRUE(Reader.Block().empty());
  }
}

TEST(Frame, ByteByByteGivesTheSameFrameAndIgnoresWhatFollows) {
  std::vector<uint8_t> Block(20);
  for (size_t I = 0; I < Block.size(); ++I) Block[I] = static_cast<uint8_t>(I * 7);
  std::vector<uint8_t> Bytes = EncodeFrame(4097, 1234, Block.data(), Block.size());
  // Three bytes after the frame that the reader must not take.
  Bytes.insert(Bytes.end(), {0xEE, 0xEE, 0xEE});

  TFrameReader Reader;
  for (size_t I = 0; I < Bytes.size(); ++I) {
    // With a 20-byte block the frame ends at index 31 (31 + 1 >= 12 + 20); from there on, the
    // trailing bytes included, every feed reports Complete.
    const bool Whole = I + 1 >= cFrameHeaderSize + Block.size();
    EXPECT_EQ(Reader.Feed(&Bytes[I], 1), Whole ? TFrameStatus::Complete : TFrameStatus::Incomplete) << I;
  }
  EXPECT_EQ(Reader.Block(), Block);
  // Received counts the 32 frame bytes only, so the trailing ones were ignored.
  EXPECT_EQ(Reader.Received(), cFrameHeaderSize + Block.size());
  EXPECT_EQ(Reader.Wanted(), 0u);
}

}  // namespace
