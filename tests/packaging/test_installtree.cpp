// zorbat installed with cmake --install into a prefix whose name has blanks and non-ASCII letters,
// then used from there with nothing else beside it: the layout, the desktop files as their
// validators see them, and the program's start in each language and with broken translations.
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config.h"
#include "installed_program.h"

namespace {

using namespace installtest;
namespace fs = std::filesystem;

class InstallTree : public TempRuntimeTest {
protected:
  void SetUp() override {
    TempRuntimeTest::SetUp();
    Prefix = Root() + "/zorbat prefix \xC3\xBC\xC3\x9F";
    const std::string Command = "'" ZORBAT_CMAKE "' --install '" ZORBAT_BUILD_DIR "' --prefix '" + Prefix + "' >'" +
                                Root() + "/install.log' 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << ReadAll(Root() + "/install.log");
  }
  std::string Path(const std::string& Relative) const { return Prefix + "/" + Relative; }
  std::string Program() const { return Path("bin/zorbat"); }
  // A tool's exit status and what it printed.
  struct TToolRun {
    int Status;
    std::string Output;
  };
  TToolRun Tool(const std::string& Name, const std::vector<std::string>& Args) const {
    TProgram Run(Name, Args, {}, Root());
    const int Status = Run.Wait();
    return {Status, Run.Out() + Run.Err()};
  }

