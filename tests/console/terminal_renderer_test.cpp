/*
 * Checks the exact bytes a TerminalRenderer sends for what is printed through a Console. A Screen
 * joins sink, renderer and console; a test sets colours, prints and places the cursor, then
 * compares the text the sink has gathered. Tables of cases go through ExpectBytes, which also
 * calls Finish, so their expected bytes include the closing line end and reset; tests that compare
 * before Finish see neither. The last test runs the whole program on a test machine instead, to
 * tell a bell in a file name from the program's own.
 */
#include "console/terminal_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/stream_renderer.h"
#include "run/run_program.h"
#include "support/string_sink.h"
#include "support/test_machine.h"
#include "text/number_text.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

const std::string kEsc = "\x1b";

// Members are built in the order they are declared, and the renderer is made from the sink and the
// console from the renderer, so this order must stay. A new Screen starts with no colour sent and
// nothing printed.
struct Screen {
  explicit Screen(TerminalOptions options = {}) : renderer(sink, options), console(renderer) {}
  StringSink sink;
  TerminalRenderer renderer;
  Console console;
};

// One byte of printed text and what it becomes with UTF-8 output and with plain ASCII output.
// ASCII has '?' for a glyph it lacks, but code 0 is a blank in both.
struct GlyphCase {
  uint8_t byte;
  const char* utf8;
  char ascii;
};

TEST(TerminalRendererTest, CodePageGlyphs) {
  const std::vector<GlyphCase> cases = {
      {'A', "A", 'A'},  {0xB3, "│", '?'}, {0xC4, "─", '?'},      {0x01, "☺", '?'}, {0x02, "☻", '?'},
      {0x1B, "←", '?'}, {0x0A, "◙", '?'}, {0x0D, "♪", '?'},      {0x7F, "⌂", '?'}, {0x00, " ", ' '},
      {0x81, "ü", '?'}, {0xE1, "ß", '?'}, {0xFF, "\u00a0", '?'}, {0x10, "►", '?'},
  };
  // A glyph behind it, so that a blank is written too.
  for (const GlyphCase& c : cases) {
    Screen utf8({true, ColorMode::kNone});
    // The string is built from a count and a character, so that byte 0 is kept as text; a C string
    // would end there. Bytes 0Ah and 0Dh take the same way and must come out as glyphs, not as
    // cursor movement.
    utf8.console.PrintText(std::string(1, static_cast<char>(c.byte)) + "|");
    EXPECT_EQ(utf8.sink.text(), std::string(c.utf8) + "|") << int(c.byte);
    Screen ascii({false, ColorMode::kNone});
    ascii.console.PrintText(std::string(1, static_cast<char>(c.byte)) + "|");
    EXPECT_EQ(ascii.sink.text(), std::string(1, c.ascii) + "|") << int(c.byte);
  }
}

// The PC numbers blue 1 and red 4 where ANSI has red 1 and blue 4, so 1 becomes 34 and 4 becomes
// 31. Adding 8 makes a colour bright and moves it to the 90s: 12 is 8 + 4, hence 91. Adding 16
// makes it blink and puts "5;" in front: 20 is 16 + 4, hence "5;31".
struct ColorCase {
  int color;
  const char* sgr;
};

TEST(TerminalRendererTest, PcColoursAsAnsiForegrounds) {
  const std::vector<ColorCase> cases = {
      {0, "30"},  {1, "34"},  {2, "32"},    {3, "36"},    {4, "31"},    {5, "35"},  {6, "33"},
      {7, "37"},  {8, "90"},  {9, "94"},    {10, "92"},   {11, "96"},   {12, "91"}, {13, "95"},
      {14, "93"}, {15, "97"}, {16, "5;30"}, {20, "5;31"}, {31, "5;97"},
  };
  for (const ColorCase& c : cases) {
    // A new screen for each colour, because a code is sent only when something changes. Colour 7
    // gets its code too: until the first glyph the renderer has set nothing.
    Screen screen;
    screen.console.SetColor(c.color);
    screen.console.PrintText("x");
    EXPECT_EQ(screen.sink.text(), kEsc + "[" + c.sgr + "mx") << c.color;
  }
}

struct ByteCase {
  const char* what;
  std::function<void(Console&)> print;
  std::string bytes;
};

