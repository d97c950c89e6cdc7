/*
 * Tests ReadRegString, which picks the INI file by registry root. HKEY_CURRENT_USER and root 0
 * read only the user file, and HKEY_LOCAL_MACHINE reads only the system file, with no fallback
 * between the two. Any other root, unknown key path or empty value name gives an empty string.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "numlib/inputfuncs.h"
#include "platform/settingsregistry.h"

namespace {

// The registry stand-in reads INI files below the XDG configuration directories, which the settings
// library takes from the environment once; so they are set before any test runs.
struct TRegistryDirs {
  std::filesystem::path Root;
  TRegistryDirs() {
    // mkdtemp replaces the trailing XXXXXX in place, so the template must be a writable array; it
    // creates the directory and returns its name.
    char Template[] = "/tmp/zorbat-registry-XXXXXX";
    Root = mkdtemp(Template);
    setenv("XDG_CONFIG_HOME", (Root / "user").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (Root / "system").c_str(), 1);
    // Values of the top key sit in [General], and a deeper key path becomes a group such as
    // [demon/sub].
    Write("user/Orlix/doranth.conf", "[General]\nTop=user-top\n[demon]\nViewerHandle=user-viewer\n");
    Write("system/Orlix/doranth.conf",
          "[demon]\nViewerHandle=7\nOnlySystem=sys\n[demon/sub]\nDeep=deep value\n");
    UseSettingsRegistry();
  }
  ~TRegistryDirs() { std::filesystem::remove_all(Root); }
  void Write(const std::string& Name, const std::string& Text) {
    std::filesystem::create_directories((Root / Name).parent_path());
    std::ofstream(Root / Name) << Text;
  }
};
// Built at namespace scope, so the environment and files are ready before main runs any test, and
// the tree is removed at exit.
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

// Without a reader (a program without the desktop part) no key opens.
TEST(ReadRegString, WithoutAReaderNothingOpens) {
  SetRegistryReader(nullptr);
  EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\doranth\\demon", "ViewerHandle"), "");
  // Puts the reader back, because later tests in the same run use it.
  UseSettingsRegistry();
  EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, "\\Software\\Orlix\\doranth\\demon", "ViewerHandle"), "7");
}

}  // namespace
