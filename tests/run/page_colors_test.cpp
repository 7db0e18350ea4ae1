/*
 * Shows the help pages, the information page and the hidden message on a screen that records
 * colours, and checks which colours each finished line used. RunInColor sets the display code and
 * command line on the platform, runs the program and returns the lines with the colour left in
 * force. The page tests first require the exact number of lines, then compare ranges of them by
 * index, once for a monochrome and once for a colour display. The last test varies only the
 * display code.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "run/run_program.h"
#include "support/case_name.h"
#include "support/colored_screen.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::ColoredScreen;

struct ColoredRun {
  std::vector<ColoredScreen::Line> lines;
  int finalColor = 0;
};

ColoredRun RunInColor(const std::string& commandLine, int displayCode) {
  test::TestMachine machine;
  machine.Drive('C');
  machine.Start('C', "\\");
  // The display code and command line have to be in place before RunProgram, which works from
  // them.
  machine.platform.display = displayCode;
  machine.platform.commandLine = commandLine;
  ColoredScreen screen;
  Console console(screen);
  console.SetColor(12);  // the colour in force before the page does not matter
  RunProgram(machine.Machine(), console);
  return {screen.EndedLines(), console.color()};
}

// The colour of each line from its first to its last index; empty lines have none.
void ExpectColors(const std::vector<ColoredScreen::Line>& lines, size_t first, size_t last,
                  std::set<int> colors) {
  // Both ends of the range are included, so a single line is given as the same index twice.
  for (size_t i = first; i <= last; ++i) {
    // A failed ASSERT leaves only this helper, which keeps the index in range here; the calling
    // test goes on with its next check.
    ASSERT_LT(i, lines.size());
    // The sets must be equal: a line with one colour too many fails just like one that lacks a
    // colour.
    EXPECT_EQ(lines[i].colors, colors) << "line " << i << ": " << lines[i].text;
  }
}

// The pages on a monochrome display and on a colour one, whose bright colours are 8 higher.
struct DisplayKind {
  const char* name;
  int displayCode;
  bool bright;
};
void PrintTo(const DisplayKind& c, std::ostream* os) {
  *os << "display code " << c.displayCode;
}

class PageColorsTest : public testing::TestWithParam<DisplayKind> {
 protected:
  int DisplayCode() const { return GetParam().displayCode; }
  // Bright(5) is 13 for display code 3 and 5 for code 0. The headings' 14 is written out in the
  // tests because it is the same on both displays.
  int Bright(int base) const { return (GetParam().bright ? 8 : 0) + base; }
};

TEST_P(PageColorsTest, HelpPage1) {
  const ColoredRun run = RunInColor("/?", DisplayCode());
  ASSERT_EQ(run.lines.size(), 23u);
  ExpectColors(run.lines, 0, 1, {});
  ExpectColors(run.lines, 2, 3, {14});
  ExpectColors(run.lines, 4, 4, {});
  ExpectColors(run.lines, 5, 9, {Bright(7)});
  ExpectColors(run.lines, 10, 10, {});
  ExpectColors(run.lines, 11, 20, {Bright(5)});
  // The only line of this page in two colours. The set says that both occur, not which comes
  // first.
  ExpectColors(run.lines, 21, 21, {Bright(5), 14});
  ExpectColors(run.lines, 22, 22, {14});
  // The page must hand the console back in 7, although RunInColor left it at 12 before the run.
  EXPECT_EQ(run.finalColor, 7);
}

TEST_P(PageColorsTest, HelpPage2) {
  const ColoredRun run = RunInColor("/??", DisplayCode());
  ASSERT_EQ(run.lines.size(), 24u);
  ExpectColors(run.lines, 0, 1, {});
  ExpectColors(run.lines, 2, 3, {14});
  ExpectColors(run.lines, 4, 21, {Bright(5)});
  ExpectColors(run.lines, 22, 23, {14});
  EXPECT_EQ(run.finalColor, 7);
}

TEST_P(PageColorsTest, InformationPage) {
  const ColoredRun run = RunInColor("/INFO", DisplayCode());
  ASSERT_EQ(run.lines.size(), 15u);
  ExpectColors(run.lines, 0, 3, {});
  ExpectColors(run.lines, 4, 7, {14});
  ExpectColors(run.lines, 8, 8, {});
  ExpectColors(run.lines, 9, 11, {Bright(5)});
  ExpectColors(run.lines, 12, 12, {});
  ExpectColors(run.lines, 13, 14, {Bright(6)});
  EXPECT_EQ(run.finalColor, 7);
}

INSTANTIATE_TEST_SUITE_P(MonochromeAndColor, PageColorsTest,
                         testing::Values(DisplayKind{"Monochrome", 0, false},
                                         DisplayKind{"Color", 3, true}),
                         test::CaseName());

TEST(HiddenMessageColorsTest, BlinksInBrightWhiteThenGoesBackToSeven) {
  const ColoredRun run = RunInColor("/SHOWTAVDEVELOPERSMESSAGE!", 3);
  ASSERT_EQ(run.lines.size(), 1u);
  // 31 is 16 for blinking plus 15 for bright white.
  EXPECT_EQ(run.lines[0].colors, std::set<int>{31});
  EXPECT_EQ(run.finalColor, 7);
}

struct DisplayCase {
  int code;
  int descriptionColor;
};

// The display code picks the colour set: 0 and everything above 128 are monochrome adapters.
TEST(DisplayTypeTest, TheCodeChoosesTheColourSet) {
  // 128 and 129 mark the two sides of the boundary, and -1 shows that a negative code counts as a
  // colour display.
  const std::vector<DisplayCase> cases = {
      {-1, 15}, {1, 15}, {2, 15}, {3, 15}, {128, 15}, {0, 7}, {129, 7}, {144, 7}, {208, 7},
  };
  for (const DisplayCase& c : cases) {
    const ColoredRun run = RunInColor("/?", c.code);
    ASSERT_GT(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[5].colors, std::set<int>{c.descriptionColor}) << "code " << c.code;
  }
}

}  // namespace
}  // namespace tav