// Runs each case on a screen of its own and ends it with Finish, so no colour or open line carries
// over to the next case.
void ExpectBytes(const std::vector<ByteCase>& cases, TerminalOptions options) {
  for (const ByteCase& c : cases) {
    Screen screen(options);
    c.print(screen.console);
    screen.console.Finish();
    EXPECT_EQ(screen.sink.text(), c.bytes) << c.what;
    // Finish flushes exactly once, even for a case that wrote no byte at all.
    EXPECT_EQ(screen.sink.flushes(), 1) << c.what;
  }
}

TEST(TerminalRendererTest, ColourIsSetLazilyAndResetAtTheEnd) {
  ExpectBytes(
      {
          {"no colour set, no reset", [](Console& c) { c.PrintLine("ab"); },
           "\x1b[37mab\r\n\x1b[0m"},
          {"nothing printed, nothing written", [](Console& c) { c.SetColor(14); }, ""},
          {"one code for a run of one colour",
           [](Console& c) {
             c.SetColor(14);
             c.PrintText("ab");
             // Setting the colour that is already in force adds no code, so "abc" stays in one
             // piece.
             c.SetColor(14);
             c.PrintText("c");
             c.SetColor(9);
             c.PrintText("d");
           },
           "\x1b[93mabc\x1b[94md\r\n\x1b[0m"},
          {"blinking is switched off again",
           [](Console& c) {
             // 31 is 16 + 15, blinking bright white. Going to 15 needs 25 to stop the blinking,
             // since a new foreground alone would leave it on; going on to 7 then needs just 37.
             c.SetColor(31);
             c.PrintText("a");
             c.SetColor(15);
             c.PrintText("b");
             c.SetColor(7);
             c.PrintText("c");
           },
           "\x1b[5;97ma\x1b[25;97mb\x1b[37mc\r\n\x1b[0m"},
          {"bell, line end and the wrap after column 80",
           [](Console& c) {
             // The bell shows no colour, so it goes out before the first code. The first 80
             // letters fill the row, and the 81st brings the line end of the wrap with it.
             c.PrintText("\a" + std::string(81, 'w'));
             c.PrintLine();
           },
           "\a\x1b[37m" + std::string(80, 'w') + "\r\nw\r\n\x1b[0m"},
      },
      TerminalOptions{true, ColorMode::kColor});
}

// Into a file or a pipe every line sets its colour again, before the blanks that begin it, for
// a pager that shows each line from the terminal's own colour; a terminal keeps one code for a
// colour until it changes.
TEST(TerminalRendererTest, EachLineSetsItsColourAgainWhereAPagerResetsIt) {
  const std::string w80(80, 'w');
  // Both expectations below print the same text, so that colorEachLine alone accounts for the
  // difference between them.
  const auto print = [&w80](Console& c) {
    c.SetColor(15);
    c.PrintLine("DOCS");
    c.PrintLine("  SRC");
    // An empty line has no glyph to colour and gets no code, even in the pipe.
    c.PrintLine();
    c.SetColor(14);
    // The 81st letter wraps, and a wrapped row counts as a new line: into the pipe, the code 93 is
    // sent a second time before the last "w".
    c.PrintText(w80 + "w");
  };
  ExpectBytes({{"on a terminal", print,
                "\x1b[97mDOCS\r\n  SRC\r\n\r\n\x1b[93m" + w80 + "\r\nw\r\n\x1b[0m"}},
              TerminalOptions{true, ColorMode::kColor});
  TerminalOptions pipe{true, ColorMode::kColor};
  pipe.colorEachLine = true;
  ExpectBytes(
      {{"into a pipe", print,
        "\x1b[97mDOCS\r\n\x1b[97m  SRC\r\n\r\n\x1b[93m" + w80 + "\r\n\x1b[93mw\r\n\x1b[0m"}},
      pipe);
}

