#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hostlink/runtimedir.h"
#include "hostlink_fixture.h"

namespace {

using RuntimeDirectory = TempRuntimeTest;

mode_t ModeOf(const std::string& Path) {
  struct stat Info {};
  EXPECT_EQ(lstat(Path.c_str(), &Info), 0) << Path;
  return Info.st_mode & 07777;
}

TEST_F(RuntimeDirectory, ComesFromTheEnvironmentOrTmp) {
  EXPECT_EQ(RuntimeDirPath(), Root());
  const std::string Fallback = "/tmp/zorbat-" + std::to_string(geteuid());
  setenv("XDG_RUNTIME_DIR", "", 1);
  EXPECT_EQ(RuntimeDirPath(), Fallback);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(RuntimeDirPath(), Fallback);
}

// A restrictive umask must not leave the owner locked out of his own directories.
TEST_F(RuntimeDirectory, CreatesBothLevelsWithMode0700) {
  const std::string Run = Root() + "/run";
  setenv("XDG_RUNTIME_DIR", Run.c_str(), 1);
  const mode_t OldMask = umask(0277);
  std::string Endpoints;
  EXPECT_NO_THROW(Endpoints = EndpointDir());
  umask(OldMask);
  EXPECT_EQ(Endpoints, Run + "/lernova");
  EXPECT_EQ(ModeOf(Run), 0700u);
  EXPECT_EQ(ModeOf(Endpoints), 0700u);
  EXPECT_NO_THROW(EndpointDir());  // existing and fine: used as it is
}

// $XDG_RUNTIME_DIR is the user's: refused when others could use it, but never changed. A trailing
// slash must not hide a symbolic link.
TEST_F(RuntimeDirectory, RefusesAUserDirectoryOthersCouldUse) {
  struct Case {
    const char* Name;
    mode_t Mode;       // for a directory
    const char* Kind;  // "dir", "file" or "link"
    const char* Suffix;  // appended to the path in XDG_RUNTIME_DIR
    const char* Reason;
  } const Cases[] = {
      {"world", 0777, "dir", "", "other users may write to it"},
      {"others", 0702, "dir", "", "other users may write to it"},
      {"group", 0720, "dir", "/", "other users may write to it"},
      {"file", 0600, "file", "", "it is not a directory"},
      {"link", 0700, "link", "", "it is a symbolic link"},
      {"slashlink", 0700, "link", "/", "it is a symbolic link"},
      {"slashes", 0700, "link", "///", "it is a symbolic link"},
  };
  ASSERT_EQ(mkdir((Root() + "/target").c_str(), 0700), 0);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Bad = Root() + "/" + C.Name;
    if (std::string(C.Kind) == "dir") {
      ASSERT_EQ(mkdir(Bad.c_str(), 0700), 0);
      ASSERT_EQ(chmod(Bad.c_str(), C.Mode), 0);
    } else if (std::string(C.Kind) == "file") {
      std::ofstream(Bad) << "x";
    } else {
      ASSERT_EQ(symlink((Root() + "/target").c_str(), Bad.c_str()), 0);
    }
    setenv("XDG_RUNTIME_DIR", (Bad + C.Suffix).c_str(), 1);
    try {
      EndpointDir();
      ADD_FAILURE() << "accepted " << Bad;
    } catch (const ERuntimeDirError& E) {
      EXPECT_EQ(E.Message(), "Refusing the runtime directory \"" + Bad + "\": " + C.Reason);
    }
    if (std::string(C.Kind) == "dir") {
      EXPECT_EQ(ModeOf(Bad), C.Mode);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(Root() + "/target/lernova"));
  setenv("XDG_RUNTIME_DIR", "relative/run", 1);
  EXPECT_THROW(EndpointDir(), ERuntimeDirError);
}

// The directories the program makes for itself are 0700 whatever state they are found in; one that is
// not a directory of this user is refused. The user's own runtime directory keeps its mode.
TEST_F(RuntimeDirectory, MendsTheModeOfItsOwnDirectoriesOnly) {
  const mode_t OldMask = umask(0);
  const std::string Run = Root() + "/run";
  ASSERT_EQ(mkdir(Run.c_str(), 0711), 0);
  ASSERT_EQ(mkdir((Run + "/lernova").c_str(), 0757), 0);
  setenv("XDG_RUNTIME_DIR", (Run + "/").c_str(), 1);
  EXPECT_EQ(EndpointDir(), Run + "/lernova");
  EXPECT_EQ(ModeOf(Run), 0711u);
  EXPECT_EQ(ModeOf(Run + "/lernova"), 0700u);

  // What /tmp/zorbat-<uid> goes through when there is no XDG_RUNTIME_DIR.
  const std::string Fallback = Root() + "/zorbat-fallback";
  ASSERT_EQ(mkdir(Fallback.c_str(), 0755), 0);
  EXPECT_NO_THROW(EnsureOwnPrivateDir(Fallback));
  EXPECT_EQ(ModeOf(Fallback), 0700u);
  EXPECT_NO_THROW(EnsureOwnPrivateDir(Root() + "/fresh"));
  EXPECT_EQ(ModeOf(Root() + "/fresh"), 0700u);
  ASSERT_EQ(symlink(Fallback.c_str(), (Root() + "/planted").c_str()), 0);
  std::ofstream(Root() + "/plain") << "x";
  umask(OldMask);
  for (const char* Bad : {"planted", "plain"}) EXPECT_THROW(EnsureOwnPrivateDir(Root() + "/" + Bad), ERuntimeDirError) << Bad;
  EXPECT_EQ(ModeOf(Fallback), 0700u);
}

// Giving a directory away needs root; an ordinary user cannot make one of another owner to test with.
TEST_F(RuntimeDirectory, RefusesAnotherUsersDirectory) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a directory to another user";
  const std::string Run = Root() + "/theirs";
  ASSERT_EQ(mkdir(Run.c_str(), 0700), 0);
  ASSERT_EQ(chown(Run.c_str(), 65534, 65534), 0);
  setenv("XDG_RUNTIME_DIR", Run.c_str(), 1);
  try {
    RuntimeDir();
    ADD_FAILURE() << "accepted " << Run;
  } catch (const ERuntimeDirError& E) {
    EXPECT_EQ(E.Message(), "Refusing the runtime directory \"" + Run + "\": it belongs to another user (uid 65534)");
  }
  // Nor is another user's lernova directory taken over, whatever its mode.
  const std::string Mine = Root() + "/mine";
  ASSERT_EQ(mkdir(Mine.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((Mine + "/lernova").c_str(), 0755), 0);
  ASSERT_EQ(chown((Mine + "/lernova").c_str(), 65534, 65534), 0);
  setenv("XDG_RUNTIME_DIR", Mine.c_str(), 1);
  EXPECT_THROW(EndpointDir(), ERuntimeDirError);
  EXPECT_EQ(ModeOf(Mine + "/lernova"), 0755u);
}

}  // namespace
