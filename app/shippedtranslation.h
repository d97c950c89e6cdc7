#pragma once
// Which of the shipped translations the window takes when no translation file lies beside the
// program, and where it lies: found from the program's own place, so that an installed tree works
// under any prefix and the build tree works as an installed one does.

#include <string>

// "de" or "en" for the locale the C library reads for messages: the first of LcAll, LcMessages and
// Lang that is set and not empty. German when it is "de" or begins with "de_", "de." or "de@";
// English for anything else ("C", "POSIX", another language, none).
std::string LocaleLanguage(const char* LcAll, const char* LcMessages, const char* Lang);
// The same from the environment (LC_ALL, LC_MESSAGES, LANG).
std::string LocaleLanguage();

// zorbat_<Language>.itl in the data directory of the program at ProgramPath (an absolute path, as
// the kernel gives it): <program's directory>/../share/zorbat in the usual layout.
std::string ShippedTranslationFile(const std::string& ProgramPath, const std::string& Language);