  std::string Prefix;
};

TEST_F(InstallTree, HoldsTheUsualLayoutAndNothingBesideTheProgram) {
  const std::string Id = ZorbatAppId;
  for (const std::string& File :
       {std::string("bin/zorbat"), std::string("bin/lernova-stand-in-host"), std::string("share/zorbat/zorbat_de.itl"),
        std::string("share/zorbat/zorbat_en.itl"), "share/applications/" + Id + ".desktop",
        "share/metainfo/" + Id + ".metainfo.xml", std::string("share/man/man1/zorbat.1.gz"),
        std::string("share/man/man1/lernova-stand-in-host.1.gz"), std::string("share/doc/zorbat/copyright"),
        std::string("share/doc/zorbat/changelog.gz")})
    EXPECT_TRUE(fs::is_regular_file(Path(File))) << File;
  std::vector<std::string> Beside;
  for (const fs::directory_entry& E : fs::directory_iterator(Path("bin")))
    Beside.push_back(E.path().filename().string());
  std::sort(Beside.begin(), Beside.end());
  EXPECT_EQ(Beside, (std::vector<std::string>{"lernova-stand-in-host", "zorbat"}));
  for (const int Size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string Size2 = std::to_string(Size) + "x" + std::to_string(Size);
    const QImage Icon(QString::fromStdString(Path("share/icons/hicolor/" + Size2 + "/apps/" + Id + ".png")));
    EXPECT_EQ(Icon.width(), Size) << Size2;
    EXPECT_EQ(Icon.height(), Size) << Size2;
  }
}

TEST_F(InstallTree, DesktopEntryAndMetadataPassTheirValidators) {
  const std::string Id = ZorbatAppId;
  const auto Desktop = Tool("/usr/bin/desktop-file-validate", {Path("share/applications/" + Id + ".desktop")});
  EXPECT_EQ(Desktop.Status, 0) << Desktop.Output << "(desktop-file-utils installed?)";
  EXPECT_EQ(Desktop.Output, "");
  const std::string MetainfoFile = Path("share/metainfo/" + Id + ".metainfo.xml");
  const auto Metainfo = Tool("/usr/bin/appstreamcli", {"validate", "--no-net", MetainfoFile});
  EXPECT_EQ(Metainfo.Status, 0) << Metainfo.Output << "(appstream installed?)";
  // The release the store shows is the program's version.
  EXPECT_NE(ReadAll(MetainfoFile).find("<release version=\"" + std::string(ZorbatVersion) + "\""), std::string::npos);
  const std::string Entry = ReadAll(Path("share/applications/" + Id + ".desktop"));
  EXPECT_NE(Entry.find("\nIcon=" + Id + "\n"), std::string::npos) << Entry;
  EXPECT_NE(Entry.find("\nExec=zorbat\n"), std::string::npos) << Entry;
}

TEST_F(InstallTree, ProgramRunsFromThePrefix) {
  TProgram Version(Program(), {"--version"}, {}, Root());
  EXPECT_EQ(Version.Wait(), 0);
  EXPECT_EQ(Version.Out(), "zorbat " + std::string(ZorbatVersion) + "\n");
  // The window finds its translation under the prefix: nothing to say on standard error.
  const TWindowRun Window = RunWindowOnce(Program(), {}, {"LANG=C.UTF-8"}, Root());
  EXPECT_EQ(Window.Status, 0);
  EXPECT_EQ(Window.Err, "");
}

// Each installed translation is replaced by one whose only text is too long, so that the line about
// the cut names the file that was read by its key.
TEST_F(InstallTree, LocaleOrLanguageOptionPicksTheTranslationAndAFileBesideWins) {
  const std::string Long(16385, 'x');
  for (const std::string Language : {"de", "en"})
    WriteAll(Path("share/zorbat/zorbat_" + Language + ".itl"), "[Marker " + Language + "]=" + Long + "|$$");
  struct TCase {
    std::vector<std::string> Env, Args;
    std::string Marker;
  };
  const TCase Cases[] = {
      {{"LANG=de_DE.UTF-8"}, {}, "de"},
      {{"LC_MESSAGES=de_AT", "LANG=en_GB.UTF-8"}, {}, "de"},
      {{"LC_ALL=C", "LC_MESSAGES=de_DE.UTF-8"}, {}, "en"},
      {{"LC_ALL=", "LANG=de_CH.UTF-8"}, {}, "de"},
      {{}, {}, "en"},
      {{"LANG=de_DE.UTF-8"}, {"--language", "en"}, "en"},
      {{"LANG=C"}, {"--language=de"}, "de"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::PrintToString(C.Env) + testing::PrintToString(C.Args));
    const TWindowRun Run = RunWindowOnce(Program(), C.Args, C.Env, Root());
    EXPECT_EQ(Run.Status, 0);
    EXPECT_NE(Run.Err.find("(the first under the key \"marker " + C.Marker + "\")"), std::string::npos) << Run.Err;
  }
  // A translation file beside the program wins over both.
  WriteAll(Path("bin/zorbat.itl"), "[Marker beside]=" + Long + "|$$");
  const TWindowRun Beside = RunWindowOnce(Program(), {"--language", "de"}, {}, Root());
  EXPECT_NE(Beside.Err.find("(the first under the key \"marker beside\")"), std::string::npos) << Beside.Err;
}

TEST_F(InstallTree, BrokenOrMissingTranslationSaysSoInOneLineAndTheWindowComesUp) {
  fs::remove(Path("share/zorbat/zorbat_de.itl"));
  fs::create_directory(Path("share/zorbat/zorbat_de.itl"));
  fs::remove(Path("share/zorbat/zorbat_en.itl"));
  const struct {
    std::string Language, Line;
  } Cases[] = {
      {"de", "zorbat: the translation file \"" + Path("share/zorbat/zorbat_de.itl") +
                 "\" is not a regular file; the texts stay untranslated\n"},
      {"en", "zorbat: the translation file \"" + Path("share/zorbat/zorbat_en.itl") +
                 "\" is missing; the texts stay untranslated\n"},
  };
  for (const auto& C : Cases) {
    const TWindowRun Run = RunWindowOnce(Program(), {"--language", C.Language}, {}, Root());
    EXPECT_EQ(Run.Status, 0) << C.Language;
    EXPECT_EQ(Run.Err, C.Line);
  }
}

TEST_F(InstallTree, UnknownLanguageIsOneLineListingTheLanguages) {
  for (const std::vector<std::string>& Args : {std::vector<std::string>{"--language", "xx"},
                                                std::vector<std::string>{"--language=xx", "page.html"}}) {
    TProgram Run(Program(), Args, WindowEnvironment(Root()), Root());
    EXPECT_EQ(Run.Wait(), 2);
    EXPECT_EQ(Run.Out(), "");
    EXPECT_EQ(Run.Err(), "zorbat: --language must be de or en, not \"xx\"\n");
  }
}

// With no host, a second start hands its parameters to the running window and ends; the first
// goes on until it is told to quit.
TEST_F(InstallTree, SecondStartWithoutAHostEndsAndLeavesTheFirstRunning) {
  TProgram First(Program(), {}, WindowEnvironment(Root(), {"LANG=C"}), Root());
  const uint32_t Window = WaitForProgramWindow();
  ASSERT_NE(Window, 0u);
  TProgram Second(Program(), {"page.html"}, WindowEnvironment(Root(), {"LANG=C"}), Root());
  EXPECT_EQ(Second.Wait(), 0);
  EXPECT_EQ(Second.Err(), "");
  EXPECT_TRUE(First.Running());
  ASSERT_TRUE(SendQuit(Window));
  EXPECT_EQ(First.Wait(), 0);
}

}  // namespace
