// The "/P" pause and the break keys, in-process with scripted keys. The marking renderer shows the
// prompt's placements ("@r,c") and colours ("{n}").
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/terminal_renderer.h"
#include "run/run_program.h"
#include "support/listing_fixture.h"
#include "support/marked_stream.h"
#include "support/string_sink.h"

namespace tav::test {
namespace {

constexpr int kEsc = 27;
constexpr int kCtrlC = 3;
constexpr int kOtherKey = 'x';

const std::string kPrompt = "@25,30{31}Hit any key to continue";
const std::string kEraser = "@25,30" + Sp(23) + "@24,1";

// C:\MANY holds F01.TXT to F50.TXT of one byte each; the run starts in D:\WORK and lists C:\MANY,
// so 52 entries follow the two counted heading lines.
class PagingTest : public testing::Test {
 protected:
  void SetUp() override {
    MemoryDrive& c = machine_.Drive('C');
    c.SetLabel("MYDISK");
    c.SetFigures({8, 512, 20'000'000, 5'000'000});
    for (int i = 1; i <= 50; ++i) c.AddFile(FileName(i), 1);
    machine_.Drive('D').AddDirectory("\\WORK");
    machine_.platform.freeMemory = 500'000;
    machine_.platform.stdoutIsDevice = true;
    machine_.Start('D', "\\WORK");
  }

  static std::string FileName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "\\MANY\\F%02d.TXT", i);
    return name;
  }

  void QueueKeys(int count, int key) {
    machine_.platform.keys.insert(machine_.platform.keys.end(), count, key);
  }

  // Everything restored: the start drive and its directory, and C:'s own directory.
  void ExpectStartState() {
    DosMachine& dos = machine_.Machine();
    EXPECT_EQ(dos.GetCurrentDrive(), "D:");
    EXPECT_EQ(dos.GetCurrentDirectory("D:"), "\\WORK");
    EXPECT_EQ(dos.GetCurrentDirectory("C:"), "\\");
  }

  TestMachine machine_;
};

const std::string kHeadings = "{15}" + Sp(22) + "Volume label of drive C: is : MYDISK" + Sp(21) +
                              kCrLf + "{13}" + Sp(30) + "Directory of C:\\MANY" + Sp(29);
const std::string kDirLine =
    "  {DIR}     {11} 3-07-94{12}  2:05p {14}*" + Sp(5) + "{15}DIR" + Sp(9);
const std::string kDots =
    std::string(kCrLf) + "{15}.           " + kDirLine + kCrLf + "..          " + kDirLine;

std::string FileLine(int i) {
  char name[32];  // room for any int, which an optimising build checks
  std::snprintf(name, sizeof name, "F%02d      TXT", i);
  return "{14}" + std::string(name) + "{13}         1  {11} 3-07-94{12}  2:05p" + Sp(3) +
         "{13}ARC" + Sp(13);
}

// The lines of files first to last, each begun on a row of its own except the one after a pause.
std::string FileLines(int first, int last) {
  std::string lines = FileLine(first);
  for (int i = first + 1; i <= last; ++i) lines += kCrLf + FileLine(i);
  return lines;
}

const std::string kSummary = std::string(kCrLf) + "{7}50 (204,800){15} Bytes{7}" + Sp(11) +
                             "20,000,000 disk bytes total {6} 640K total DOS memory\r\n{15}" +
                             Sp(6) + " 52  Files" + Sp(13) +
                             " 5,000,000 disk bytes free {6}  570,624 bytes free \r\n";

// Two counted heading lines: the first pause after 22 entries, the next after 24 more.
TEST_F(PagingTest, PausesAfterTwentyTwoThenEveryTwentyFour) {
  const MarkedRun run = RunMarked(machine_, "C:\\MANY /P");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.marked, kHeadings + kDots + kCrLf + FileLines(1, 20) + kPrompt + kEraser +
                            FileLines(21, 44) + kPrompt + kEraser + FileLines(45, 50) + kSummary);
  ExpectStartState();
}

