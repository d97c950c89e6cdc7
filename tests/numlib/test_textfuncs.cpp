/*
 * Tests three string helpers. FindOccurrence returns the 1-based position of the Count-th
 * non-overlapping match at or after StartPos, or 0 when there is none. ReplaceAll replaces every
 * match from left to right, and TrimBlanks strips spaces only.
 */
#include <gtest/gtest.h>

#include <string>

#include "numlib/textfuncs.h"

namespace {

TEST(FindOccurrence, Table) {
  struct Case {
    const char* Pattern;
    const char* Text;
    int StartPos;
    bool IgnoreCase;
    int Count;
    int Position;
  };
  // Worked: "ab" in "xxabab" occurs at 3 and 5, so from position 1 the second match is 5 and a
  // third gives 0. A StartPos of 0 or below counts as 1 and one past the end gives 0, while a
  // Count of 0 or below, or an empty pattern, gives 0. In "aaaa" the second "aa" is at 3, not 2.
  const Case Cases[] = {
      {"ab", "xxabab", 1, false, 2, 5}, {"ab", "xxabab", 4, false, 1, 5}, {"ab", "xxabab", 1, false, 3, 0},
      {"ab", "xxabab", 0, false, 1, 3}, {"ab", "xxabab", -7, false, 1, 3}, {"ab", "xxabab", 99, false, 1, 0},
      {"aa", "aaaa", 1, false, 2, 3},   // occurrences do not overlap
      {"aa", "aaa", 1, false, 2, 0},    {"AB", "xxabab", 1, false, 1, 0}, {"AB", "xxaBab", 1, true, 2, 5},
      {"", "abc", 1, false, 1, 0},      {"a", "abc", 1, false, 0, 0},     {"a", "abc", 1, false, -1, 0},
      {"\xc4", "\xe4\xc4", 1, true, 1, 2},  // bytes above 127 are not case-folded
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FindOccurrence(C.Pattern, C.Text, C.StartPos, C.IgnoreCase, C.Count), C.Position)
        << C.Pattern << " in " << C.Text << " from " << C.StartPos << " #" << C.Count;
}

TEST(ReplaceAll, Table) {
  struct Case {
    const char* Source;
    const char* Pattern;
    const char* Replacement;
    bool IgnoreCase;
    const char* Result;
  };
  // An empty pattern leaves the source unchanged. Case-insensitive "tl_" removes both prefixes of
  // "TL_TL_x", and replacing every "ab" in "abab" with nothing leaves an empty string.
  const Case Cases[] = {
      {"aaa", "a", "aa", false, "aaaaaa"},  // the inserted text is never searched again
      {"Value %1 of %1", "%1", "7", false, "Value 7 of 7"},
      {"aXbxc", "x", "-", true, "a-b-c"},   {"aXbxc", "x", "-", false, "aXb-c"},
      {"abc", "", "zz", false, "abc"},      {"", "a", "b", false, ""},
      {"abab", "ab", "", false, ""},        {"TL_TL_x", "tl_", "", true, "x"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ReplaceAll(C.Source, C.Pattern, C.Replacement, C.IgnoreCase), C.Result) << C.Source;
}

TEST(TrimBlanks, OnlyBlanksGo) {
  EXPECT_EQ(TrimBlanks("  abc  "), "abc");
  EXPECT_EQ(TrimBlanks(" "), "");
  EXPECT_EQ(TrimBlanks(""), "");
  // Only spaces are removed; a leading tab and a trailing newline stay.
  EXPECT_EQ(TrimBlanks("\tab c\n "), "\tab c\n");
}

}  // namespace
