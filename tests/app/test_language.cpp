// How a start chooses the window's language and its translation file, and what the command line
// and the manual say of the options.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/cliparse.h"
#include "app/config.h"
#include "app/shippedtranslation.h"

namespace {

// Each row gives LC_ALL, LC_MESSAGES and LANG, and the first set, non-empty one decides:
// {"C.UTF-8", "de_AT", "de_DE"} gives en because LC_ALL wins with C, and {"", "", "de_CH.UTF-8"}
// gives de because empty values are passed over. A value counts as German only when it is "de"
// alone or "de" followed by "_", "@" or "."; "deu", "C", "POSIX" and other languages give en.
TEST(Language, LocaleVariablesInTheOrderTheCLibraryReadsThem) {
  const struct {
    const char *All, *Messages, *Lang, *Language;
  } Cases[] = {
      {nullptr, nullptr, nullptr, "en"},         {"", "", "", "en"},
      {nullptr, nullptr, "de_DE.UTF-8", "de"},   {nullptr, nullptr, "de", "de"},
      {nullptr, nullptr, "de@euro", "de"},       {nullptr, nullptr, "de.ISO-8859-1", "de"},
      {nullptr, nullptr, "deu", "en"},           {nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, "fr_FR.UTF-8", "en"},   {nullptr, "de_AT", "en_US.UTF-8", "de"},
      {"C.UTF-8", "de_AT", "de_DE", "en"},       {"", "", "de_CH.UTF-8", "de"},
      {"de_DE.UTF-8", "en_GB", nullptr, "de"},   {nullptr, "POSIX", "de_DE", "en"},
  };
  // An unset variable prints as "-", so a failing row shows which variables were set.
  for (const auto& C : Cases)
    EXPECT_EQ(LocaleLanguage(C.All, C.Messages, C.Lang), C.Language)
        << (C.All ? C.All : "-") << " " << (C.Messages ? C.Messages : "-") << " " << (C.Lang ? C.Lang : "-");
}

// The translation file lies at the parent of the program's directory, under share/<program
// name>/<program name>_<language>.itl. For example, /usr/bin/zorbat gives
// /usr/share/zorbat/zorbat_de.itl. Spaces and non-ASCII bytes in the path pass through unchanged.
TEST(Language, ShippedTranslationLiesUnderShareBesideBin) {
  EXPECT_EQ(ShippedTranslationFile("/usr/bin/zorbat", "de"), "/usr/share/zorbat/zorbat_de.itl");
  EXPECT_EQ(ShippedTranslationFile("/opt/my tools \xC3\xBC/bin/zorbat", "en"),
            "/opt/my tools \xC3\xBC/share/zorbat/zorbat_en.itl");
  // The build keeps the same layout: build/app/zorbat finds build/share/zorbat.
  EXPECT_EQ(ShippedTranslationFile("/src/build/app/zorbat", "en"), "/src/build/share/zorbat/zorbat_en.itl");
}

// --language opens the window; anything else that begins with "--" asks for a mode without one.
TEST(Language, WindowStartAndItsLanguage) {
  using TArgs = std::vector<std::string>;
  // Window is the expected answer of IsWindowStart. Language is what WindowLanguage returns. Error
  // is the message of the TUsageError it throws, or empty when it throws nothing.
  const struct {
    TArgs Args;
    bool Window;
    std::optional<std::string> Language;
    std::string Error;
  } Cases[] = {
      {{}, true, std::nullopt, ""},
      {{"page.html", "/serverhandle=ab"}, true, std::nullopt, ""},
      {{"--language", "de"}, true, "de", ""},
      {{"page.html", "--language=en"}, true, "en", ""},
      {{"--language", "xx"}, true, std::nullopt, "--language must be de or en, not \"xx\""},
      {{"--language=DE"}, true, std::nullopt, "--language must be de or en, not \"DE\""},
      {{"--language", "d\ne"}, true, std::nullopt, "--language must be de or en, not \"d\\x0Ae\""},
      {{"--language"}, true, std::nullopt, "--language needs a value: de or en"},
      {{"--language="}, true, std::nullopt, "--language needs a value: de or en"},
      {{"--language", "--simulate"}, true, std::nullopt, "--language must be de or en, not \"--simulate\""},
      {{"--language=de", "--language", "en"}, true, std::nullopt, "--language is given twice"},
      {{"--language", "de", "--simulate"}, false, std::nullopt, ""},
      {{"--languages", "de"}, false, std::nullopt, ""},
      {{"--version"}, false, std::nullopt, ""},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::PrintToString(C.Args));
    EXPECT_EQ(IsWindowStart(C.Args), C.Window);
    // WindowLanguage is asked only on window starts, so rows with Window false leave Language and
    // Error unset.
    if (!C.Window) continue;
    // A row that expects an error but gets no throw fails on the empty-Error check. A row that
    // throws skips the Language check.
    try {
      EXPECT_EQ(WindowLanguage(C.Args), C.Language);
      EXPECT_EQ(C.Error, "");
    } catch (const TUsageError& Error) {
      EXPECT_EQ(Error.Message, C.Error);
    }
  }
}

