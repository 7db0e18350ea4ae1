#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/locate_run.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using testing_cmdline::BuildTree;
using testing_cmdline::ListedPaths;
using testing_cmdline::Locate;

struct PathCase {
  const char* name;
  const char* argument;
  const char* listDir;
  const char* pattern;
  std::vector<std::string> listed;  // what a "/B" run lists
};
// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// has to stay in the namespace of PathCase. The quotes make blanks at the ends of an argument
// visible.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << '"' << c.argument << '"';
}

class ResolvePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ResolvePathTest, SplitsDirectoryAndPatternAndEntersTheDirectory) {
  test::TestMachine machine;
  BuildTree(machine);
  const auto located = Locate(machine, GetParam().argument);
  // No end status means that the run would go on to the listing.
  EXPECT_FALSE(located.endStatus.has_value());
  EXPECT_EQ(located.printed, "");
  EXPECT_EQ(located.location.listDrive, "C:");
  EXPECT_EQ(located.location.listDir, GetParam().listDir);
  EXPECT_EQ(located.location.pattern, GetParam().pattern);
  // The start directory is kept apart from listDir, because entering the listing directory has
  // already changed the current one.
  EXPECT_EQ(located.location.listDriveStartDir, "\\WORK");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), GetParam().listDir);
}

TEST_P(ResolvePathTest, ListsThePatternInThatDirectory) {
  test::TestMachine machine;
  BuildTree(machine);
  // The blank keeps the switch apart from the path: "\DOS" is run as "\DOS /B".
  const auto result = test::RunTav(machine, std::string(GetParam().argument) + " /B");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ListedPaths(result.bytes), GetParam().listed);
  // Unlike Locate above, a whole run goes back to the start directory before it ends.
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ResolvePathTest,
    testing::Values(
        // clang-format off
        PathCase{"Empty", "", "\\WORK", "*.*", {"C:\\WORK\\W.TXT"}},
        PathCase{"Root", "\\", "\\", "*.*", {"C:\\NOTES", "C:\\R.EXE"}},
        PathCase{"Directory", "\\DOS", "\\DOS", "*.*", {"C:\\DOS\\A.EXE", "C:\\DOS\\B.COM"}},
        // A file, not a directory: a pattern in the root.
        PathCase{"FileInTheRoot", "\\NOTES", "\\", "NOTES", {"C:\\NOTES"}},
        PathCase{"PatternInTheRoot", "\\R.*", "\\", "R.*", {"C:\\R.EXE"}},
        PathCase{"DirectoryWithBackslash", "\\DOS\\", "\\DOS", "*.*", {"C:\\DOS\\A.EXE", "C:\\DOS\\B.COM"}},
        PathCase{"PatternInADirectory", "\\DOS\\*.EXE", "\\DOS", "*.EXE", {"C:\\DOS\\A.EXE"}},
        PathCase{"TwoLevelsDown", "\\DOS\\UTIL", "\\DOS\\UTIL", "*.*", {"C:\\DOS\\UTIL\\U.EXE"}},
        PathCase{"FileInADirectory", "\\DOS\\B.COM", "\\DOS", "B.COM", {"C:\\DOS\\B.COM"}},
        // Two leading "\": a pattern relative to the current directory, without a trial.
        PathCase{"TwoBackslashesForTheCurrentDirectory", "\\\\W.TXT", "\\WORK", "W.TXT", {"C:\\WORK\\W.TXT"}},
        PathCase{"WithDriveLetter", "C:\\DOS\\*.COM", "\\DOS", "*.COM", {"C:\\DOS\\B.COM"}},
        // "." and ".." resolved, as the change of directory resolves them.
        PathCase{"DotsInTheDirectory", "\\DOS\\.\\UTIL\\..\\*.COM", "\\DOS", "*.COM", {"C:\\DOS\\B.COM"}},
        PathCase{"DirectoryEndingInDotDot", "\\DOS\\UTIL\\..", "\\DOS", "*.*", {"C:\\DOS\\A.EXE", "C:\\DOS\\B.COM"}},
        // A relative directory part is entered from the current directory.
        PathCase{"RelativeDirectoryPart", "SUB\\*.C", "\\WORK\\SUB", "*.C", {"C:\\WORK\\SUB\\S.C"}},
        PathCase{"RelativeDirectoryWithBackslash", ".\\SUB\\", "\\WORK\\SUB", "*.*", {"C:\\WORK\\SUB\\S.C"}},
        PathCase{"RelativeThroughTheParent", "..\\DOS\\*.EXE", "\\DOS", "*.EXE", {"C:\\DOS\\A.EXE"}}),
    // clang-format on
    test::CaseName());