TEST(TerminalRendererTest, NoColourWritesNoEscape) {
  Screen screen({true, ColorMode::kNone});
  // The 32 letters fit on one row, so without colour codes they stand side by side at the start of
  // the output, as the last check expects.
  for (int color = 0; color < 32; ++color) {
    screen.console.SetColor(color);
    screen.console.PrintText("x");
  }
  screen.console.PlaceCursor(25, 30);
  screen.console.PrintText("Hit any key to continue");
  screen.console.PlaceCursor(24, 1);
  screen.console.Finish();
  const std::string& text = screen.sink.text();
  // Cursor placement only: no SGR code, not even the reset.
  EXPECT_FALSE(std::regex_search(text, std::regex("\x1b\\[[0-9;]*m"))) << text;
  // Row 25 is sent as row 999. A terminal stops at its last row, so the prompt lands at the bottom
  // whatever the height of the window.
  EXPECT_NE(text.find("\x1b[999;30H"), std::string::npos) << text;
  EXPECT_EQ(text.substr(0, 32), std::string(32, 'x'));
}

// The pause prompt of a listing: shown on the bottom row, erased, and the listing goes on.
TEST(TerminalRendererTest, PromptOnTheBottomRow) {
  // Prints the prompt on row 25, overwrites it with blanks and puts the cursor back where the
  // listing stood. The prompt is 23 characters long, hence 23 blanks. Unlike blanks at the end of
  // a listing line, these must be written, as they are what erases the prompt.
  const auto pause = [](Console& c, int backRow, int backColumn) {
    c.PlaceCursor(25, 30);
    c.PrintText("Hit any key to continue");
    c.PlaceCursor(25, 30);
    c.PrintText(std::string(23, ' '));
    c.PlaceCursor(backRow, backColumn);
  };
  // ESC 7 saves the cursor together with its colours and ESC 8 brings both back. The literals are
  // split after \x1b because a digit that follows would be read as part of the hexadecimal escape.
  const std::string shown =
      "\x1b"
      "7\x1b[999;30H\x1b[5;97mHit any key to continue\x1b[999;30H" +
      std::string(23, ' ') +
      "\x1b"
      "8";
  ExpectBytes(
      {
          {"open line ended first, back to column 1",
           [&](Console& c) {
             c.PrintText("ENTRY");
             c.SetColor(31);
             pause(c, 24, 1);
             c.SetColor(7);
             // No code goes before NEXT: ESC 8 has brought back colour 37 from before the prompt,
             // which is what colour 7 asks for.
             c.PrintText("NEXT");
           },
           "\x1b[37mENTRY\r\n" + shown + "NEXT\r\n\x1b[0m"},
          {"clean line kept",
           [&](Console& c) {
             c.PrintLine("ENTRY");
             c.SetColor(31);
             pause(c, 24, 1);
             // Here the colour is still 31, but ESC 8 has restored 37, so the code for 31 must be
             // sent again. A renderer that remembered the prompt's colour as the current one would
             // leave it out.
             c.PrintText("NEXT");
           },
           "\x1b[37mENTRY\r\n" + shown + "\x1b[5;97mNEXT\r\n\x1b[0m"},
          {"back to the open line: its line end was given already",
           [&](Console& c) {
             c.PrintText("ENTRY");
             c.SetColor(31);
             // ENTRY fills columns 1 to 5, so column 6 of row 24 is where its line was left open.
             // The prompt has already ended that line, and the PrintLine that follows must not add
             // an empty one.
             pause(c, 24, 6);
             c.SetColor(7);
             c.PrintLine();
             c.PrintText("NEXT");
           },
           "\x1b[37mENTRY\r\n" + shown + "NEXT\r\n\x1b[0m"},
          {"back to the open line, text goes on in its column",
           [&](Console& c) {
             c.PrintText("ENTRY");
             c.SetColor(31);
             pause(c, 24, 6);
             c.SetColor(7);
             // The terminal is by now on the row below ENTRY, so the cursor is first moved to
             // column 6 and the "+" stands where it would have stood on the open line.
             c.PrintText("+");
           },
           "\x1b[37mENTRY\r\n" + shown + "\x1b[6G+\r\n\x1b[0m"},
          {"a run ending at the prompt takes it away",
           [&](Console& c) {
             c.PrintText("ENTRY");
             c.SetColor(31);
             c.PlaceCursor(25, 30);
             // Nothing overwrites the prompt here, so Finish clears its row with ESC [2K and goes
             // back with ESC 8. The line of ENTRY was ended before the prompt and needs no second
             // line end.
             c.PrintText("Hit any key to continue");
           },
           "\x1b[37mENTRY\r\n\x1b"
           "7\x1b[999;30H\x1b[5;97mHit any key to continue\x1b[2K\x1b"
           "8\x1b[0m"},
      },
      TerminalOptions{true, ColorMode::kColor});
}

