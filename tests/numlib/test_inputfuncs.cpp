#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "numlib/inputfuncs.h"

namespace {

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
    EXPECT_EQ(S.Position(), static_cast<int64_t>(Before + 2)) << Before;
  }
}

TEST(ReadUpTo, EmptyShortAndDelimiterlessStreamsEndCleanly) {
  for (const char* Text : {"", "x", "no delimiter here"}) {
    TMemoryStream S = StreamOf(Text);
    int Found = 7;
    std::string Piece;
    ReadUpTo(S, "<end>", Found, Piece);
    EXPECT_EQ(Found, -1) << Text;
  }
  TMemoryStream S = StreamOf("abc");
  int Found;
  std::string Piece;
  ReadUpTo(S, "", Found, Piece);
  EXPECT_EQ(Found, -1);
  // A long text without the delimiter is read once, not searched again and again.
  TMemoryStream Long = StreamOf(std::string(8 << 20, 'q'));
  ReadUpTo(Long, "<end>", Found, Piece);
  EXPECT_EQ(Found, -1);
}

// The registry stand-in reads INI files below the XDG configuration directories, which the settings
// library takes from the environment once; so they are set before any test runs.
struct TRegistryDirs {
  std::filesystem::path Root;
  TRegistryDirs() {
    char Template[] = "/tmp/zorbat-registry-XXXXXX";
    Root = mkdtemp(Template);
    setenv("XDG_CONFIG_HOME", (Root / "user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (Root / "system").c_str(), 1);
    Write("user/Orlix/doranth.conf", "[General]\nTop=user-top\n[demon]\nViewerHandle=user-viewer\n");
    Write("system/Orlix/doranth.conf",
          "[demon]\nViewerHandle=7\nOnlySystem=sys\n[demon/sub]\nDeep=deep value\n");
  }
  ~TRegistryDirs() { std::filesystem::remove_all(Root); }
  void Write(const std::string& Name, const std::string& Text) {
    std::filesystem::create_directories((Root / Name).parent_path());
    std::ofstream(Root / Name) << Text;
  }
};
const TRegistryDirs RegistryDirs;

TEST(ReadRegString, ReadsTheRootsOwnFileOnly) {
  struct Case {
    HKEY Root;
    const char* Key;
    const char* Value;
    const char* Text;
  };
  const Case Cases[] = {
      {HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\doranth\\demon", "ViewerHandle", "7"},
      {HKEY_CURRENT_USER, "\\Software\\Orlix\\doranth\\demon", "ViewerHandle", "user-viewer"},
      {0, "\\Software\\Orlix\\doranth\\demon", "ViewerHandle", "user-viewer"},
      {HKEY_CURRENT_USER, "\\Software\\Orlix\\doranth\\demon", "OnlySystem", ""},  // no fallback
      {HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\doranth\\demon\\sub", "Deep", "deep value"},
      {HKEY_CURRENT_USER, "\\Software\\Orlix\\doranth", "Top", "user-top"},
      {HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\doranth\\missing", "ViewerHandle", ""},
      {HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\other\\demon", "ViewerHandle", ""},
      {HKEY_LOCAL_MACHINE, "\\Software\\Orlix", "ViewerHandle", ""},
      {HKEY_LOCAL_MACHINE, "\\Hardware\\Orlix\\doranth\\demon", "ViewerHandle", ""},
      {HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\doranth\\demon", "", ""},
      {HKEY_CLASSES_ROOT, "\\Software\\Orlix\\doranth\\demon", "ViewerHandle", ""},
  };
  for (const Case& C : Cases) EXPECT_EQ(ReadRegString(C.Root, C.Key, C.Value), C.Text) << C.Key << " " << C.Value;
}

}  // namespace
