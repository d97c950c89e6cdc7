/*
 * Tests ReadUpTo. It reads from the stream's current position up to and including the first
 * case-insensitive match of a delimiter, returns that text in Piece with Found set to 0, and
 * leaves the position just past the match. When no match remains, Found is -1.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "numlib/inputfuncs.h"

namespace {

// Writes the text into a memory stream and rewinds it to 0, so that reading starts at the first
// byte.
TMemoryStream StreamOf(const std::string& Text) {
  TMemoryStream S;
  S.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
  S.SetPosition(0);
  return S;
}

TEST(ReadUpTo, ReadsPieceByPieceIgnoringCase) {
  TMemoryStream S = StreamOf("[a]=one<END>[B]=two<end>tail");
  int Found;
  std::string Piece;
  ReadUpTo(S, "<End>", Found, Piece);
  EXPECT_EQ(Found, 0);
  EXPECT_EQ(Piece, "[a]=one<END>");
  // 12 is the length of "[a]=one<END>", so the next call continues at "[B]".
  EXPECT_EQ(S.Position(), 12);
  ReadUpTo(S, "<End>", Found, Piece);
  EXPECT_EQ(Found, 0);
  EXPECT_EQ(Piece, "[B]=two<end>");
  ReadUpTo(S, "<End>", Found, Piece);
  EXPECT_EQ(Found, -1);
}

TEST(ReadUpTo, DelimiterAcrossAChunkBoundaryAndFarAway) {
  // Put the delimiter across the 256-byte boundary, then after a long run without it.
  for (size_t Before : {250u, 254u, 255u, 256u, 257u, 300'000u}) {
    TMemoryStream S = StreamOf(std::string(Before, 'x') + "]=" + "rest");
    S.SetPosition(0);
    int Found;
    std::string Piece;
    ReadUpTo(S, "]=", Found, Piece);
    EXPECT_EQ(Found, 0) << Before;
    EXPECT_EQ(Piece.size(), Before + 2) << Before;
    // The position must be exactly past "]=", even for the 300000-byte run; a read that stops at a
    // chunk end would leave it elsewhere.
    EXPECT_EQ(S.Position(), static_cast<int64_t>(Before + 2)) << Before;
  }
}

TEST(ReadUpTo, EmptyShortAndDelimiterlessStreamsEndCleanly) {
  for (const char* Text : {"", "x", "no delimiter here"}) {
    TMemoryStream S = StreamOf(Text);
    // Found starts at 7 so the test sees it overwritten with -1.
    int Found = 7;
    std::string Piece;
    ReadUpTo(S, "<end>", Found, Piece);
    EXPECT_EQ(Found, -1) << Text;
  }
  TMemoryStream S = StreamOf("abc");
  int Found;
  std::string Piece;
  // An empty delimiter counts as not found.
  ReadUpTo(S, "", Found, Piece);
  EXPECT_EQ(Found, -1);
  // A long text without the delimiter is read once, not searched again and again.
  TMemoryStream Long = StreamOf(std::string(8 << 20, 'q'));
  ReadUpTo(Long, "<end>", Found, Piece);
  EXPECT_EQ(Found, -1);
}

}  // namespace
