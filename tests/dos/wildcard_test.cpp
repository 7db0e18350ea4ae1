/*
 * Runs pairs of pattern and file name through DosWildcard and compares the answer of Matches.
 * Patterns and names are treated differently: an overlong pattern is cut to 8.3, while a name that
 * does not fit 8.3 matches nothing, not even "*.*". The directory entries "." and ".." are names
 * of their own that "*.*" does match.
 */
#include "dos/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(DosWildcardTest, MatchesOnTheEightThreeForm) {
  const std::vector<WildcardCase> cases = {
      {"*.*", "README.TXT", true},
      {"*.*", "README", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "README", true},
      {"*", "README.TXT", false},
      {"*.", "README", true},
      {"*.", "README.TXT", false},
      {"README", "README", true},
      {"README", "README.TXT", false},
      {"readme.txt", "README.TXT", true},
      {"README.TXT", "readme.txt", true},
      {"?", "A", true},
      {"?", "AB", false},
      {"???", "AB", true},
      {"A?.?", "A.B", true},
      {"A?.?", "AB.CD", false},
      {"*.T?", "A.T", true},
      {"*.T?", "A.TXT", false},
      {"R*.T*", "README.TXT", true},
      {"R*ZZZ.TXT", "README.TXT", true},  // the rest of the base after "*" is not looked at
      {"*X.TXT", "README.TXT", true},
      {"README.TEXT", "README.TEX", true},       // the extension is cut to three
      {"READMEFILE.TXT", "READMEFI.TXT", true},  // the base name is cut to eight
      {"READMEFILE.TXT", "README.TXT", false},
      {"A.B.C", "A.B", true},
      {".", ".", true},
      {".", "..", false},
      {"..", "..", true},
      {"..", ".", false},
      {"?.*", ".", true},
      {"*.*", "LONGLABE.L12", true},
      {"*.*", "TOOLONGNAME", false},
      {"*.*", "A.LONG", false},
      {"*.*", "A.B.C", false},
      {"*.*", "A..", false},
      {"*.*", "...", false},
      {"*.*", ".A", false},
      {"*.*", "A.", true},
      {"*.*", "", false},
      {"*.*", "ABCDEFGH.ABCD", false},
      {"*.?", "A.B", true},  // looks like "every name" but is not
      {"*.?", "A.BC", false},
      {"?*.*", "README.TXT", true},
      {"?*.*", "A.B.C", false},
      {"", "A", false},
      {".TXT", "A.TXT", false},
      {"A B.TXT", "A B.TXT", true},
      {"\xE4*.*", "\xE4RGER.TXT", true},
      {"\xE4*.*", "\xC4RGER.TXT", false},  // only a to z compare without case
  };
  for (const WildcardCase& c : cases) {
    // Every row runs through the same assertion, so the trace is what tells which pair failed.
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(DosWildcard(c.pattern).Matches(c.name), c.matches);
  }
}

}  // namespace
}  // namespace tav
