// The "/P" pages counted in the rows of the window that the listing fills, in-process through the
// marking renderer: where the first prompt comes for the forms whose lines are not one row each,
// and how many prompts a listing gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>

#include "support/case_name.h"
#include "support/listing_fixture.h"
#include "support/marked_stream.h"

namespace tav::test {
namespace {

const std::string kPrompt = "@25,30{31}Hit any key to continue";

std::string Numbered(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// Drive C:, started in its root, which holds:
//   \EMPTY   D01 to D30, empty subdirectories
//   \WIDE    W01.IMG to W30.IMG of 5,368,709,120 bytes: lines of 81 columns under "/Z" and "/ND"
//   \DOCS    F01.TXT to F50.TXT
void AddPageTree(TestMachine& machine) {
  MemoryDrive& c = machine.Drive('C');
  c.SetFigures({8, 512, 2'000'398'934'016, 1'500'000'000'000});
  for (int i = 1; i <= 30; ++i) {
    c.AddDirectory(Numbered("\\EMPTY\\D%02d", i));
    c.AddFile(Numbered("\\WIDE\\W%02d.IMG", i), 5'368'709'120);
  }
  for (int i = 1; i <= 50; ++i) c.AddFile(Numbered("\\DOCS\\F%02d.TXT", i), 1);
  machine.platform.stdoutIsDevice = true;
  machine.Start('C', "\\");
}

// The marked stream without its marks.
std::string Unmarked(const std::string& marked) {
  return std::regex_replace(marked, std::regex(R"(\{\d+\}|@\d+,\d+)"), "");
}

struct FirstPromptCase {
  const char* name;
  const char* commandLine;
  int rows, columns;
  // The first prompt comes after the line that shows this first; after its line end when the
  // line ended itself (a tree line) or when the pause comes before an entry that does not fit.
  std::string lastLineStart;
  bool lineEnded;
  int prompts;
};

void PrintTo(const FirstPromptCase& c, std::ostream* os) {
  *os << c.commandLine << " on " << c.columns << " x " << c.rows;
}

class PageRowsTest : public testing::TestWithParam<FirstPromptCase> {
 protected:
  void SetUp() override { AddPageTree(machine_); }
  TestMachine machine_;
};

TEST_P(PageRowsTest, FirstPromptAndPromptCount) {
  const FirstPromptCase& c = GetParam();
  machine_.platform.screenRows = c.rows;
  machine_.platform.screenColumns = c.columns;
  const MarkedRun run = RunMarked(machine_, c.commandLine);
  ASSERT_EQ(run.status, 0);
  const size_t first = run.marked.find(kPrompt);
  ASSERT_NE(first, std::string::npos);
  const std::string before = run.marked.substr(0, first);
  const bool lineEnded = before.ends_with("\r\n");
  EXPECT_EQ(lineEnded, c.lineEnded);
  const std::string lines = Unmarked(before.substr(0, before.size() - (lineEnded ? 2 : 0)));
  const std::string lastLine = lines.substr(lines.rfind("\r\n") + 2);
  EXPECT_EQ(lastLine.substr(std::min(lastLine.find_first_not_of(' '), lastLine.size()),
                            c.lastLineStart.size()),
            c.lastLineStart);
  int prompts = 0;
  for (size_t at = first; at != std::string::npos; at = run.marked.find(kPrompt, at + 1)) {
    ++prompts;
  }
  EXPECT_EQ(prompts, c.prompts);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PageRowsTest,
    testing::Values(
        // clang-format off
        // Directory entries are not counted under "/E", but they take rows: the volume line,
        // the heading, "." and ".." and D01 to D20 fill the 24 rows. Every row after holds one
        // line (a heading, "." or ".."), 124 rows in all: five pages of 24 before the last.
        FirstPromptCase{"EmptySubdirectories", "C:\\EMPTY /P /E", 25, 80, "D20 ", false, 5},
        // The volume line, the root's line, C:\EMPTY's and 21 more: 33 lines in all.
        FirstPromptCase{"Tree", "C:\\EMPTY /P /DT", 25, 80, "C:\\EMPTY\\D21", true, 1},
        // Under "-L" a subdirectory shows its heading after an empty line: D11's heading fills
        // the 24th row, although 13 lines are counted; 62 rows in all.
        FirstPromptCase{"HeadingsOfCountedOnly", "C:\\EMPTY /P -L /E", 25, 80, "Directory of C:\\EMPTY\\D11", false, 2},
        // Two rows for each entry: ten after the four rows of the headings, "." and ".." fill 24
        // rows; on a screen of 24 rows the tenth no longer fits below the ninth, and the pause
        // comes before it.
        FirstPromptCase{"GigabyteSpacesUsed", "C:\\WIDE /P /Z", 25, 80, "W10      IMG", false, 2},
        FirstPromptCase{"GigabyteSpacesUsedOnOddRows", "C:\\WIDE /P /Z", 24, 80, "W09      IMG", true, 2},
        // On 60 columns a line of 81 fills three rows: five entries below the four rows fill 19;
        // on the next pages the seventh entry would need 21.
        FirstPromptCase{"DecimalDumpOnSixtyColumns", "C:\\WIDE /P /ND", 20, 60, "W05      IMG", false, 5},
        // The first pass's five rows (the volume line, the heading, DOCS and the summary) stay on
        // the page of the second pass: its volume line, heading, "." and ".." and F01 to F15.
        FirstPromptCase{"SecondPass", "DOCS /P", 25, 80, "F15      TXT", false, 2}),
    // clang-format on
    CaseName());

}  // namespace
}  // namespace tav::test
