// The listing's path on the command line names host directories by their host names too: the
// location keeps the text as typed, the machine the 8.3 form, and what is built from the current
// directory (full path names, the headings of a walk) shows that form.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drives/host/drive.h"
#include "support/case_name.h"
#include "support/posix/host_tree.h"
#include "support/listing_fixture.h"
#include "support/locate_run.h"
#include "support/run_tav.h"
#include "support/walk_expect.h"

namespace tav {
namespace {

using testing_cmdline::ListedPaths;
using testing_cmdline::Locate;

// Documents is DOCUME~1 and holds Projects (PROJECTS) and report.txt; Notes and notes are NOTES~1
// and NOTES~2; .config is CONFIG~1. Every entry has the memory drive's default time.
void MakeTree(const test::HostTree& tree) {
  for (const char* dir : {"Documents", "Documents/Projects", "Notes", "notes", ".config"}) {
    tree.Dir(dir);
  }
  tree.File("Documents/report.txt", 3);
  tree.File("Documents/Projects/plan.txt", 2);
  tree.File(".config/tav.cfg", 1);
  for (const char* entry : {"Documents/Projects/plan.txt", "Documents/report.txt",
                            "Documents/Projects", "Documents", ".config/tav.cfg", ".config", ""}) {
    tree.Time(entry, test::LocalTimeOf(1994, 3, 7, 14, 5));
  }
}

// C: is the tree, started in its root; D: gives the space figures.
void SetUpDrives(test::TestMachine& machine, const test::HostTree& tree) {
  machine.SetDrive('C', OpenHostDrive(tree.root()));
  machine.Drive('D').SetFigures(test::kWalkFigures);
  machine.Start('C', "\\");
}

struct LongPathCase {
  const char* name;
  const char* argument;
  const char* listDir;  // as the location keeps it
  const char* current;  // the current directory of C: the listing is made in
  const char* pattern;
  std::vector<std::string> listed;  // what a "/B" run lists
};
void PrintTo(const LongPathCase& c, std::ostream* os) {
  *os << '"' << c.argument << '"';
}

class LongNamePathTest : public testing::TestWithParam<LongPathCase> {};

TEST_P(LongNamePathTest, LocatesTheListingInTheEightDotThreeForm) {
  test::HostTree tree;
  MakeTree(tree);
  test::TestMachine machine;
  SetUpDrives(machine, tree);
  const auto located = Locate(machine, GetParam().argument);
  EXPECT_FALSE(located.endStatus.has_value());
  EXPECT_EQ(located.location.listDir, GetParam().listDir);
  EXPECT_EQ(located.location.pattern, GetParam().pattern);
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), GetParam().current);
}

TEST_P(LongNamePathTest, FullPathNamesShowTheEightDotThreeForm) {
  test::HostTree tree;
  MakeTree(tree);
  test::TestMachine machine;
  SetUpDrives(machine, tree);
  const auto result = test::RunTav(machine, std::string(GetParam().argument) + " /B }D:");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ListedPaths(result.bytes), GetParam().listed);
}

// The arguments are upper-cased here: the host names are found in any case.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LongNamePathTest,
    testing::Values(LongPathCase{"Directory",
                                 "\\DOCUMENTS",
                                 "\\DOCUMENTS",
                                 "\\DOCUME~1",
                                 "*.*",
                                 {"C:\\DOCUME~1\\REPORT.TXT"}},
                    LongPathCase{"DirectoryWithBackslash",
                                 "C:\\DOCUMENTS\\",
                                 "\\DOCUMENTS",
                                 "\\DOCUME~1",
                                 "*.*",
                                 {"C:\\DOCUME~1\\REPORT.TXT"}},
                    LongPathCase{"PatternInADirectory",
                                 "\\DOCUMENTS\\R*.TXT",
                                 "\\DOCUMENTS",
                                 "\\DOCUME~1",
                                 "R*.TXT",
                                 {"C:\\DOCUME~1\\REPORT.TXT"}},
                    LongPathCase{"TwoLevelsDown",
                                 "\\DOCUMENTS\\PROJECTS",
                                 "\\DOCUMENTS\\PROJECTS",
                                 "\\DOCUME~1\\PROJECTS",
                                 "*.*",
                                 {"C:\\DOCUME~1\\PROJECTS\\PLAN.TXT"}},
                    LongPathCase{"FileInADirectory",
                                 "\\DOCUMENTS\\REPORT.TXT",
                                 "\\DOCUMENTS",
                                 "\\DOCUME~1",
                                 "REPORT.TXT",
                                 {"C:\\DOCUME~1\\REPORT.TXT"}},
                    LongPathCase{"NameWithALeadingDot",
                                 "\\.CONFIG",
                                 "\\.CONFIG",
                                 "\\CONFIG~1",
                                 "*.*",
                                 {"C:\\CONFIG~1\\TAV.CFG"}},
                    // Notes and notes: neither is NOTES, so it is a pattern in the root, which
                    // matches nothing (a bell).
                    LongPathCase{
                        "TwoNamesDifferingInCase", "\\NOTES", "\\", "\\", "NOTES", {"\a"}}),
    test::CaseName());

// The second pass tries what the first one found no file for (a bell) as a directory, by its host
// name.
TEST(LongNameSecondPassTest, ListsTheDirectoryARelativeNameNames) {
  test::HostTree tree;
  MakeTree(tree);
  for (const auto& [argument, listed] : std::vector<std::pair<std::string, std::string>>{
           {"DOCUMENTS", "C:\\DOCUME~1\\REPORT.TXT"},
           {"DOCUMENTS\\PROJECTS", "C:\\DOCUME~1\\PROJECTS\\PLAN.TXT"}}) {
    test::TestMachine machine;
    SetUpDrives(machine, tree);
    const auto result = test::RunTav(machine, argument + " /B }D:");
    EXPECT_EQ(result.status, 0) << argument;
    EXPECT_EQ(ListedPaths(result.bytes), (std::vector<std::string>{"\a", listed})) << argument;
  }
}

// The first heading shows the path as typed; the walk's headings are built from the current
// directory.
TEST(LongNameHeadingTest, TheTypedPathHeadsTheListingAndTheWalkShowsEightDotThreeNames) {
  test::HostTree tree;
  MakeTree(tree);
  test::TestMachine machine;
  SetUpDrives(machine, tree);
  const auto result = test::RunTav(machine, "/E C:\\DOCUMENTS }D:");
  const std::string shown = result.bytes.substr(result.bytes.find("\r\n") + 2);
  EXPECT_EQ(shown, test::Lines({test::Heading("\\DOCUMENTS"), test::DirRow("."), test::DirRow(".."),
                                test::DirRow("PROJECTS"), test::FileRow("REPORT", "TXT", 3),
                                test::Heading("\\DOCUME~1\\PROJECTS"), test::DirRow("."),
                                test::DirRow(".."), test::FileRow("PLAN", "TXT", 2),
                                test::SummaryLines("5 (4,096) Bytes", 2, "Files")[0],
                                test::SummaryLines("5 (4,096) Bytes", 2, "Files")[1]}));
  EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace tav
