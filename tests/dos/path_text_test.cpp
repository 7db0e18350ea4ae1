/*
 * Checks the text side of DOS paths: splitting off a drive prefix, resolving a directory text
 * against a current one, and writing the result back as text. Nothing here touches a drive, so
 * names are neither looked up nor shortened. The cases also fix what failure looks like:
 * ResolveDirectory returns false and leaves its output alone, and ResolvedDirectoryText hands its
 * input back.
 */
#include "dos/path_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tav {
namespace {

TEST(DosPathTextTest, DrivePrefix) {
  struct Case {
    std::string_view text;
    int drive;
    std::string_view rest;
  };
  // A colon in second place makes a prefix, whatever stands before it: "1:\" is a bad prefix, not
  // a missing one, and its rest is still split off. Letters count from A as 0 in either case, so
  // "z:" is 25.
  const std::vector<Case> cases = {
      {"C:\\DOS", 2, "\\DOS"},
      {"a:", 0, ""},
      {"z:X", 25, "X"},
      {"\\DOS", kNoDrivePrefix, "\\DOS"},
      {"C", kNoDrivePrefix, "C"},
      {"1:\\", kBadDrivePrefix, "\\"},
      {"@:", kBadDrivePrefix, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const PathText text = SplitDrivePrefix(c.text);
    EXPECT_EQ(text.drive, c.drive);
    EXPECT_EQ(text.rest, c.rest);
  }
  // The length is given because a view made from the bare literal would end at the NUL and leave
  // UpToNul nothing to cut.
  EXPECT_EQ(UpToNul(std::string_view("*.*\0C", 5)), "*.*");
}

TEST(DosPathTextTest, ResolvesAgainstTheCurrentDirectory) {
  struct Case {
    const char* text;
    std::optional<DosPath> result;
  };
  const DosPath current = {"DOCS", "DEEP"};
  // The current directory is two levels deep, so a third ".." would climb above the root and fails
  // instead of stopping there.
  const std::vector<Case> cases = {
      {"", current},
      {"\\", DosPath{}},
      {"X", DosPath{"DOCS", "DEEP", "X"}},
      {"..\\x.y", DosPath{"DOCS", "x.y"}},
      {"\\A\\\\B\\.\\", DosPath{"A", "B"}},
      {"..\\..\\..", std::nullopt},
      {"\\..", std::nullopt},
      {"\\A\\..\\..", std::nullopt},
      {"\\A*", std::nullopt},
      {"\\A?B\\C", std::nullopt},
      // What a name stands for is the drive's to find: a host or a long name may be any of these.
      {"\\...", DosPath{"..."}},
      {"\\.config", DosPath{".config"}},
      {"\\Long Directory.text\\..\\NAME.", DosPath{"NAME."}},
      {"\\A.B.C", DosPath{"A.B.C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The marker shows whether a failed call wrote to its output.
    DosPath out = {"UNTOUCHED"};
    const bool resolved = ResolveDirectory(current, c.text, out);
    EXPECT_EQ(resolved, c.result.has_value());
    EXPECT_EQ(out, c.result.value_or(DosPath{"UNTOUCHED"}));
  }
}

// The text of a resolved directory keeps its names as written; one that names no directory is
// given back unchanged.
TEST(DosPathTextTest, ResolvedDirectoryText) {
  EXPECT_EQ(ResolvedDirectoryText("X", "\\Docs"), "\\Docs\\X");
  EXPECT_EQ(ResolvedDirectoryText("..\\.\\", "\\Docs"), "\\");
  EXPECT_EQ(ResolvedDirectoryText("\\A\\.\\Long Name\\..\\B\\"), "\\A\\B");
  EXPECT_EQ(ResolvedDirectoryText("..", "\\"), "..");
  // The wildcard is refused even though the ".." after it would have removed that component.
  EXPECT_EQ(ResolvedDirectoryText("\\A*\\.."), "\\A*\\..");
}

// The forty names make a text of 230 characters, well beyond the length DOS itself allows a
// directory path.
TEST(DosPathTextTest, LongPathsAreNotCut) {
  DosPath expected;
  std::string text;
  for (int i = 0; i < 40; ++i) {
    expected.push_back("dir" + std::to_string(i));
    text += "\\dir" + std::to_string(i);
  }
  DosPath out;
  ASSERT_TRUE(ResolveDirectory({}, text, out));
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace tav