// Blanks are written only when something follows them on their line: the padding of a centred
// heading or an entry line never reaches the terminal, so it cannot wrap a narrower one.
TEST(TerminalRendererTest, BlanksAtALinesEndAreNotWritten) {
  // Without colour the bytes are just glyphs, blanks and line ends. Blanks are held back until a
  // glyph follows on the line, and dropped when the line or the run ends first.
  ExpectBytes(
      {
          {"blanks before a line end", [](Console& c) { c.PrintLine("ab   "); }, "ab\r\n"},
          {"blanks between glyphs", [](Console& c) { c.PrintLine("a  b"); }, "a  b\r\n"},
          {"code 0 is a blank", [](Console& c) { c.PrintLine(std::string("a\0\0", 3)); }, "a\r\n"},
          {"a centred heading",
           [](Console& c) { c.PrintLine(CenterText("Directory of C:\\MANY")); },
           std::string(30, ' ') + "Directory of C:\\MANY\r\n"},
          {"a tab stop before text",
           [](Console& c) {
             c.PrintText("a");
             // "a" stands in column 1 and "b" is to stand in column 10, which leaves columns 2 to
             // 9: 8 blanks.
             c.TabTo(10);
             c.PrintLine("b");
           },
           "a" + std::string(8, ' ') + "b\r\n"},
          {"blanks across the wrap after column 80",
           [](Console& c) { c.PrintLine(std::string(80, 'w') + "     x"); },
           std::string(80, 'w') + "\r\n     x\r\n"},
          {"a line of blanks alone", [](Console& c) { c.PrintText(std::string(10, ' ')); }, ""},
      },
      TerminalOptions{true, ColorMode::kNone});
  // Blanks show no colour: they go out in the colour of the glyph that follows them.
  Screen screen;
  // Colour 13 is never sent, as only blanks were printed in it; the code 96 of colour 11 goes
  // before them.
  screen.console.SetColor(13);
  screen.console.PrintText("  ");
  screen.console.SetColor(11);
  screen.console.PrintText("d");
  EXPECT_EQ(screen.sink.text(), "\x1b[96m  d");
}

// The run ends with the cursor in column 1, so that the shell's prompt gets a line of its own.
TEST(TerminalRendererTest, TheRunEndsOnAFreshLine) {
  ExpectBytes(
      {
          {"an open line is ended", [](Console& c) { c.PrintText("ab"); }, "\x1b[37mab\r\n\x1b[0m"},
          {"an ended line is not ended again", [](Console& c) { c.PrintLine("ab"); },
           "\x1b[37mab\r\n\x1b[0m"},
          {"a full line is ended once", [](Console& c) { c.PrintText(std::string(80, 'w')); },
           "\x1b[37m" + std::string(80, 'w') + "\r\n\x1b[0m"},
          {"blanks alone leave the cursor in column 1",
           [](Console& c) {
             c.PrintLine("a");
             // The held blanks are dropped at the end, so the line counts as not begun and gets no
             // line end.
             c.PrintText("   ");
           },
           "\x1b[37ma\r\n\x1b[0m"},
          {"a bell alone moves no cursor", [](Console& c) { c.PrintText("\a"); }, "\a"},
          {"a message without a line end",
           [](Console& c) {
             c.SetColor(12);
             c.PrintText("\aDisk Drive not ready!");
           },
           "\a\x1b[91mDisk Drive not ready!\r\n\x1b[0m"},
      },
      TerminalOptions{true, ColorMode::kColor});
}

struct MonochromeCase {
  int from, to;
  const char* sgr;  // the code between them, "" for none
};