TEST_F(PagingTest, NoPauseWhenOutputIsAFile) {
  machine_.platform.stdoutIsDevice = false;
  const MarkedRun run = RunMarked(machine_, "C:\\MANY /P");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.marked, kHeadings + kDots + kCrLf + FileLines(1, 50) + kSummary);
}

// Each entry polls twice, so 44 other keys are consumed before the first pause reads its key.
TEST_F(PagingTest, BreakKeyAtThePromptEndsTheRun) {
  for (const int key : {kEsc, kCtrlC}) {
    QueueKeys(44, kOtherKey);
    QueueKeys(1, key);
    const MarkedRun run = RunMarked(machine_, "C:\\MANY /P");
    EXPECT_EQ(run.status, 130) << key;
    EXPECT_EQ(run.marked, kHeadings + kDots + kCrLf + FileLines(1, 20) + kPrompt) << key;
    EXPECT_TRUE(machine_.platform.keys.empty());
    ExpectStartState();
  }
  QueueKeys(44, kOtherKey);
  QueueKeys(1, kOtherKey);
  QueueKeys(48, kOtherKey);
  QueueKeys(1, kCtrlC);
  const MarkedRun second = RunMarked(machine_, "C:\\MANY /P");
  EXPECT_EQ(second.status, 130);
  EXPECT_EQ(second.marked, kHeadings + kDots + kCrLf + FileLines(1, 20) + kPrompt + kEraser +
                               FileLines(21, 44) + kPrompt);
  ExpectStartState();
}

// The first poll of an entry comes before its row is begun, the second after.
TEST_F(PagingTest, BreakKeyDuringTheListing) {
  const struct {
    int keysBefore;
    int key;
    std::string shown;
  } cases[] = {
      {0, kEsc, kHeadings},
      {4, kEsc, kHeadings + kDots},
      {5, kCtrlC, kHeadings + kDots + kCrLf},
      {7, kEsc, kHeadings + kDots + kCrLf + FileLine(1) + kCrLf},
  };
  for (const auto& c : cases) {
    QueueKeys(c.keysBefore, kOtherKey);
    QueueKeys(1, c.key);
    const MarkedRun run = RunMarked(machine_, "C:\\MANY");
    EXPECT_EQ(run.status, 130) << c.keysBefore;
    EXPECT_EQ(run.marked, c.shown) << c.keysBefore;
    ExpectStartState();
  }
}

TEST_F(PagingTest, CountedEntriesPauseAlthoughNotShown) {
  const MarkedRun run = RunMarked(machine_, "C:\\MANY /P -L");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.marked, kHeadings + kCrLf + kPrompt + kEraser + "@25,30Hit any key to continue" +
                            kEraser + kSummary.substr(2));
}

// On a screen of known height a page is its rows less the prompt's; the first one still holds the
// two heading lines. A screen of 25 rows, or of unknown size, pages as above.
TEST_F(PagingTest, PageHeightFollowsTheScreen) {
  const struct {
    int rows;
    std::string marked;
  } cases[] = {
      {20, kHeadings + kDots + kCrLf + FileLines(1, 15) + kPrompt + kEraser + FileLines(16, 34) +
               kPrompt + kEraser + FileLines(35, 50) + kSummary},
      {40, kHeadings + kDots + kCrLf + FileLines(1, 35) + kPrompt + kEraser + FileLines(36, 50) +
               kSummary},
      {25, kHeadings + kDots + kCrLf + FileLines(1, 20) + kPrompt + kEraser + FileLines(21, 44) +
               kPrompt + kEraser + FileLines(45, 50) + kSummary},
      {0, kHeadings + kDots + kCrLf + FileLines(1, 20) + kPrompt + kEraser + FileLines(21, 44) +
              kPrompt + kEraser + FileLines(45, 50) + kSummary},
  };
  for (const auto& c : cases) {
    machine_.platform.screenRows = c.rows;
    const MarkedRun run = RunMarked(machine_, "C:\\MANY /P");
    EXPECT_EQ(run.status, 0) << c.rows;
    EXPECT_EQ(run.marked, c.marked) << c.rows << " rows";
  }
}

