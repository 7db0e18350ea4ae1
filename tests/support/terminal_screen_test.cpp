/*
 * Feeds byte strings to a TerminalScreen and compares its rows, its scrolled-off rows and its
 * cursor with what a terminal would show.
 */
#include "support/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::test {
namespace {

TEST(TerminalScreenTest, WrapsAtTheMarginAndScrollsAtTheBottom) {
  TerminalScreen screen(3, 5);
  screen.Feed("abcde\r\nfghijk");
  EXPECT_EQ(screen.Row(1), "abcde") << "a full row wraps only with the next character";
  EXPECT_EQ(screen.Row(2), "fghij");
  EXPECT_EQ(screen.Row(3), "k");
  EXPECT_TRUE(screen.scrolledAway().empty());
  // The cursor stands in row 3, the bottom one, so this line feed scrolls: row 1 moves to
  // scrolledAway().
  screen.Feed("\r\nl");
  EXPECT_EQ(screen.scrolledAway(), (std::vector<std::string>{"abcde"}));
  EXPECT_EQ(screen.Row(1), "fghij");
  EXPECT_EQ(screen.Row(2), "k");
  EXPECT_EQ(screen.Row(3), "l");
  EXPECT_TRUE(screen.unknown().empty());
}

TEST(TerminalScreenTest, CursorEscapesAndUtf8) {
  TerminalScreen screen(4, 10);
  // The literals break after \x1b because a following 7 or 8 would be read as part of the hex
  // escape. ESC 7 saves row 1, column 4; row 999 is clamped to 4, where the prompt is written and
  // erased; z lands in column 4 again.
  screen.Feed(
      "\x1b[31mx\xe2\x94\x82y\x1b"
      "7\x1b[999;3Hprompt\x1b[2K\x1b"
      "8z\a\x1b[5Gw");
  EXPECT_EQ(screen.Row(1), "x\xe2\x94\x82yzw");
  EXPECT_EQ(screen.Row(4), "");
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 6);
  EXPECT_EQ(screen.bells(), 1);
  screen.Feed("\x1b[2J\x0e");
  EXPECT_EQ(screen.unknown(), (std::vector<std::string>{"CSI 2J", "\x0e"}));
}

}  // namespace
}  // namespace tav::test