// Bright colours are bold, blinking ones blink, the rest is plain text; no colour is sent.
TEST(TerminalRendererTest, MonochromeRenditions) {
  // A code names just what changes: 1 and 5 switch bold and blinking on, 22 and 25 switch them
  // off. From 14 to 16 bold goes and blinking comes, "22;5"; from 16 to 31 the text blinks
  // already, so "1" is enough. Colours 0 to 7 look alike, so even black text stays readable.
  const std::vector<MonochromeCase> cases = {
      {7, 7, ""},     {7, 6, ""},       {7, 1, ""},    {7, 0, ""},
      {7, 15, "1"},   {7, 14, "1"},     {7, 8, "1"},   {7, 16, "5"},
      {7, 23, "5"},   {7, 31, "1;5"},   {15, 7, "22"}, {15, 14, ""},
      {31, 15, "25"}, {31, 7, "22;25"}, {16, 31, "1"}, {14, 16, "22;5"},
  };
  for (const MonochromeCase& c : cases) {
    Screen screen({true, ColorMode::kMonochrome});
    screen.console.SetColor(c.from);
    screen.console.PrintText("a");
    // What the first letter needed is kept apart, so that the comparison shows the code for the
    // change alone.
    const std::string before = screen.sink.text();
    screen.console.SetColor(c.to);
    screen.console.PrintText("b");
    const std::string code = *c.sgr == '\0' ? "" : kEsc + "[" + c.sgr + "m";
    EXPECT_EQ(screen.sink.text(), before + code + "b") << c.from << " to " << c.to;
  }
  Screen screen({true, ColorMode::kMonochrome});
  for (int color = 0; color < 32; ++color) {
    screen.console.SetColor(color);
    screen.console.PrintText("x");
  }
  screen.console.Finish();
  // Looks for foreground codes, 30 to 37 and 90 to 97, anywhere in an escape sequence, also behind
  // a "1;" or "5;".
  EXPECT_FALSE(std::regex_search(screen.sink.text(), std::regex("\x1b\\[[^m]*[39][0-7]")))
      << screen.sink.text();
  // The last 7 characters are the letter, CR LF and the 4 characters of the reset, which is needed
  // because colour 31 left bold and blinking on.
  EXPECT_EQ(screen.sink.text().substr(screen.sink.text().size() - 7), "x\r\n\x1b[0m");
  Screen plain({true, ColorMode::kMonochrome});
  plain.console.PrintLine("plain");
  plain.console.Finish();
  EXPECT_EQ(plain.sink.text(), "plain\r\n") << "nothing set, nothing reset";
}

// Without cursor control the prompt is a line of its own, indented to its column by blanks; the
// listing goes on below it, and nothing is erased.
TEST(TerminalRendererTest, PromptOnItsOwnLineWithoutCursorControl) {
  // The same calls as with cursor control, but going back to the prompt and blanking it must now
  // leave no trace in the output.
  const auto pause = [](Console& c, int backRow, int backColumn) {
    c.PlaceCursor(25, 30);
    c.PrintText("Hit any key to continue");
    c.PlaceCursor(25, 30);
    c.PrintText(std::string(23, ' '));
    c.PlaceCursor(backRow, backColumn);
  };
  // Column 30 is reached by 29 blanks.
  const std::string prompt = std::string(29, ' ') + "Hit any key to continue\r\n";
  const TerminalOptions dumb{true, ColorMode::kNone, false};
  ExpectBytes(
      {
          {"open line ended first",
           [&](Console& c) {
             c.PrintText("ENTRY");
             pause(c, 24, 1);
             c.PrintText("NEXT");
           },
           "ENTRY\r\n" + prompt + "NEXT\r\n"},
          {"clean line kept",
           [&](Console& c) {
             c.PrintLine("ENTRY");
             pause(c, 24, 1);
             c.PrintText("NEXT");
           },
           "ENTRY\r\n" + prompt + "NEXT\r\n"},
          {"back to the open line: its line end was given already",
           [&](Console& c) {
             c.PrintText("ENTRY");
             pause(c, 24, 6);
             c.PrintLine();
             c.PrintText("NEXT");
           },
           "ENTRY\r\n" + prompt + "NEXT\r\n"},
          {"back to the open line, text goes on in its column",
           [&](Console& c) {
             c.PrintText("ENTRY");
             pause(c, 24, 6);
             // ENTRY took 5 columns, so 5 blanks bring the "+" to column 6 without a cursor code.
             c.PrintText("+");
           },
           "ENTRY\r\n" + prompt + "     +\r\n"},
          {"a run ending at the prompt ends its line",
           [&](Console& c) {
             c.PrintText("ENTRY\a");
             c.PlaceCursor(25, 30);
             c.PrintText("Hit any key to continue");
           },
           "ENTRY\a\r\n" + prompt},
      },
      dumb);
  // Colour forced onto such a terminal: colour codes, still no cursor movement.
  Screen forced({true, ColorMode::kColor, false});
  forced.console.PrintText("ENTRY");
  forced.console.SetColor(31);
  // The code for 31 goes before the indenting blanks, since blanks go out in the colour of the
  // glyph behind them. Blanking the prompt adds nothing, so the reset follows its line end
  // directly.
  pause(forced.console, 24, 1);
  forced.console.Finish();
  EXPECT_EQ(forced.sink.text(), "\x1b[37mENTRY\r\n\x1b[5;97m" + prompt + "\x1b[0m");
}

