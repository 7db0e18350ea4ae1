/*
 * Drives the console's cursor rules on an 80-column screen and checks what reaches the renderer.
 * The fixture tests compare the RecordingRenderer's event text, where "|" is a line end, "~" a
 * wrap after column 80, "!" a bell, "{14}" a colour and "@25,30" a placement. The stream tests
 * print through a StreamRenderer into a StringSink and compare bytes, among which a wrap, a colour
 * and a placement leave nothing. The page tests count the window rows that the output fills.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/number_text.h"

#include "console/stream_renderer.h"
#include "support/recording_renderer.h"
#include "support/string_sink.h"

namespace tav {
namespace {

using test::RecordingRenderer;

class ConsoleTest : public testing::Test {
 protected:
  // Clears the events, so the placement itself does not show up in what a test expects.
  void Place(int column) {
    console_.PlaceCursor(1, column);
    renderer_.events.clear();
  }
  RecordingRenderer renderer_;
  // Must stay below renderer_: members are built in the order of their declaration, and the
  // console is built on the renderer.
  Console console_{renderer_};
};

TEST_F(ConsoleTest, FitRuleMovesAnItemThatDoesNotFit) {
  // Columns 70 to 80 leave room for 11 glyphs. Twenty do not fit, so the line ends first and the
  // item starts at column 1 of row 2.
  Place(70);
  console_.PrintText(std::string(20, 'a'));
  EXPECT_EQ(renderer_.events, "|" + std::string(20, 'a'));
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 21);
}

TEST_F(ConsoleTest, FitRuleKeepsAnItemThatFitsExactly) {
  Place(70);
  console_.PrintText(std::string(11, 'a'));
  EXPECT_EQ(renderer_.events, std::string(11, 'a'));
  // Column 81 stands for a full row: the cursor stays on row 1, and the move to the next row waits
  // for whatever is printed next.
  EXPECT_EQ(console_.column(), 81);
  EXPECT_EQ(console_.row(), 1);
}

TEST_F(ConsoleTest, EmptyTextAlwaysFits) {
  console_.PrintText(std::string(80, 'a'));
  renderer_.events.clear();
  console_.PrintText("");
  EXPECT_EQ(renderer_.events, "");
  EXPECT_EQ(console_.column(), 81);
}

TEST_F(ConsoleTest, LongItemFromColumnOneRunsOn) {
  // The cursor is already at column 1, so a line end would gain nothing. A wrap splits the item
  // after 80 glyphs, and the other 20 leave the cursor at column 21.
  console_.PrintText(std::string(100, 'b'));
  EXPECT_EQ(renderer_.events, std::string(80, 'b') + "~" + std::string(20, 'b'));
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 21);
}

TEST_F(ConsoleTest, FullLineThenLineEndTakesOneRow) {
  console_.PrintLine(std::string(80, 'c'));
  EXPECT_EQ(renderer_.events, std::string(80, 'c') + "|");
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 1);
}

TEST_F(ConsoleTest, FullLineThenTextBeginsOnTheNextRow) {
  console_.PrintText(std::string(80, 'c'));
  console_.PrintText("x");
  // The fit rule sees no column left and ends the line first.
  EXPECT_EQ(renderer_.events, std::string(80, 'c') + "|x");
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 2);
}

TEST_F(ConsoleTest, TemplateOnAFullLineWrapsWithoutLineEnd) {
  console_.PrintText(std::string(80, 'c'));
  // A template skips the fit rule, so its first glyph causes a wrap, where PrintText in the test
  // before causes a line end. On the redirected stream the difference is the two bytes of the line
  // end.
  console_.PrintTemplate("###", 5, false);
  EXPECT_EQ(renderer_.events, std::string(80, 'c') + "~  5");
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 4);
}

TEST_F(ConsoleTest, TemplateIgnoresTheFitRule) {
  Place(75);
  // The ten characters " 1,234,567" start at column 75: six fill the row, the wrap goes to row 2,
  // and the line end after the other four goes to row 3.
  console_.PrintTemplate("#########,", 1234567, true);
  EXPECT_EQ(renderer_.events, " 1,234~,567|");
  EXPECT_EQ(console_.row(), 3);
  EXPECT_EQ(console_.column(), 1);
}

TEST_F(ConsoleTest, PrintNumberIsOneItem) {
  // A number is printed with a place for its sign in front and a blank behind, so " 3 " and "
  // Files" make two blanks between them.
  console_.PrintNumber(3);
  console_.PrintText(" Files");
  EXPECT_EQ(renderer_.events, " 3  Files");
  renderer_.events.clear();
  console_.PrintNumber(-5);
  console_.PrintNumber(0);
  EXPECT_EQ(renderer_.events, "-5  0 ");
  // Columns 78 to 80 hold three glyphs and " 42 " has four, its closing blank included, so the
  // whole number moves.
  Place(78);
  console_.PrintNumber(42);
  EXPECT_EQ(renderer_.events, "| 42 ");
}

TEST_F(ConsoleTest, BellTakesNoColumn) {
  Place(80);
  console_.PrintText("x\a");
  // The fit rule counts every byte of the item.
  EXPECT_EQ(renderer_.events, "|x!");
  EXPECT_EQ(console_.column(), 2);
  console_.PrintText("\a");
  EXPECT_EQ(console_.column(), 2);
}

struct TabCase {
  int from;
  int n;
  std::string events;
  int column;
};

// A stop ahead is reached with blanks; one behind the cursor, after a line end. Stops below 1 are
// column 1, and stops past 80 count round the row again.
TEST_F(ConsoleTest, TabToBlanksUpToTheStopOrGoesToItOnTheNextRow) {
  // Stop 85 means column 5, as 85 - 80 = 5, so four blanks are written from column 1; stop 81 is
  // column 1 again. A stop at the cursor's own column, as from 30 to 30, writes nothing.
  const std::vector<TabCase> cases = {
      {40, 30, "|" + std::string(29, ' '), 30},
      {10, 30, std::string(20, ' '), 30},
      {30, 30, "", 30},
      {1, 0, "", 1},
      {1, 1, "", 1},
      {5, 0, "|", 1},
      {5, 1, "|", 1},
      {5, -7, "|", 1},
      {1, 81, "", 1},
      {1, 85, std::string(4, ' '), 5},
      {70, 80, std::string(10, ' '), 80},
  };
  for (const TabCase& c : cases) {
    Place(c.from);
    console_.TabTo(c.n);
    EXPECT_EQ(renderer_.events, c.events) << "from " << c.from << " TabTo " << c.n;
    EXPECT_EQ(console_.column(), c.column) << "from " << c.from << " TabTo " << c.n;
  }
}

TEST_F(ConsoleTest, TabToFromAFullLineStartsANewLine) {
  console_.PrintText(std::string(80, 'd'));
  renderer_.events.clear();
  console_.TabTo(80);
  EXPECT_EQ(renderer_.events, "|" + std::string(79, ' '));
  EXPECT_EQ(console_.column(), 80);
}

TEST_F(ConsoleTest, RowTwentyFourScrolls) {
  // Row 24 is the last one that text reaches by running on; a line end or a wrap there keeps the
  // cursor on 24.
  console_.PlaceCursor(24, 1);
  console_.PrintLine("last");
  EXPECT_EQ(console_.row(), 24);
  console_.PrintText(std::string(85, 'e'));
  EXPECT_EQ(console_.row(), 24);
}

TEST_F(ConsoleTest, RowTwentyFiveOnlyByPlacement) {
  console_.PlaceCursor(25, 30);
  // The 23 glyphs go from column 30 to 52. Ending this line leads back to row 24, not on to a row
  // 26.
  console_.PrintText("Hit any key to continue");
  EXPECT_EQ(console_.row(), 25);
  EXPECT_EQ(console_.column(), 53);
  console_.PrintLine();
  EXPECT_EQ(console_.row(), 24);
  EXPECT_EQ(renderer_.events, "@25,30Hit any key to continue|");
}

TEST_F(ConsoleTest, ColourGoesWithEveryGlyph) {
  console_.SetColor(14);
  console_.PrintText("ab");
  console_.SetColor(31);
  console_.PrintText("c");
  EXPECT_EQ(renderer_.events, "{14}ab{31}c");
  EXPECT_EQ(console_.color(), 31);
}

TEST_F(ConsoleTest, FlushAndFinishReachTheRenderer) {
  console_.Flush();
  console_.Finish();
  EXPECT_EQ(renderer_.events, "FE");
}

TEST(ConsoleStreamTest, ExactDosBytes) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  console.SetColor(12);
  console.PrintLine("Directory of C:\\");  // line end from PrintLine
  console.PrintText(std::string(75, 'n'));
  console.PrintText("TOOLONG");  // line end from the fit rule
  console.PrintText("ab");
  console.TabTo(3);             // line end from TabTo, then 2 spaces
  console.PrintText("\xB3\a");  // B3h as it is, bell as 07h
  console.PlaceCursor(25, 30);  // nothing for the placement
  // This is column 1 by the console's count only: the stream is still on the line of the bell, so
  // the 80 glyphs follow it without a line end.
  console.PlaceCursor(1, 1);
  console.PrintText(std::string(80, 'w'));
  console.PrintTemplate("###", 7, false);  // no byte for the wrap
  console.Flush();
  EXPECT_EQ(sink.text(), "Directory of C:\\\r\n" + std::string(75, 'n') +
                             "\r\nTOOLONGab\r\n  \xB3\a" + std::string(80, 'w') + "  7");
  EXPECT_EQ(sink.flushes(), 1);
}

// The stream ends as the run left it: no line end and no reset are added.
TEST(ConsoleStreamTest, FinishAddsNothing) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  console.SetColor(14);
  console.PrintText("ab  ");
  console.Finish();
  EXPECT_EQ(sink.text(), "ab  ");
  // The one flush comes from Finish, as nothing here calls Flush.
  EXPECT_EQ(sink.flushes(), 1);
}

struct StreamCase {
  const char* what;
  std::function<void(Console&)> print;
  std::string bytes;
};

// The console's edge cases, each as the exact bytes of the redirected stream.
TEST(ConsoleStreamTest, EdgeCases) {
  const std::string d8 = "12345678";
  // In a template a # is one digit place, and a comma right after the last one groups the digits
  // and adds a place, so "#########," is ten wide. A number too long for its field is printed in
  // full behind a %, not cut. The text that follows the field is copied as it stands.
  const std::vector<StreamCase> cases = {
      {"template, eight digits in nine",
       [](Console& c) { c.PrintTemplate("#########", 12345678, false); }, " " + d8},
      {"template, ten digits overflow",
       [](Console& c) { c.PrintTemplate("#########", 1234567890, false); }, "%1234567890"},
      {"disk total, seven digits",
       [](Console& c) { c.PrintTemplate("#########, disk bytes total ", 1234567, false); },
       " 1,234,567 disk bytes total "},
      {"disk total, 99,999,999",
       [](Console& c) { c.PrintTemplate("#########, disk bytes total ", 99999999, false); },
       "99,999,999 disk bytes total "},
      {"free memory with separators",
       [](Console& c) { c.PrintTemplate("#######,", 655360, false); }, " 655,360"},
      {"free memory without", [](Console& c) { c.PrintTemplate("####### ", 655360, false); },
       " 655360 "},
      {"negative size", [](Console& c) { c.PrintTemplate("#########,", -1234, false); },
       "    -1,234"},
      {"zero size", [](Console& c) { c.PrintTemplate("##########", 0, false); }, "         0"},
      {"three positions",
       [](Console& c) {
         // Four templates share one line: "  5", " -5" with the sign in a digit place, "%1000"
         // with four digits for three places, and "  65", whose first blank belongs to the
         // template.
         c.PrintTemplate("###", 5, false);
         c.PrintTemplate("###", -5, false);
         c.PrintTemplate("###", 1000, false);
         c.PrintTemplate(" ###", 65, true);
       },
       "  5 -5%1000  65\r\n"},
      {"64-bit drive total",
       [](Console& c) { c.PrintTemplate("###############, disk bytes ", 800000000000LL, false); },
       " 800,000,000,000 disk bytes "},
      {"number then text",
       [](Console& c) {
         c.PrintNumber(3);
         c.PrintText(" Files");
       },
       " 3  Files"},
      {"plain number texts",
       [](Console& c) { c.PrintText(DecimalText(640) + HexText(255) + HexText(0) + HexText(78)); },
       " 640FF04E"},
      {"comma formatter",
       [](Console& c) {
         // The three results are 17 characters wide: 8 blanks and 9 characters, 10 and 7, 16 and
         // 1. Parentheses take the place of the minus sign.
         c.PrintLine(FormatCommaLong(1234567, {.commas = true}));
         c.PrintLine(FormatCommaLong(-1234, {.commas = true, .parentheses = true}));
         c.PrintLine(FormatCommaLong(0, {}));
       },
       std::string(8, ' ') + "1,234,567\r\n" + std::string(10, ' ') + "(1,234)\r\n" +
           std::string(16, ' ') + "0\r\n"},
      {"tab back from column 40",
       [](Console& c) {
         c.PrintText(std::string(39, 'a'));
         c.TabTo(30);
         c.PrintText("x");
       },
       std::string(39, 'a') + "\r\n" + std::string(29, ' ') + "x"},
      {"centred name", [](Console& c) { c.PrintLine(CenterText(" TAV.EXE ")); },
       std::string(35, ' ') + " TAV.EXE  " + std::string(34, ' ') + "\r\n"},
      {"centred 79 characters stays one row",
       [](Console& c) {
         // CenterText fills up to 79 characters in all, as the case above shows with 35 + 9 + 35.
         // A text of 79 therefore gets no blanks, and its line end leads to the very next row.
         c.PrintLine(CenterText(std::string(79, 'h')));
         c.PrintText("next");
       },
       std::string(79, 'h') + "\r\nnext"},
      {"twenty characters from column 70",
       [](Console& c) {
         c.PrintText(std::string(69, 'a'));
         c.PrintText(std::string(20, 'b'));
       },
       std::string(69, 'a') + "\r\n" + std::string(20, 'b')},
      {"eighty characters then a line end",
       [](Console& c) {
         c.PrintLine(std::string(80, 'a'));
         c.PrintLine("b");
       },
       std::string(80, 'a') + "\r\nb\r\n"},
      // Characters formatted elsewhere keep to the template's rule: no fit rule for them.
      {"formatted characters from column 75",
       [](Console& c) {
         c.PrintText(std::string(74, 'a'));
         c.PrintInPlace(" 12,345,678,901");
       },
       std::string(74, 'a') + " 12,345,678,901"},
      {"eighty characters then more text",
       [](Console& c) {
         c.PrintText(std::string(80, 'a'));
         // The template wraps to the next row and leaves the cursor at column 4, so the last item
         // fits and adds no line end either.
         c.PrintTemplate("###", 1, false);
         c.PrintText("b");
       },
       std::string(80, 'a') + "  1b"},
  };
  for (const StreamCase& c : cases) {
    StringSink sink;
    StreamRenderer renderer(sink);
    Console console(renderer);
    c.print(console);
    EXPECT_EQ(sink.text(), c.bytes) << c.what;
  }
}

// The line runs on once a glyph goes past column 80, not when it only fills the row, and until
// its end.
TEST_F(ConsoleTest, ALineThatRanOnIsToldUntilItsEnd) {
  console_.PrintText(std::string(80, 'a'));
  EXPECT_FALSE(console_.lineRanOn());
  console_.PrintTemplate("###", 1, false);
  EXPECT_TRUE(console_.lineRanOn());
  console_.PrintText("b");
  EXPECT_TRUE(console_.lineRanOn());
  console_.PrintLine();
  EXPECT_FALSE(console_.lineRanOn());
}

// A measured print reaches no renderer and leaves the console as it was, a failing one too.
TEST_F(ConsoleTest, AMeasuredPrintWritesNothing) {
  console_.SetColor(14);
  console_.PrintText("open");
  renderer_.events.clear();
  // The count is that of the page as it would stand after the print, the row of "open" included.
  // The 90 glyphs do not fit behind "open", so its row is ended first: 1 + 2 + 1 = 4.
  const int rows = console_.PageRowsAfter([&] {
    console_.SetColor(12);
    console_.PrintLine(std::string(90, 'm'));
    console_.PrintLine("\a");
  });
  EXPECT_EQ(rows, 4) << "the open row, the line of 90 in two, the empty line of the bell";
  EXPECT_THROW(console_.PageRowsAfter([&] {
    // Prints before it throws, so there is a moved cursor to put back when the exception passes
    // through.
    console_.PrintLine(std::string(200, 'f'));
    throw std::runtime_error("failed");
  }),
               std::runtime_error);
  EXPECT_EQ(renderer_.events, "");
  EXPECT_EQ(console_.column(), 5);
  EXPECT_EQ(console_.color(), 14);
  EXPECT_EQ(console_.pageRows(), 1);
  EXPECT_FALSE(console_.lineRanOn());
  console_.PrintText("x");
  // No colour stands before the x: colour 12 of the measured print did not get to the renderer,
  // and 14 is still in force.
  EXPECT_EQ(renderer_.events, "x");
}

struct PageRowsCase {
  const char* what;
  // 0 stands for an unknown width; 72 glyphs then count as one row.
  int windowColumns;
  std::function<void(Console&)> print;
  int rows;
};

// The rows of the window that the output fills: every ended row, an empty one too, and the
// cursor's row once something shows on it. A row of the screen fills as many rows of a narrower
// window as its glyphs reach into; blanks reach only as far as something follows them.
TEST(ConsolePageTest, RowsOfTheWindowThatTheOutputFills) {
  const std::string a80(80, 'a');
  // The count follows the last glyph, not the cursor: 50 glyphs and 30 blanks make one row of 60,
  // while 70 blanks and a glyph reach column 71 and make two. A wider window does not join rows:
  // 81 glyphs take two rows of the 80-column screen and still count as two at 120.
  const std::vector<PageRowsCase> cases = {
      {"nothing", 80, [](Console&) {}, 0},
      {"an open line", 80, [](Console& c) { c.PrintText("a"); }, 1},
      {"a line and its end", 80, [](Console& c) { c.PrintLine("a"); }, 1},
      {"an empty line", 80, [](Console& c) { c.PrintLine(); }, 1},
      {"blanks alone", 80, [](Console& c) { c.PrintText("    "); }, 0},
      {"a full row and its end", 80, [&](Console& c) { c.PrintLine(a80); }, 1},
      {"a line run on past column 80", 80, [&](Console& c) { c.PrintText(a80 + "b"); }, 2},
      {"the fit rule's line end", 80,
       [](Console& c) {
         c.PrintText(std::string(70, 'a'));
         c.PrintText(std::string(20, 'b'));
       },
       2},
      {"a tab back to the next row", 80,
       [](Console& c) {
         // The tab ends the line and writes 29 blanks; the new row has nothing visible on it and
         // does not count.
         c.PrintText(std::string(40, 'a'));
         c.TabTo(30);
       },
       1},
      {"centred within a narrower window", 60,
       [](Console& c) { c.PrintLine(CenterText(std::string(20, 'c'))); }, 1},
      {"reaching column 72 of 60", 60, [](Console& c) { c.PrintText(std::string(72, 'a')); }, 2},
      {"the window's width exactly", 60, [](Console& c) { c.PrintLine(std::string(60, 'a')); }, 1},
      {"blanks after the glyphs", 60,
       [](Console& c) { c.PrintLine(std::string(50, 'a') + std::string(30, ' ')); }, 1},
      {"blanks before a glyph", 60, [](Console& c) { c.PrintLine(std::string(70, ' ') + "a"); }, 2},
      {"a full row in two of 40", 40, [&](Console& c) { c.PrintLine(a80); }, 2},
      {"a run-on line on a wider window", 120, [&](Console& c) { c.PrintText(a80 + "b"); }, 2},
      {"a window of unknown width", 0, [](Console& c) { c.PrintText(std::string(72, 'a')); }, 1},
  };
  for (const PageRowsCase& c : cases) {
    StringSink sink;
    StreamRenderer renderer(sink);
    Console console(renderer);
    console.SetWindowColumns(c.windowColumns);
    c.print(console);
    EXPECT_EQ(console.pageRows(), c.rows) << c.what;
  }
}

TEST(ConsolePageTest, APageBeginsAtTheCursor) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  console.PrintLine("one");
  console.PrintLine("two");
  ASSERT_EQ(console.pageRows(), 2);
  // Both lines are ended, so the cursor is on an empty row and the new page starts with 0 rows.
  console.BeginPage();
  EXPECT_EQ(console.pageRows(), 0);
  console.PrintText("three");
  EXPECT_EQ(console.pageRows(), 1);
}

}  // namespace
}  // namespace tav
