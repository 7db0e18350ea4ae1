// Sizes that fill or overflow their fields, in every form that prints one: one blank stays before
// the size and the rest of the line moves right by what it takes; the entry stays one line, and
// the next one begins a line of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/terminal_renderer.h"
#include "run/run_program.h"
#include "support/listing_fixture.h"
#include "support/string_sink.h"
#include "support/terminal_screen.h"

namespace tav::test {
namespace {

const uint16_t kDate = PackDosDate(2024, 5, 7);
const uint16_t kTime = PackDosTime(9, 5, 0);

// Drive C: labelled MYDISK, 4,096-byte clusters, two terabytes of which 1.5 free, started in its
// root, which holds:
//   SMALL.TXT        1,234   fits as it always did
//   NINE.BIN   999,997,440   nine digits, one blank to spare; its space used fills its 11 columns
//   HUGE.IMG 5,368,709,120   ten digits: one blank before it, the rest one column on
//   VAST.VHD 12,345,678,901  eleven digits, read-only and not archived: two columns on
void AddWideTree(TestMachine& machine) {
  MemoryDrive& c = machine.Drive('C');
  c.SetLabel("MYDISK");
  c.SetFigures({8, 512, 2'000'398'934'016, 1'500'000'000'000});
  c.AddFile("\\SMALL.TXT", 1'234, attr::kArchive, kDate, kTime);
  c.AddFile("\\NINE.BIN", 999'997'440, attr::kArchive, kDate, kTime);
  c.AddFile("\\HUGE.IMG", 5'368'709'120, attr::kArchive, kDate, kTime);
  c.AddFile("\\VAST.VHD", 12'345'678'901, attr::kReadOnly, kDate, kTime);
  machine.platform.freeMemory = 500'000;
  machine.Start('C', "\\");
}

const std::string kVolumeLine = Sp(22) + "Volume label of drive C: is : MYDISK" + Sp(21) + kCrLf;
const std::string kRootHeading = Sp(32) + "Directory of C:\\" + Sp(31);

// The totals of the four files are eleven digits: grouped, they leave the memory total no room.
const std::string kSummary =
    "18,714,386,695 (18,714,390,528) Bytes 2,000,398,934,016 disk bytes \r\n"
    "       4  Files             1,500,000,000,000 bytes free  570,624 bytes free \r\n";

const Head kSmall{"SMALL    TXT", "     1,234", " 5-07-24", "  9:05a"};
const Head kNine{"NINE     BIN", " 999997440", " 5-07-24", "  9:05a"};
const Head kHuge{"HUGE     IMG", " 5368709120", " 5-07-24", "  9:05a"};
const Head kVast{"VAST     VHD", " 12345678901", " 5-07-24", "  9:05a"};

std::string WideListing(const std::vector<std::string>& lines) {
  std::string stream = kVolumeLine + kRootHeading;
  for (const std::string& line : lines) stream += kCrLf + line;
  return stream + kCrLf + kSummary;
}

class WideSizesTest : public testing::Test {
 protected:
  void SetUp() override { AddWideTree(machine_); }
  TestMachine machine_;
};

// The tab stops of the attribute words move with the size, the last one ("R-O") too.
TEST_F(WideSizesTest, AttributeWordsMoveWithTheSize) {
  const RunResult run = RunTav(machine_, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes, WideListing({
                           kSmall.Line() + kArcWords,
                           kNine.Line() + kArcWords,
                           kHuge.Line() + kArcWords,
                           kVast.Line() + " *" + Sp(17) + "R-O",
                       }));
}

std::string HexDump(const std::string& codes) {
  return std::string(kBar) + " " + codes;
}

std::string SpaceUsed(const std::string& figure) {
  return std::string(kBar) + " ->" + figure + " Bytes used on drive C:";
}

// The lines of the decimal dump, with the marks that "/2" adds: HUGE and VAST go past column 80.
std::vector<std::string> DecimalDumpLines(const char* vastMarks) {
  return {
      kSmall.NoTime() + kBar + " 83  77  65  76  76" + Sp(16) + "  84  88  84",
      kNine.NoTime() + kBar + " 78  73  78  69" + Sp(20) + "  66  73  78",
      kHuge.NoTime() + kBar + " 72  85  71  69" + Sp(20) + "  73  77  71",
      kVast.NoTime(vastMarks) + kBar + " 86  65  83  84" + Sp(20) + "  86  72  68",
  };
}

// The lines of the space used: HUGE and VAST go past column 80.
const std::vector<std::string> kSpaceUsedLines = {
    kSmall.Line() + SpaceUsed("      4,096"),
    kNine.Line() + SpaceUsed(" 999,997,440"),
    kHuge.Line() + SpaceUsed(" 5,368,709,120"),
    kVast.Line("RN") + SpaceUsed(" 12,345,679,872"),
};

// Past column 80 the line goes on: in the stream it is one longer line, and the next entry or
// cell begins a line of its own after it.
TEST_F(WideSizesTest, EachTailMovesWithTheSize) {
  const struct {
    const char* switches;
    std::vector<std::string> lines;
  } cases[] = {
      {"/NH",
       {
           kSmall.Line() + HexDump("53 4D 41 4C 4C " + Sp(12) + "54 58 54 "),
           kNine.Line() + HexDump("4E 49 4E 45 " + Sp(15) + "42 49 4E "),
           kHuge.Line() + HexDump("48 55 47 45 " + Sp(15) + "49 4D 47 "),
           kVast.Line("RN") + HexDump("56 41 53 54 " + Sp(15) + "56 48 44 "),
       }},
      {"/ND", DecimalDumpLines(" N")},
      // In two columns a dump of 80 columns leaves its right cell no room, and one of 81 leaves
      // it none either: each cell on a line of its own.
      {"/ND /2", DecimalDumpLines("RN")},
      // The space used is a size too: it fills its field from 100,000,000 on.
      {"/Z", kSpaceUsedLines},
      // The right cell follows the left one's bar wherever that stands.
      {"/2",
       {
           kSmall.Line() + kBar + kNine.Line(),
           kHuge.Line() + kBar + kVast.Line("RN"),
       }},
  };
  for (const auto& c : cases) {
    const RunResult run = RunTav(machine_, c.switches);
    EXPECT_EQ(run.status, 0) << c.switches;
    EXPECT_EQ(run.bytes, WideListing(c.lines)) << c.switches;
  }
}

// A piece of a line as a row of the terminal shows it: the bar as its glyph, no blanks at the end.
std::string RowShown(const std::string& piece) {
  std::string shown;
  for (const char c : piece.substr(0, piece.find_last_not_of(' ') + 1)) {
    shown += c == kBar[0] ? std::string("│") : std::string(1, c);
  }
  return shown;
}

// On the terminal each entry begins a row of its own, with the part of its line past column 80 on
// the row below.
TEST_F(WideSizesTest, OnTheTerminalEachEntryBeginsARow) {
  machine_.platform.stdoutIsDevice = true;
  for (const auto& [switches, lines] :
       {std::pair{"/ND /2", DecimalDumpLines("RN")}, std::pair{"/Z", kSpaceUsedLines}}) {
    machine_.platform.commandLine = switches;
    StringSink sink;
    TerminalRenderer renderer(sink, {true, ColorMode::kNone});
    Console console(renderer);
    ASSERT_EQ(RunProgram(machine_.Machine(), console), 0) << switches;
    TerminalScreen screen(25, 80);
    screen.Feed(sink.text());
    int row = 3;  // below the volume line and the heading
    for (const std::string& line : lines) {
      for (size_t from = 0; from < line.size(); from += 80, ++row) {
        EXPECT_EQ(screen.Row(row), RowShown(line.substr(from, 80))) << switches;
      }
    }
    EXPECT_EQ(screen.Row(row).find("18,714,386,695"), 0u) << switches << ": the summary follows";
  }
}

// Without separators the totals are written in full all the same, and with the narrower figures
// the memory total keeps its place.
TEST_F(WideSizesTest, WithoutSeparators) {
  const RunResult run = RunTav(machine_, "/,");
  const Head small{"SMALL    TXT", "      1234", " 5-07-24", "  9:05a"};
  EXPECT_EQ(
      run.bytes,
      kVolumeLine + kRootHeading + kCrLf + small.Line() + kArcWords + kCrLf + kNine.Line() +
          kArcWords + kCrLf + kHuge.Line() + kArcWords + kCrLf + kVast.Line() + " *" + Sp(17) +
          "R-O" + kCrLf +
          "18714386695 (18714390528) Bytes 2000398934016 disk bytes  640K total DOS memory\r\n"
          "       4  Files                 1500000000000 bytes free  570624  bytes free \r\n");
}

// The full-path form on a device: the size after the date, one blank apart.
TEST_F(WideSizesTest, FullPathFormKeepsTheBlankAfterTheDate) {
  machine_.platform.stdoutIsDevice = true;
  const RunResult run = RunTav(machine_, "/B");
  EXPECT_EQ(run.status, 0);
  const std::string gap = Sp(24) + "   5-07-24";
  EXPECT_EQ(run.bytes, kVolumeLine + "C:\\SMALL.TXT   " + gap + "     1,234" + kCrLf +
                           "C:\\NINE.BIN    " + gap + " 999997440" + kCrLf + "C:\\HUGE.IMG    " +
                           gap + " 5368709120" + kCrLf + "C:\\VAST.VHD    " + gap + " 12345678901" +
                           kCrLf + kSummary);
}

}  // namespace
}  // namespace tav::test
