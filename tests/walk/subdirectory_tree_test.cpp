// "/DT": one line per directory entered, and which subdirectories the walk may enter.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/run_tav.h"
#include "support/walk_expect.h"

namespace tav::test {
namespace {

// Runs "/DT" and "/E" over small drives held in memory and compares the whole output with text
// built here, so a missing, extra or misplaced directory fails the test. TreeRun wraps the
// expected subdirectory lines in the volume line, the root line and the summary. The root counts
// as a directory too, so the number is one more than the lines passed in: eight lines give 9
// Directories, none give 1 Directory. The switch cases share one attribute tree; the later tests
// build their own drives.
std::string TreeRun(const std::vector<std::string>& treeLines) {
  std::vector<std::string> lines = {NoLabelLine(), "C:\\"};
  for (const std::string& line : treeLines) lines.push_back(line);
  for (const std::string& line : SummaryLines("", static_cast<int>(treeLines.size()) + 1,
                                              treeLines.empty() ? "Directory" : "Directories")) {
    lines.push_back(line);
  }
  return Lines(lines);
}

// Five subdirectories, one per attribute bit, each with a plain subdirectory of its own, and
// files around them that the tree never shows.
void AddAttributeTree(MemoryDrive& drive) {
  drive.SetFigures(kWalkFigures);
  drive.AddFile("\\A.TXT", 10);
  // The order here is the order in the root, which the walk follows, so the lists in DescendCase
  // must name their directories in this same order.
  const std::pair<const char*, uint8_t> directories[] = {
      {"\\PLAIN", attr::kDirectory},
      {"\\HID", attr::kDirectory | attr::kHidden},
      {"\\SYS", attr::kDirectory | attr::kSystem},
      {"\\RO", attr::kDirectory | attr::kReadOnly},
      {"\\ARC", attr::kDirectory | attr::kArchive}};
  for (const auto& [path, attributes] : directories) {
    drive.AddDirectory(path, attributes);
    // IN carries none of the attributes under test, so whether it appears depends only on the walk
    // having entered its parent.
    drive.AddDirectory(std::string(path) + "\\IN");
    drive.AddFile(std::string(path) + "\\IN\\B.TXT", 20);
  }
}

struct DescendCase {
  std::string switches;
  // Names of the root's subdirectories only; the test adds the IN below each of them.
  std::vector<std::string> entered;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DescendCase; without it a failing case would be shown as raw bytes.
void PrintTo(const DescendCase& c, std::ostream* os) {
  *os << "\"/DT " << c.switches << '"';
}

class SubdirectoryDescendTest : public ::testing::TestWithParam<DescendCase> {};

TEST_P(SubdirectoryDescendTest, TreeShowsTheDescendableSubdirectories) {
  TestMachine machine;
  AddAttributeTree(machine.Drive('C'));
  std::vector<std::string> treeLines;
  // Each name gives two lines, parent before child. For "-A" the names PLAIN and RO become
  // C:\PLAIN, C:\PLAIN\IN, C:\RO and C:\RO\IN, and the summary counts 5. A directory left out of
  // the list must be absent together with its IN.
  for (const std::string& name : GetParam().entered) {
    treeLines.push_back("C:\\" + name);
    treeLines.push_back("C:\\" + name + "\\IN");
  }

  const RunResult result = RunTav(machine, "/DT " + GetParam().switches);

  EXPECT_EQ(result.bytes, TreeRun(treeLines));
  EXPECT_EQ(result.status, 0);
}

// Hidden and system subdirectories need "+H"/"+S" (implied by "/H"/"/S"); "-R" and "-A" keep
// read-only and archived ones out; the "only" switches "/A" and "/R" do not narrow the walk.
INSTANTIATE_TEST_SUITE_P(Attributes, SubdirectoryDescendTest,
                         ::testing::Values(DescendCase{"", {"PLAIN", "RO", "ARC"}},
                                           DescendCase{"+H", {"PLAIN", "HID", "RO", "ARC"}},
                                           DescendCase{"/H", {"PLAIN", "HID", "RO", "ARC"}},
                                           DescendCase{"+S", {"PLAIN", "SYS", "RO", "ARC"}},
                                           DescendCase{"/S", {"PLAIN", "SYS", "RO", "ARC"}},
                                           DescendCase{"-R", {"PLAIN", "ARC"}},
                                           DescendCase{"-A", {"PLAIN", "RO"}},
                                           DescendCase{"/A", {"PLAIN", "RO", "ARC"}},
                                           DescendCase{"/R", {"PLAIN", "RO", "ARC"}},
                                           DescendCase{"+H +S -R -A", {"PLAIN", "HID", "SYS"}}),
                         [](const ::testing::TestParamInfo<DescendCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the signs are spelled out and spaces dropped: "+H +S -R
                           // -A" becomes PlusHPlusSMinusRMinusA, and "+H" stays distinct from
                           // "/H".
                           std::string name;
                           for (const char c : info.param.switches) {
                             if (c == '+') name += "Plus";
                             if (c == '-') name += "Minus";
                             if (c == '/') name += "Slash";
                             if (c >= 'A' && c <= 'Z') name += c;
                           }
                           // The case without switches would give an empty name, which GoogleTest
                           // rejects.
                           return name.empty() ? std::string("None") : name;
                         });

// A tree with no subdirectory is its root line alone, counted as one directory.
TEST(SubdirectoryTreeTest, DirectoryWithoutSubdirectoriesIsTheRootLineAlone) {
  TestMachine machine;
  machine.Drive('C').SetFigures(kWalkFigures);
  machine.Drive('C').AddFile("\\A.TXT", 10);
  machine.Drive('C').AddFile("\\B.TXT", 20);

  const RunResult result = RunTav(machine, "/DT");

  // With no lines passed, TreeRun takes its singular noun, which none of the switch cases reach.
  EXPECT_EQ(result.bytes, TreeRun({}));
  EXPECT_EQ(result.status, 0);
}

// Under "/E" the same subdirectories are entered, each with its heading.
TEST(SubdirectoryTreeTest, WalkEntersHiddenSubdirectoriesOnlyWhenAsked) {
  for (const bool withHidden : {false, true}) {
    // A fresh machine for each round, so that nothing from the run without "+H" carries over.
    TestMachine machine;
    machine.Drive('C').SetFigures(kWalkFigures);
    // HID is added before PLAIN, so when it is entered its heading comes first.
    machine.Drive('C').AddDirectory("\\HID", attr::kDirectory | attr::kHidden);
    machine.Drive('C').AddFile("\\HID\\B.TXT", 20);
    machine.Drive('C').AddFile("\\PLAIN\\C.TXT", 30);

    const RunResult result = RunTav(machine, withHidden ? "*.TXT /E +H" : "*.TXT /E");

    std::vector<std::string> lines = {NoLabelLine(), Heading("\\")};
    // Without "+H" both the heading and the file below it must be missing. The root prints a
    // heading with no rows in either round, as nothing in it matches *.TXT.
    if (withHidden) lines.insert(lines.end(), {Heading("\\HID"), FileRow("B", "TXT", 20)});
    lines.insert(lines.end(), {Heading("\\PLAIN"), FileRow("C", "TXT", 30)});
    // The skipped file must stay out of the sums as well. Each file takes 2,048 bytes on the
    // drive, so 20 and 30 bytes make 50 (4,096), and the 30 alone makes 30 (2,048).
    const auto summary = withHidden ? SummaryLines("50 (4,096) Bytes", 2, "Files")
                                    : SummaryLines("30 (2,048) Bytes", 1, "File");
    lines.insert(lines.end(), summary.begin(), summary.end());
    EXPECT_EQ(result.bytes, Lines(lines)) << (withHidden ? "+H" : "without +H");
  }
}

}  // namespace
}  // namespace tav::test