struct TResult {
  int Status;
  std::string Out, Err;
};

// Runs the command line in this process, catching both streams as strings.
TResult RunModes(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  const int Status = RunCommandLine(Args, Out, Err);
  return {Status, Out.str(), Err.str()};
}

TEST(Language, VersionModeAndLanguageBesideAMode) {
  // --version is honoured even after --simulate and before the unknown --bogus: status 0 and only
  // the version line on standard output.
  for (const std::vector<std::string>& Args : {std::vector<std::string>{"--version"},
                                                std::vector<std::string>{"--simulate", "--version", "--bogus"}}) {
    const TResult R = RunModes(Args);
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, std::string("zorbat ") + ZorbatVersion + "\n");
    EXPECT_EQ(R.Err, "");
  }
  // When --help comes first, the help text is printed, not the version.
  EXPECT_EQ(RunModes({"--help", "--version"}).Out.rfind("zorbat - ", 0), 0u);
  // --language beside a mode is a usage error that names that mode. An invalid value is still
  // reported by its own message, as the last line shows.
  const TResult Mixed = RunModes({"--estimate", "--coupling", "5", "--language", "de"});
  EXPECT_EQ(Mixed.Status, ExitUsage);
  EXPECT_EQ(Mixed.Out, "");
  EXPECT_EQ(Mixed.Err, "zorbat: --language is an option of the window, not of --estimate\n");
  EXPECT_EQ(RunModes({"--simulate", "--language", "xx"}).Err, "zorbat: --language must be de or en, not \"xx\"\n");
}

// The help text and the manual page describe every mode and option the parser knows.
TEST(Language, HelpAndManualNameEveryOption) {
  std::ifstream File(std::string(ZORBAT_SOURCE_DIR) + "/packaging/zorbat.1.in");
  const std::string Manual((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(Manual.empty());
  const std::string Help = RunModes({"--help"}).Out;
  // Besides the fixed modes, every entry of the Options and FlagOptions tables is checked. A new
  // option must therefore appear in both the help text and the manual.
  std::vector<std::string> Names{"--simulate", "--estimate", "--help", "--version", OptPng, OptPdf, OptLanguage, OptPopulation};
  for (const TOption& Option : Options) Names.push_back(Option.Name);
  for (const char* Flag : FlagOptions) Names.push_back(Flag);
  for (const std::string& Name : Names) {
    EXPECT_NE(Help.find(Name), std::string::npos) << Name;
    // The manual writes every hyphen as "\-".
    std::string Escaped;
    // For example, "--seed" is looked for as "\-\-seed".
    for (const char C : Name) Escaped += C == '-' ? std::string("\\-") : std::string(1, C);
    EXPECT_NE(Manual.find(Escaped), std::string::npos) << Name;
  }
}

}  // namespace
