#include "numlib/textfuncs.h"

#include <algorithm>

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
    Pattern = LowerPattern;
    Text = LowerText;
  }
  size_t From = static_cast<size_t>(std::max(StartPos, 1) - 1);
  for (;;) {
    const size_t Found = Text.find(Pattern, From);
    if (Found == std::string_view::npos) return 0;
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
  const std::string_view Haystack = IgnoreCase ? std::string_view(LowerSource) : Source;
  const std::string_view Needle = IgnoreCase ? std::string_view(LowerPattern) : Pattern;

  std::string Result;
  size_t From = 0;
  for (size_t Found; (Found = Haystack.find(Needle, From)) != std::string_view::npos;
       From = Found + Needle.size()) {
    Result.append(Source, From, Found - From);
    Result.append(Replacement);
  }
  Result.append(Source, From);
  return Result;
}

std::string TrimBlanks(std::string_view S) {
  const size_t First = S.find_first_not_of(' ');
  if (First == std::string_view::npos) return std::string();
  return std::string(S.substr(First, S.find_last_not_of(' ') - First + 1));
}
