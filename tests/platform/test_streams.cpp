/*
 * Tests TMemoryStream and TFileStream through their shared TStream calls. Read comes back short at
 * the end, while ReadBuffer and WriteBuffer throw EReadError or EWriteError on any short transfer.
 * A file that cannot be opened or created throws EFOpenError or EFCreateError. Each file test
 * works in its own temporary directory, made in SetUp and removed in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/exceptions.h"
#include "platform/streams.h"

namespace {

// Reads the whole stream from the start and leaves the position at the end; a short read throws
// rather than leaving zeros in the text.
std::string ReadAll(TStream& S) {
  std::string Text(static_cast<size_t>(S.Size()), '\0');
  S.SetPosition(0);
  S.ReadBuffer(Text.data(), S.Size());
  return Text;
}

TEST(MemoryStream, ReadsWritesAndSeeks) {
  TMemoryStream S;
  S.WriteBuffer("hello world", 11);
  EXPECT_EQ(S.Size(), 11);
  EXPECT_EQ(S.Position(), 11);
  S.SetPosition(6);
  char Buffer[16] = {};
  EXPECT_EQ(S.Read(Buffer, 16), 5);  // short at the end, no error
  EXPECT_STREQ(Buffer, "world");
  EXPECT_EQ(S.Read(Buffer, 16), 0);
  EXPECT_EQ(S.Seek(-5, soEnd), 6);
  EXPECT_EQ(S.Seek(-100, soCurrent), 0);  // never before the start
  S.SetPosition(13);                      // beyond the end: a write fills the gap with zeros
  S.WriteBuffer("!", 1);
  EXPECT_EQ(ReadAll(S), std::string("hello world\0\0!", 14));
  // Truncating to 5 also pulls the position back from 14 to 5.
  S.SetSize(5);
  EXPECT_EQ(S.Position(), 5);
  EXPECT_EQ(ReadAll(S), "hello");
}

TEST(MemoryStream, ReadBufferPastTheEndRaises) {
  TMemoryStream S;
  S.WriteBuffer("abc", 3);
  S.SetPosition(1);
  char Buffer[4];
  try {
    S.ReadBuffer(Buffer, 3);
    FAIL() << "no exception";
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "Stream read error");
  }
  S.SetPosition(0);
  EXPECT_NO_THROW(S.ReadBuffer(Buffer, 0));  // an empty read is never short
}

TEST(MemoryStream, AWriteMemoryCannotHoldComesBackShort) {
  TMemoryStream S;
  // No memory block can reach this position, so Write stores nothing and reports 0, and the size
  // stays 0.
  S.Seek(INT64_MAX, soBeginning);
  EXPECT_EQ(S.Write("x", 1), 0);
  EXPECT_THROW(S.WriteBuffer("x", 1), EWriteError);
  EXPECT_EQ(S.Size(), 0);
}

class FileStreamTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The random seed and the test name keep each run and each test in a directory of its own.
    Dir = std::filesystem::temp_directory_path() /
          ("zorbat-streams-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::filesystem::path Dir;
};

TEST_F(FileStreamTest, CreatesReadsAndCopies) {
  const std::string Name = (Dir / "a.bin").string();
  {
    TFileStream F(Name, fmCreate);
    F.WriteBuffer("0123456789", 10);
  }
  TFileStream F(Name, fmOpenRead);
  EXPECT_EQ(F.Size(), 10);
  F.SetPosition(4);
  TMemoryStream M;
  // CopyFrom takes 3 bytes from F's current position 4, giving "456".
  M.CopyFrom(F, 3);
  EXPECT_EQ(ReadAll(M), "456");
  M.LoadFromFile(Name);
  EXPECT_EQ(ReadAll(M), "0123456789");
  char Buffer[20];
  F.SetPosition(8);
  // From position 8, only 2 of the 5 bytes remain.
  EXPECT_THROW(F.ReadBuffer(Buffer, 5), EReadError);
}

TEST_F(FileStreamTest, OpenAndCreateFailuresNameTheFile) {
  const std::string Missing = (Dir / "missing.itl").string();
  try {
    TFileStream F(Missing, fmOpenRead);
    FAIL() << "no exception";
  } catch (const EFOpenError& E) {
    // rfind from position 0 only checks that the message begins with the quoted name; the text
    // after it is not checked.
    EXPECT_EQ(std::string(E.what()).rfind("Cannot open file \"" + Missing + "\". ", 0), 0u) << E.what();
  }
  EXPECT_THROW(TFileStream((Dir / "no" / "dir.bin").string(), fmCreate), EFCreateError);
  TMemoryStream M;
  EXPECT_THROW(M.LoadFromFile(Missing), EFOpenError);
}

}  // namespace
