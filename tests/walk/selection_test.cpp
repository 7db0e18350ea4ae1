// Which entries a pass lists and counts, and where their rows start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing_fixture.h"

namespace tav::test {
namespace {

// Runs listings over the docs tree and compares the whole output byte for byte, so padding, row
// breaks and summary figures are checked together with the choice of entries. Expected rows are
// put together from a head (name, size, date, time) and a string of attribute words, then wrapped
// in headings and a summary by the shared listing helpers or written out in full. The fixture
// fills a new machine before each test, and the runs within one test share it.
const Head kSecret{"SECRET      ", "        10", "10-20-95", "  1:05p"};
const Head kIoSys{"IO       SYS", "    40,000", " 8-09-93", "  6:00a"};
const Head kMsdos{"MSDOS    SYS", "    38,000", " 8-09-93", "  6:00a"};
// The words sit at fixed offsets after the time: ARC at 3, DIR at 7, SYS at 11, HID at 15 and R-O
// at 19. Here " *" and 13 blanks bring HID to 15, and the trailing blank pads the row to 19, where
// R-O would begin.
const std::string kHidWords = " *" + Sp(13) + "HID ";
const std::string kSysRoWords = " *" + Sp(9) + "SYS" + Sp(5) + "R-O";
const std::string kSysHidWords = " *" + Sp(9) + "SYS HID ";

class SelectionTest : public testing::Test {
 protected:
  void SetUp() override { AddDocsTree(machine_); }
  TestMachine machine_;
};

TEST_F(SelectionTest, AttributeSwitchesPickTheirEntries) {
  const std::string dot = kDot.Line() + kDirWords, dotDot = kDotDot.Line() + kDirWords;
  const std::string readme = kReadme.Line() + kArcWords, ac = kAc.Line() + kNoWords;
  const std::string sub = kSub.Line() + kDirWords, ro = kRo.Line() + kRoWords;
  const std::string secret = kSecret.Line() + kHidWords;
  const std::string ioSys = kIoSys.Line() + kSysRoWords, msdos = kMsdos.Line() + kSysHidWords;
  // A "/" switch asks for an exact kind: "/H" leaves out MSDOS.SYS, which is hidden and system and
  // needs "/S /H", and "/R" leaves out the read-only IO.SYS. A "+" switch adds to the usual
  // entries, a "-" switch takes away from them. The figure in parentheses is each size rounded up
  // to 4,096 and then summed: for "+H", 1,234 + 0 + 4,096 + 10 gives 5,340, and 4,096 + 0 + 4,096
  // + 4,096 gives 12,288.
  const struct {
    const char* switches;
    std::vector<std::string> lines;
    // Both are padded to 29 characters, since the disk figures follow at column 30; "/D" has no
    // byte total, so its first part is all blanks.
    std::string first, second;  // the summary lines up to column 30
  } cases[] = {
      {"+H",
       {dot, dotDot, readme, ac, sub, ro, secret},
       "5,340 (12,288) Bytes" + Sp(9),
       Sp(6) + " 7  Files" + Sp(14)},
      {"/H", {secret}, "10 (4,096) Bytes" + Sp(13), Sp(6) + " 1  File" + Sp(15)},
      {"/S", {ioSys}, "40,000 (40,960) Bytes" + Sp(8), Sp(6) + " 1  File" + Sp(15)},
      {"/S /H", {msdos}, "38,000 (40,960) Bytes" + Sp(8), Sp(6) + " 1  File" + Sp(15)},
      {"+S +H",
       {dot, dotDot, readme, ac, sub, ro, secret, ioSys, msdos},
       "83,340 (94,208) Bytes" + Sp(8),
       Sp(6) + " 9  Files" + Sp(14)},
      {"/R", {ro}, "4,096 (4,096) Bytes" + Sp(10), Sp(6) + " 1  File" + Sp(15)},
      {"-R",
       {dot, dotDot, readme, ac, sub},
       "1,234 (4,096) Bytes" + Sp(10),
       Sp(6) + " 5  Files" + Sp(14)},
      {"/A", {readme, ro}, "5,330 (8,192) Bytes" + Sp(10), Sp(6) + " 2  Files" + Sp(14)},
      {"-A", {dot, dotDot, ac, sub}, "0 (0) Bytes" + Sp(18), Sp(6) + " 4  Files" + Sp(14)},
      {"/D", {dot, dotDot, sub}, Sp(29), Sp(6) + " 3  Directories" + Sp(8)},
      {"-D", {readme, ac, ro}, "5,330 (8,192) Bytes" + Sp(10), Sp(6) + " 3  Files" + Sp(14)},
  };
  for (const auto& c : cases) {
    const RunResult run = RunTav(machine_, c.switches);
    EXPECT_EQ(run.status, 0) << c.switches;
    EXPECT_EQ(run.bytes, Listing(c.lines, DocsSummary(c.first, c.second))) << c.switches;
  }
}

// Rejected entries take no cell: the accepted ones fill the rows as if alone. B3h is the bar
// that closes a left cell.
TEST_F(SelectionTest, RowsStartAfterRejectedEntries) {
  EXPECT_EQ(RunTav(machine_, "/2 /A").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "README   TXT     1,234   5-07-92  9:05a\xB3RO       DAT     4,096R  3-04-99 12:00p\r\n"
            "5,330 (8,192) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       2  Files               5,000,000 disk bytes free   570,624 bytes free \r\n");
  // The expected rows fit a position that starts at 2 for the two heading lines: README.TXT is at
  // 2, A.C at 3, and RO.DAT at 4 opens a new row of four. With "/2" the same start is even and
  // does not show.
  EXPECT_EQ(RunTav(machine_, "/4 -D").bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            "README   TXT      A        C        \r\n"
            "RO       DAT      \r\n"
            "5,330 (8,192) Bytes          20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       3  Files               5,000,000 disk bytes free   570,624 bytes free \r\n");
}

// Under "/E" a directory entry is shown but not counted: it takes no cell of the row count, and the
// walk's heading for the subdirectory counts as a heading line.
TEST_F(SelectionTest, DirectoriesShownButNotCountedUnderE) {
  const Head subDot{".           ", "  {DIR}   ", " 1-02-01", "  5:40p"};
  const Head subDotDot{"..          ", "  {DIR}   ", " 1-02-01", "  5:40p"};
  // 24 characters centred in 79: the odd blank goes to the left, 28 against 27.
  const std::string subHeading = Sp(28) + "Directory of C:\\DOCS\\SUB" + Sp(27);
  // Counting from the two heading lines, README.TXT is at 2 and A.C at 3, so they share a row. SUB
  // and RO.DAT both meet an even 4 and open rows, as SUB leaves the count alone. RO.DAT makes it 5
  // and the new heading 6, so both dot entries below open rows too.
  EXPECT_EQ(RunTav(machine_, "/E /2").bytes,
            DocsHeadings() + kCrLf + kDot.Line() + kBar + kCrLf + kDotDot.Line() + kBar + kCrLf +
                kReadme.Line() + kBar + kAc.Line(" N") + kCrLf + kSub.Line() + kBar + kCrLf +
                kRo.Line("R ") + kBar + kCrLf + subHeading + kCrLf + subDot.Line() + kBar + kCrLf +
                subDotDot.Line() + kBar +
                DocsSummary("5,330 (8,192) Bytes" + Sp(10), Sp(6) + " 3  Files" + Sp(14)));
  // With "/D" as well the subdirectories are counted through their headings. RO.DAT, rejected,
  // still begins its row, so the walk's own line end leaves an empty line.
  EXPECT_EQ(RunTav(machine_, "/D /E").bytes,
            Listing({kDot.Line() + kDirWords, kDotDot.Line() + kDirWords, kSub.Line() + kDirWords,
                     "", subHeading, subDot.Line() + kDirWords, subDotDot.Line() + kDirWords},
                    DocsSummary(Sp(29), Sp(6) + " 1  Directory" + Sp(10))));
}

// The tree: the root line after the volume line, one line per directory, each counted.
TEST_F(SelectionTest, TreeLinesAreCounted) {
  // The tree starts at the root, although the other listings here show C:\DOCS, so the count of 3
  // is the root, DOCS and SUB.
  const RunResult run = RunTav(machine_, "/DT");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "C:\\\r\n"
            "C:\\DOCS\r\n"
            "C:\\DOCS\\SUB\r\n"
            "                             20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       3  Directories         5,000,000 disk bytes free   570,624 bytes free \r\n");
}

TEST_F(SelectionTest, CountedButNotShown) {
  const RunResult run = RunTav(machine_, "-L");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes, DocsHeadings() + SixEntrySummary());
  // "-L" drops the entry rows and "/L" the headings and summary, so the two together leave no
  // output at all, not even a line end.
  EXPECT_EQ(RunTav(machine_, "-L /L").bytes, "");
}

// Without headings nothing ends the last entry line.
TEST_F(SelectionTest, NoHeadingsNoSummary) {
  const RunResult run = RunTav(machine_, "/L");
  EXPECT_EQ(run.status, 0);
  // The line end belongs to the start of the next row, so the last row stops right after R-O. Rows
  // without R-O keep their padding up to that column.
  EXPECT_EQ(run.bytes,
            ".             {DIR}      5-07-92  9:05a *     DIR         \r\n"
            "..            {DIR}      5-07-92  9:05a *     DIR         \r\n"
            "README   TXT     1,234   5-07-92  9:05a   ARC             \r\n"
            "A        C           0  12-31-00 12:10a *                 \r\n"
            "SUB           {DIR}      1-02-01  5:40p *     DIR         \r\n"
            "RO       DAT     4,096   3-04-99 12:00p * ARC             R-O");
}

TEST_F(SelectionTest, AnEmptyPatternListsEverything) {
  EXPECT_EQ(RunTav(machine_, "").bytes, RunTav(machine_, "*.*").bytes);
}

}  // namespace
}  // namespace tav::test
