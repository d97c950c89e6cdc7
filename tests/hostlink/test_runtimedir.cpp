#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(RuntimeDirectory, RefusesWhatOthersCouldUse) {
  struct Case {
    const char* Name;
    mode_t Mode;            // for a directory
    const char* Kind;       // "dir", "file" or "link"
    bool Inner;             // the lernova directory rather than the runtime directory
    const char* Reason;
  } const Cases[] = {
      {"world", 0777, "dir", false, "other users may write to it"},
      {"others", 0702, "dir", false, "other users may write to it"},
      {"group", 0720, "dir", false, "other users may write to it"},
      {"inner", 0703, "dir", true, "other users may write to it"},
      {"file", 0600, "file", false, "it is not a directory"},
      {"link", 0700, "link", false, "it is a symbolic link"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::string Run = Root() + "/" + C.Name;
    const std::string Bad = C.Inner ? Run + "/lernova" : Run;
    if (C.Inner) {
      ASSERT_EQ(mkdir(Run.c_str(), 0700), 0);
    }
    if (std::string(C.Kind) == "dir") {
      ASSERT_EQ(mkdir(Bad.c_str(), 0700), 0);
      ASSERT_EQ(chmod(Bad.c_str(), C.Mode), 0);
    } else if (std::string(C.Kind) == "file") {
      std::ofstream(Bad) << "x";
    } else {
      ASSERT_EQ(mkdir((Root() + "/target").c_str(), 0700), 0);
      ASSERT_EQ(symlink((Root() + "/target").c_str(), Bad.c_str()), 0);
    }
    setenv("XDG_RUNTIME_DIR", Run.c_str(), 1);
    try {
      EndpointDir();
      ADD_FAILURE() << "accepted " << Bad;
    } catch (const ERuntimeDirError& E) {
      EXPECT_EQ(E.Message(), "Refusing the runtime directory \"" + Bad + "\": " + C.Reason);
    }
  }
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
}

}  // namespace