// The window resized while the prompt waits: the page after it has the new height.
TEST_F(PagingTest, ResizedWindowCountsFromTheNextPage) {
  machine_.platform.rowsAfterWait = {20, 40};
  const MarkedRun run = RunMarked(machine_, "C:\\MANY /P");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.marked, kHeadings + kDots + kCrLf + FileLines(1, 20) + kPrompt + kEraser +
                            FileLines(21, 39) + kPrompt + kEraser + FileLines(40, 50) + kSummary);
}

// The page holds the screen's rows less one, of cells: the first one the two heading rows, then
// "." and ".." in the first row, so on 25 rows 21 rows more of two entries; on 10 rows in four
// columns 6 rows more; 24 rows without headings.
TEST_F(PagingTest, PageLimitFollowsTheColumns) {
  const struct {
    const char* switches;
    int rows;
    int pauses;
    std::string beforeFirst;
  } cases[] = {
      {"C:\\MANY /P /2", 25, 1, "{14}F42      TXT{13}         1  {11} 3-07-94{12}  2:05p"},
      {"C:\\MANY /P /4", 25, 0, ""},
      {"C:\\MANY /P /L", 25, 2, FileLine(22)},
      {"C:\\MANY /P /2", 20, 1, "{14}F32      TXT{13}         1  {11} 3-07-94{12}  2:05p"},
      {"C:\\MANY /P /4", 10, 1, "{14}F23      TXT{15}" + Sp(6) + "{14}F24      TXT{15}" + Sp(6)},
      {"C:\\MANY /P /L", 40, 1, FileLine(37)},  // no headings with "/L"
  };
  for (const auto& c : cases) {
    machine_.platform.screenRows = c.rows;
    const std::string marked = RunMarked(machine_, c.switches).marked;
    int pauses = 0;
    for (size_t at = marked.find("Hit any"); at != std::string::npos;
         at = marked.find("Hit any", at + 1)) {
      ++pauses;
    }
    EXPECT_EQ(pauses, c.pauses) << c.switches << " on " << c.rows << " rows";
    if (c.pauses == 0) continue;
    const size_t first = marked.find(kPrompt);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(marked.substr(first - c.beforeFirst.size(), c.beforeFirst.size()), c.beforeFirst)
        << c.switches << " on " << c.rows << " rows";
  }
}

// On a terminal (colours off here) the prompt goes to the bottom row with the cursor saved on a
// fresh line, and the listing goes on from that line after the key. The blanks that end a line
// are not written.
TEST_F(PagingTest, PromptOnTheTerminalsBottomRow) {
  machine_.platform.commandLine = "C:\\MANY /P";
  StringSink sink;
  TerminalRenderer renderer(sink, {true, ColorMode::kNone});
  Console console(renderer);
  ASSERT_EQ(RunProgram(machine_.Machine(), console), 0);

  const std::string dir = "  {DIR}      3-07-94  2:05p *     DIR";
  std::string lines = Sp(22) + "Volume label of drive C: is : MYDISK" + kCrLf + Sp(30) +
                      "Directory of C:\\MANY" + kCrLf + ".           " + dir + kCrLf +
                      "..          " + dir;
  const std::string pause =
      "\r\n\x1b"
      "7\x1b[999;30HHit any key to continue\x1b[999;30H" +
      Sp(23) +
      "\x1b"
      "8";
  for (int i = 1; i <= 50; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "F%02d      TXT         1   3-07-94  2:05p   ARC", i);
    lines += (i == 21 || i == 45 ? "" : kCrLf) + std::string(line);
    if (i == 20 || i == 44) lines += pause;
  }
  EXPECT_EQ(sink.text(), lines + kCrLf + "50 (204,800) Bytes" + Sp(11) + DocsDriveTotal() + Sp(6) +
                             " 52  Files" + Sp(13) +
                             " 5,000,000 disk bytes free   570,624 bytes free\r\n");
}

}  // namespace
}  // namespace tav::test
