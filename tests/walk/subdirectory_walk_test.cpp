// "/E": every subdirectory listed with its heading and its entries, depth first, siblings in
// directory order, one summary for the whole walk.
#include <gtest/gtest.h>

#include "support/run_tav.h"
#include "support/walk_expect.h"

namespace tav::test {
namespace {

class SubdirectoryWalkTest : public ::testing::Test {
 protected:
  SubdirectoryWalkTest() { c_.SetFigures(kWalkFigures); }

  TestMachine machine_;
  MemoryDrive& c_ = machine_.Drive('C');
};

// Directory order is not name order: SRC comes between DOCS and DOC, and DOC (a prefix of the
// visited DOCS) is still entered. SRC holds no match, so it prints its heading and no bell.
TEST_F(SubdirectoryWalkTest, PatternAppliesInEverySubdirectoryInPreOrder) {
  c_.AddFile("\\A.TXT", 10);
  c_.AddFile("\\B.DAT", 20);
  c_.AddFile("\\DOCS\\C.TXT", 30);
  c_.AddFile("\\DOCS\\OLD\\D.TXT", 40);
  c_.AddFile("\\SRC\\F.DAT", 50);
  c_.AddFile("\\SRC\\INNER\\G.TXT", 60);
  c_.AddFile("\\DOC\\E.TXT", 70);

  const RunResult result = RunTav(machine_, "*.TXT /E");

  std::vector<std::string> lines = {
      NoLabelLine(),           Heading("\\"),           FileRow("A", "TXT", 10),
      Heading("\\DOCS"),       FileRow("C", "TXT", 30), Heading("\\DOCS\\OLD"),
      FileRow("D", "TXT", 40), Heading("\\SRC"),        Heading("\\SRC\\INNER"),
      FileRow("G", "TXT", 60), Heading("\\DOC"),        FileRow("E", "TXT", 70)};
  for (const std::string& line : SummaryLines("210 (10,240) Bytes", 5, "Files")) {
    lines.push_back(line);
  }
  EXPECT_EQ(result.bytes, Lines(lines));
  EXPECT_EQ(result.status, 0);
}

// Directory entries, "." and ".." included, are shown but only the files are counted.
TEST_F(SubdirectoryWalkTest, DirectoryEntriesAreShownButNotCounted) {
  c_.AddFile("\\A.TXT", 10);
  c_.AddFile("\\DOCS\\C.TXT", 30);

  const RunResult result = RunTav(machine_, "/E");

  std::vector<std::string> lines = {NoLabelLine(),  Heading("\\"),          FileRow("A", "TXT", 10),
                                    DirRow("DOCS"), Heading("\\DOCS"),      DirRow("."),
                                    DirRow(".."),   FileRow("C", "TXT", 30)};
  for (const std::string& line : SummaryLines("40 (4,096) Bytes", 2, "Files")) {
    lines.push_back(line);
  }
  EXPECT_EQ(result.bytes, Lines(lines));
}

// With "/D" the count is the subdirectories entered at every depth, through their headings.
// D.TXT, rejected after "..", still starts a row and so ends that line; the line end before
// SRC's heading then leaves an empty line.
TEST_F(SubdirectoryWalkTest, OnlyDirectoriesCountsEverySubdirectoryEntered) {
  c_.AddFile("\\A.TXT", 10);
  c_.AddFile("\\DOCS\\C.TXT", 30);
  c_.AddFile("\\DOCS\\OLD\\D.TXT", 40);
  c_.AddDirectory("\\SRC");

  const RunResult result = RunTav(machine_, "/D /E");

  std::vector<std::string> lines = {NoLabelLine(),    Heading("\\"),     DirRow("DOCS"),
                                    DirRow("SRC"),    Heading("\\DOCS"), DirRow("."),
                                    DirRow(".."),     DirRow("OLD"),     Heading("\\DOCS\\OLD"),
                                    DirRow("."),      DirRow(".."),      "",
                                    Heading("\\SRC"), DirRow("."),       DirRow("..")};
  for (const std::string& line : SummaryLines("", 3, "Directories")) lines.push_back(line);
  EXPECT_EQ(result.bytes, Lines(lines));
}

// Esc is read before every subdirectory: the run ends where the key came, with no summary.
TEST(SubdirectoryWalkKeysTest, EscBeforeASubdirectoryEndsTheRun) {
  struct Case {
    std::deque<int> keys;
    std::string shown;  // after the volume line
  };
  const std::string root = Heading("\\");
  const std::string docs = "\r\n" + Heading("\\DOCS");
  const std::string src = "\r\n" + Heading("\\SRC");
  const Case cases[] = {
      {{27}, root},                        // before DOCS
      {{0, 27}, root + docs},              // before DOCS's own walk
      {{0, 0, 0, 27}, root + docs + src},  // before SRC's own walk
  };
  for (const Case& test : cases) {
    TestMachine machine;
    machine.Drive('C').AddDirectory("\\DOCS");
    machine.Drive('C').AddDirectory("\\SRC");
    machine.platform.keys = test.keys;
    const RunResult result = RunTav(machine, "*.XYZ /E");
    EXPECT_EQ(result.bytes, NoLabelLine() + "\r\n" + test.shown) << test.keys.size() << " keys";
    EXPECT_EQ(result.status, 130);
  }
}

// Each subdirectory's entries are read in it, before its own subdirectories (OLD stands before
// C.TXT in DOCS): the full-path form names the directory current while they are listed.
TEST_F(SubdirectoryWalkTest, EveryEntryIsListedFromItsOwnDirectory) {
  c_.AddFile("\\DOCS\\OLD\\D.TXT", 40);
  c_.AddFile("\\DOCS\\C.TXT", 30);
  c_.AddFile("\\SRC\\F.TXT", 50);
  c_.AddFile("\\G.TXT", 60);

  const RunResult result = RunTav(machine_, "*.TXT /E /B");

  EXPECT_EQ(result.bytes, Lines({"C:\\G.TXT       ", "C:\\DOCS\\C.TXT       ",
                                 "C:\\DOCS\\OLD\\D.TXT       ", "C:\\SRC\\F.TXT       "}));
  EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace tav::test
