// The Debian package that cpack made in the build directory, unpacked with dpkg-deb into a folder of
// its own and run from there: the program's version, a simulation and a window start.
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/config.h"
#include "installed_program.h"

namespace {

using namespace installtest;

class DebianPackage : public TempRuntimeTest {
protected:
  void SetUp() override {
    TempRuntimeTest::SetUp();
    Unpacked = Root() + "/unpacked \xC3\xBC";
    const std::string Command = "dpkg-deb -x '" ZORBAT_DEB "' '" + Unpacked + "' 2>'" + Root() + "/dpkg.log'";
    ASSERT_EQ(std::system(Command.c_str()), 0) << ReadAll(Root() + "/dpkg.log");
  }
  std::string Program() const { return Unpacked + "/usr/bin/zorbat"; }
  std::string Field(const std::string& Name) const {
    TProgram Query("/usr/bin/dpkg-deb", {"-f", ZORBAT_DEB, Name}, {}, Root());
    Query.Wait();
    return Query.Out();
  }

  std::string Unpacked;
};

TEST_F(DebianPackage, NamesItsVersionAndComputedDependencies) {
  EXPECT_EQ(Field("Package"), "zorbat\n");
  EXPECT_EQ(Field("Version"), std::string(ZorbatVersion) + "\n");
  const std::string Depends = Field("Depends");
  // From the libraries the binaries load, with the versions they need.
  for (const char* Library :
       {"libc6 (>=", "libqt6widgets6 (>=", "libqt6gui6 (>=", "libstdc++6 (>=", "fonts-liberation"})
    EXPECT_NE(Depends.find(Library), std::string::npos) << Library << " in " << Depends;
}

TEST_F(DebianPackage, UnpackedProgramRuns) {
  TProgram Version(Program(), {"--version"}, {}, Root());
  EXPECT_EQ(Version.Wait(), 0);
  EXPECT_EQ(Version.Out(), "zorbat " + std::string(ZorbatVersion) + "\n");

  TProgram Simulate(
      Program(), {"--simulate", "--coupling", "0", "--observations", "10", "--samples", "100000", "--seed", "1"}, {},
      Root());
  EXPECT_EQ(Simulate.Wait(), 0);
  std::istringstream Csv(Simulate.Out());
  std::string Line;
  int Lines = 0;
  while (std::getline(Csv, Line)) {
    if (Lines == 26) {
      EXPECT_EQ(Line, "25,0,0.04,4356,1.089");
    }
    ++Lines;
  }
  EXPECT_EQ(Lines, 52);
  EXPECT_EQ(Simulate.Err(), "");

  for (const char* Language : {"de", "en"}) {
    const TWindowRun Window = RunWindowOnce(Program(), {"--language", Language}, {}, Root());
    EXPECT_EQ(Window.Status, 0) << Language;
    EXPECT_EQ(Window.Err, "") << Language;
  }
}

}  // namespace
