#pragma once
// Text helpers on byte strings. Letter case is folded by ASCII rules only, so bytes above 127 of
// any code page compare as they are.

#include <string>
#include <string_view>

std::string LowerCaseAscii(std::string_view S);

// The code point of a byte of the Windows-1252 code page. The five bytes the code page leaves
// undefined keep their own values, as the platform converts them.
char16_t Windows1252ToUnicode(unsigned char Byte);

// 1-based position of the Count-th occurrence of Pattern that begins at or after StartPos
// (StartPos <= 0 counts as 1); occurrences do not overlap. 0 when there are fewer than Count, when
// Count <= 0 or when Pattern is empty.
int FindOccurrence(std::string_view Pattern, std::string_view Text, int StartPos, bool IgnoreCase,
                   int Count);

// Every occurrence of Pattern replaced, scanning left to right; the inserted text is never searched
// again, so a Replacement that contains Pattern cannot loop. An empty Pattern changes nothing.
std::string ReplaceAll(std::string_view Source, std::string_view Pattern, std::string_view Replacement,
                       bool IgnoreCase);

// S without leading and trailing blanks (character 32 only; tabs and line breaks stay).
std::string TrimBlanks(std::string_view S);
