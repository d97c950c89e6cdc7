#include "app/shippedtranslation.h"

#include <cstdlib>
#include <filesystem>

#include "app/config.h"

namespace {

bool IsSet(const char* Value) { return Value != nullptr && *Value != '\0'; }

}  // namespace

std::string LocaleLanguage(const char* LcAll, const char* LcMessages, const char* Lang) {
  const char* Locale = IsSet(LcAll) ? LcAll : IsSet(LcMessages) ? LcMessages : IsSet(Lang) ? Lang : "";
  const std::string Name = Locale;
  // The language code, then the territory, the code set or the modifier: de_AT.UTF-8, de@euro.
  const bool German =
      Name.rfind("de", 0) == 0 && (Name.size() == 2 || Name[2] == '_' || Name[2] == '.' || Name[2] == '@');
  return German ? "de" : "en";
}

std::string LocaleLanguage() {
  return LocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string ShippedTranslationFile(const std::string& ProgramPath, const std::string& Language) {
  // The program's path comes with its links resolved, so ".." can be taken away by the letters.
  const std::filesystem::path Directory = std::filesystem::path(ProgramPath).parent_path();
  return (Directory / DataDirFromProgram / ("zorbat_" + Language + ".itl")).lexically_normal().string();
}