// The loop has no step of its own: it relies on NextUtf8 moving pos past the character it read.
// Empty text is valid.
bool IsValidUtf8(const std::string& text) {
  for (size_t pos = 0; pos < text.size();) {
    if (NextUtf8(text, pos) == kInvalidUtf8) return false;
  }
  return true;
}

// No byte of a printed text can drive the terminal: only CR LF of the line ends and the bell.
TEST(TerminalRendererTest, HostileBytesNeverReachTheTerminalRaw) {
  std::string every;
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  // The literal is split after \x9b, or the digits 31 would join the hexadecimal escape. C3h
  // followed by 28h is a UTF-8 sequence broken off after its first byte.
  const std::string hostile =
      "\x1b[2J\x1b]0;title\a\r\n\x7f\x9b"
      "31m\xc3\x28\xff";
  for (const bool utf8 : {true, false}) {
    Screen screen({utf8, ColorMode::kNone});
    screen.console.PrintLine(every);
    screen.console.PrintLine(hostile);
    screen.console.Finish();
    std::string text = screen.sink.text();
    std::string controls;
    for (char c : text) {
      // Where char is signed, bytes from 80h up are negative and would count as below 20h without
      // the cast.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) controls += c;
    }
    // The bells, the wraps after 80, 160 and 240 characters, the two line ends.
    EXPECT_EQ(controls, "\a\r\n\r\n\r\n\r\n\a\r\n") << "utf8 " << utf8;
    if (utf8) {
      EXPECT_TRUE(IsValidUtf8(text));
    } else {
      for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
  }
}

}  // namespace
// A 07h that a disk's name holds is a glyph on the terminal, where it would ring and shift the row;
// the program's own bell still rings, and the DOS stream keeps both bytes as they are.
TEST(TerminalRendererTest, ABellInANameIsItsGlyphWhileTheProgramsBellRings) {
  test::TestMachine machine;
  machine.Drive('C').AddFile("\\RING\x07.TXT", 1);
  machine.Start('C', "\\");
  // Runs the program once with this command line, on the terminal or as a stream, and returns a
  // copy of the output, since the sink ends with the call. The machine and its file are shared by
  // all runs.
  const auto listed = [&](const std::string& commandLine, bool terminal) {
    machine.platform.commandLine = commandLine;
    StringSink sink;
    TerminalRenderer onTerminal(sink, TerminalOptions{});
    StreamRenderer toFile(sink);
    // The two renderers are of different types, so one is cast to their common base to give the
    // conditional a single type.
    Console console(terminal ? static_cast<ConsoleRenderer&>(onTerminal) : toFile);
    std::ostringstream errors;
    RunProgram(machine.Machine(), console, errors);
    return sink.text();
  };

  const std::string name = listed("RING*.*", true);
  EXPECT_NE(name.find("RING\u2022"), std::string::npos) << testing::PrintToString(name);
  EXPECT_EQ(name.find('\a'), std::string::npos) << testing::PrintToString(name);
  EXPECT_NE(listed("NONE.XYZ", true).find('\a'), std::string::npos);
  // The name field is 8 wide: RING and the raw byte take 5, and 3 blanks of padding and one
  // separator make the 4 before TXT.
  EXPECT_NE(listed("RING*.*", false).find("RING\x07    TXT"), std::string::npos);
}

}  // namespace tav
