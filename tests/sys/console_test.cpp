/*
 * Checks how Console turns text, numbers, templates and tabs into renderer calls on an 80-column
 * screen. Most tests use a renderer that logs each call as a mark in one string, so a line end
 * asked for by the console ("|") can be told from a wrap at the margin ("~"). The last test puts a
 * StreamRenderer behind the console instead and compares the bytes. Column 81 stands for a full
 * row whose wrap has not happened yet.
 */
#include "sys/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/stream_renderer.h"
#include "sys/string_sink.h"

namespace tav {
namespace {

// Records the renderer calls as short words, so that wraps and placements show.
class RecordingRenderer : public ConsoleRenderer {
 public:
  // Logs a colour only when it differs from the previous glyph's. Starting from 7 keeps tests that
  // set no colour free of marks.
  void Glyph(uint8_t c, int color) override {
    if (color != lastColor_) events += "{" + std::to_string(color) + "}";
    lastColor_ = color;
    events += static_cast<char>(c);
  }
  void LineEnd() override { events += "|"; }
  void AutoWrap() override { events += "~"; }
  void Bell() override { events += "!"; }
  void PlaceCursor(int row, int column) override {
    events += "@" + std::to_string(row) + "," + std::to_string(column);
  }
  void Flush() override { events += "F"; }
  void Finish() override { events += "E"; }

  std::string events;

 private:
  int lastColor_ = 7;
};

class ConsoleTest : public testing::Test {
 protected:
  // Sets the starting column in row 1 and drops the log entry of the placement, so that
  // expectations hold only what follows.
  void Place(int column) {
    console_.PlaceCursor(1, column);
    renderer_.events.clear();
  }
  // Must stay declared before console_, which is initialised with a reference to it.
  RecordingRenderer renderer_;
  Console console_{renderer_};
};

// From column 70 only 11 columns are left, so the 20 characters move to row 2 as a whole and end
// before column 21.
TEST_F(ConsoleTest, FitRuleMovesAnItemThatDoesNotFit) {
  Place(70);
  console_.PrintText(std::string(20, 'a'));
  EXPECT_EQ(renderer_.events, "|" + std::string(20, 'a'));
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 21);
}

// Eleven characters fill columns 70 to 80. The cursor then reads 81 but stays in row 1, as nothing
// has forced the wrap.
TEST_F(ConsoleTest, FitRuleKeepsAnItemThatFitsExactly) {
  Place(70);
  console_.PrintText(std::string(11, 'a'));
  EXPECT_EQ(renderer_.events, std::string(11, 'a'));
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

// At column 1 a line end would gain no room, so the text is written at once and wraps after 80
// characters.
TEST_F(ConsoleTest, LongItemFromColumnOneRunsOn) {
  console_.PrintText(std::string(100, 'b'));
  EXPECT_EQ(renderer_.events, std::string(80, 'b') + "~" + std::string(20, 'b'));
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 21);
}

// The line end uses up the pending wrap; otherwise a blank row would follow each full line.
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
  console_.PrintTemplate("###", 5, false);
  EXPECT_EQ(renderer_.events, std::string(80, 'c') + "~  5");
  EXPECT_EQ(console_.row(), 2);
  EXPECT_EQ(console_.column(), 4);
}

// Six columns are left from 75 on, so " 1,234" is written there and ",567" after the wrap. The
// true argument then ends row 2, which leaves the cursor in row 3.
TEST_F(ConsoleTest, TemplateIgnoresTheFitRule) {
  Place(75);
  console_.PrintTemplate("#########,", 1234567, true);
  EXPECT_EQ(renderer_.events, " 1,234~,567|");
  EXPECT_EQ(console_.row(), 3);
  EXPECT_EQ(console_.column(), 1);
}

TEST_F(ConsoleTest, PrintNumberIsOneItem) {
  console_.PrintNumber(3);
  console_.PrintText(" Files");
  EXPECT_EQ(renderer_.events, " 3  Files");
  renderer_.events.clear();
  console_.PrintNumber(-5);
  console_.PrintNumber(0);
  EXPECT_EQ(renderer_.events, "-5  0 ");
  // " 42 " takes four columns with its sign place and trailing blank, but only 78 to 80 are free.
  Place(78);
  console_.PrintNumber(42);
  EXPECT_EQ(renderer_.events, "| 42 ");
}

TEST_F(ConsoleTest, BellTakesNoColumn) {
  Place(80);
  // One column is free and only x needs it, yet the item counts as two bytes and moves to the next
  // row.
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

// Targets below 1 act as 1, and those above 80 start over, so 81 means 1 and 85 means 5. A target
// left of the cursor ends the line first: from 40 to 30 gives a line end and 29 blanks.
TEST_F(ConsoleTest, TabToMovesAsSpecified) {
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

// Column 81 is already past the target 80, so the tab needs a new line and 79 blanks.
TEST_F(ConsoleTest, TabToFromAFullLineStartsANewLine) {
  console_.PrintText(std::string(80, 'd'));
  renderer_.events.clear();
  console_.TabTo(80);
  EXPECT_EQ(renderer_.events, "|" + std::string(79, ' '));
  EXPECT_EQ(console_.column(), 80);
}

// Row 24 is the last that text reaches by itself. Both the line end and the wrap after 80 of the
// 85 characters scroll and leave the row at 24.
TEST_F(ConsoleTest, RowTwentyFourScrolls) {
  console_.PlaceCursor(24, 1);
  console_.PrintLine("last");
  EXPECT_EQ(console_.row(), 24);
  console_.PrintText(std::string(85, 'e'));
  EXPECT_EQ(console_.row(), 24);
}

TEST_F(ConsoleTest, RowTwentyFiveOnlyByPlacement) {
  console_.PlaceCursor(25, 30);
  console_.PrintText("Hit any key to continue");
  EXPECT_EQ(console_.row(), 25);
  EXPECT_EQ(console_.column(), 53);
  // A line end in row 25 goes back to row 24 instead of down.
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
  // This leaves the cursor in column 76 with five columns free, too few for the seven characters
  // that follow.
  console.PrintText(std::string(75, 'n'));
  console.PrintText("TOOLONG");  // line end from the fit rule
  console.PrintText("ab");
  console.TabTo(3);             // line end from TabTo, then 2 spaces
  console.PrintText("\xB3\a");  // B3h as it is, bell as 07h
  console.PlaceCursor(25, 30);  // nothing for the placement
  // Back in column 1, the 80 characters fill the row exactly, so the template after them meets a
  // full line.
  console.PlaceCursor(1, 1);
  console.PrintText(std::string(80, 'w'));
  console.PrintTemplate("###", 7, false);  // no byte for the wrap
  console.Flush();
  EXPECT_EQ(sink.text(), "Directory of C:\\\r\n" + std::string(75, 'n') +
                             "\r\nTOOLONGab\r\n  \xB3\a" + std::string(80, 'w') + "  7");
  EXPECT_EQ(sink.flushes(), 1);
}

}  // namespace
}  // namespace tav