// The cases whose listing is not a plain "/B" list: checked by where they leave the listing.
struct LocationCase {
  const char* name;
  // A whole command text, which may hold switches beside the path, as "/DT C:\DOS" does.
  const char* text;
  const char* listDir;
  const char* pattern;
};
void PrintTo(const LocationCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class LocationTest : public testing::TestWithParam<LocationCase> {};

TEST_P(LocationTest, LeavesTheListingThere) {
  test::TestMachine machine;
  BuildTree(machine);
  const auto located = Locate(machine, GetParam().text);
  EXPECT_FALSE(located.endStatus.has_value());
  EXPECT_EQ(located.location.listDir, GetParam().listDir);
  EXPECT_EQ(located.location.pattern, GetParam().pattern);
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), GetParam().listDir);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LocationTest,
    testing::Values(LocationCase{"MissingRelativeDirectoryKeptInThePattern", "NODIR\\*.C", "\\WORK",
                                 "NODIR\\*.C"},
                    // The last name stays the pattern, which the second pass tries as a directory.
                    LocationCase{"RelativeNameKeptAsPattern", "..\\DOS", "\\", "DOS"},
                    LocationCase{"MissingDirectoryIsAPattern", "\\NODIR", "\\", "NODIR"},
                    LocationCase{"TwoBackslashesAlone", "\\\\", "\\WORK", "*.*"},
                    // The tree starts at the root, whatever path is given.
                    LocationCase{"TreeBeforeAPath", "/DT C:\\DOS", "\\", "*.*"},
                    LocationCase{"TreeAfterAPath", "\\DOS\\UTIL /DT", "\\", "*.*"}),
    test::CaseName());

// A directory that does not exist is reported by the final change of directory; a "-" in a name
// is a switch and takes the next character along.
TEST(ResolvePathTest, MissingDirectoryEndsWithInvalidedPathway) {
  // The final backslash or the pattern after it makes \NODIR a directory for certain, so there is
  // no fallback to a pattern.
  for (const char* argument : {"\\NODIR\\", "\\NODIR\\*.*", "C:\\DOS-UTIL\\*.*"}) {
    test::TestMachine machine;
    BuildTree(machine);
    const auto result = test::RunTav(machine, argument);
    EXPECT_EQ(result.status, 1) << argument;
    EXPECT_EQ(result.bytes, "Invalided Pathway.......\a\r\n") << argument;
    EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:") << argument;
    EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK") << argument;
  }
}

TEST(ResolvePathTest, AnInaccessibleTrialEndsWithTheAccessMessage) {
  for (const char* argument : {"\\DOS\\UTIL", "..\\DOS\\UTIL\\*.*"}) {
    test::TestMachine machine;
    BuildTree(machine);
    machine.Drive('C').FailPath("\\DOS\\UTIL", PathStatus::kAccessDenied);
    const auto result = test::RunTav(machine, argument);
    EXPECT_EQ(result.status, 1) << argument;
    EXPECT_EQ(result.bytes, "Disk Access Error\a\r\n") << argument;
    EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK") << argument;
  }
}

}  // namespace
}  // namespace tav
