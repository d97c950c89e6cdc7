/*
 * Helpers on byte strings that fold letter case by making lowercase copies and searching those.
 * ASCII folding keeps the length, so an offset found in a folded copy points at the same byte of
 * the original text; that is how ReplaceAll copies the source's own letters and FindOccurrence
 * reports positions in Text.
 */
#include "numlib/textfuncs.h"

#include <algorithm>

namespace {

// Code points of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t Windows1252ToUnicode(unsigned char Byte) {
  // Bytes below 0x80 and from 0xA0 on are already their own code point.
  return Byte >= 0x80 && Byte < 0xA0 ? Windows1252High[Byte - 0x80] : char16_t{Byte};
}

std::string LowerCaseAscii(std::string_view S) {
  std::string Result(S);
  for (char& C : Result)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C + ('a' - 'A'));
  return Result;
}

int FindOccurrence(std::string_view Pattern, std::string_view Text, int StartPos, bool IgnoreCase,
                   int Count) {
  if (Pattern.empty() || Count <= 0) return 0;
  std::string LowerPattern, LowerText;
  if (IgnoreCase) {
    LowerPattern = LowerCaseAscii(Pattern);
    LowerText = LowerCaseAscii(Text);
    // The views now point at the local lowercase copies, which live until the function returns.
    Pattern = LowerPattern;
    Text = LowerText;
  }
  // StartPos is 1-based; 0 or less starts at the first byte, and a start past the end finds
  // nothing.
  size_t From = static_cast<size_t>(std::max(StartPos, 1) - 1);
  for (;;) {
    const size_t Found = Text.find(Pattern, From);
    if (Found == std::string_view::npos) return 0;
    // Pattern "aa" in "aaaa" with Count 2: the first hit is at 0, the search resumes at 2, the
    // second hit is at 2, giving 3.
    if (--Count == 0) return static_cast<int>(Found + 1);
    From = Found + Pattern.size();
  }
}

std::string ReplaceAll(std::string_view Source, std::string_view Pattern, std::string_view Replacement,
                       bool IgnoreCase) {
  if (Pattern.empty()) return std::string(Source);
  // Searching only what follows each replacement means the result is the source with each
  // non-overlapping occurrence, found left to right, swapped: built in one pass here.
  const std::string LowerSource = IgnoreCase ? LowerCaseAscii(Source) : std::string();
  const std::string LowerPattern = IgnoreCase ? LowerCaseAscii(Pattern) : std::string();
  // A hit offset in Haystack is used directly on Source, so the pieces kept between hits keep
  // their original case.
  const std::string_view Haystack = IgnoreCase ? std::string_view(LowerSource) : Source;
  const std::string_view Needle = IgnoreCase ? std::string_view(LowerPattern) : Pattern;

  std::string Result;
  size_t From = 0;
  for (size_t Found; (Found = Haystack.find(Needle, From)) != std::string_view::npos;
       From = Found + Needle.size()) {
    // Copies the source bytes between the end of the previous hit and this one.
    Result.append(Source, From, Found - From);
    Result.append(Replacement);
  }
  // The rest after the last hit; when that hit ends the source, this appends nothing.
  Result.append(Source, From);
  return Result;
}

std::string TrimBlanks(std::string_view S) {
  const size_t First = S.find_first_not_of(' ');
  if (First == std::string_view::npos) return std::string();
  // First was found, so find_last_not_of finds a non-blank at or after it and the length is at
  // least 1.
  return std::string(S.substr(First, S.find_last_not_of(' ') - First + 1));
}
