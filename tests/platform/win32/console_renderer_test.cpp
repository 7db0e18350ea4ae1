#include "platform/win32/console_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "text/number_text.h"

namespace tav {
namespace {

// A screen buffer that records what is drawn on it: "text@attribute" per write, "->col,row" per
// cursor move, with a cursor that moves as a classic console's does.
class RecordingScreen : public ConsoleScreen {
 public:
  explicit RecordingScreen(int width) : width_(width) {}

  void Write(std::u16string_view text, uint16_t attribute) override {
    std::string shown;
    for (char16_t c : text) {
      if (c == u'\r') {
        shown += "<CR>";
        cursor_.column = 0;
      } else if (c == u'\n') {
        shown += "<LF>";
        ++cursor_.row;
      } else if (c == u'\a') {
        shown += "<BEL>";
      } else {
        // Characters beyond ASCII are logged as '#', so the tests see that one was drawn but not
        // which.
        shown += c < 0x80 ? static_cast<char>(c) : '#';
        // The wrap comes as soon as the last column is filled: at width 80, the 80th character
        // leaves the cursor in column 0 of the next row.
        if (++cursor_.column == width_) cursor_ = {0, cursor_.row + 1};
      }
    }
    events.push_back(shown + "@" + std::to_string(attribute));
  }
  ScreenPlace Cursor() override { return cursor_; }
  void MoveCursor(ScreenPlace place) override {
    cursor_ = place;
    events.push_back("->" + std::to_string(place.column) + "," + std::to_string(place.row));
  }
  int Width() override { return width_; }
  int WindowBottom() override { return kBottom; }
  uint16_t StartAttribute() override { return kBlueBackground; }
  void Restore() override { events.push_back("restored"); }

  static constexpr int kBottom = 29;
  // This is 23 in decimal, the number after "@" wherever the start attribute is expected.
  static constexpr uint16_t kBlueBackground = 0x17;  // grey on blue
  std::vector<std::string> events;

 private:
  int width_;
  // Starting on row 3 exposes code that assumes the output begins at the top of the buffer.
  ScreenPlace cursor_{0, 3};
};

TEST(ConsoleApiRendererTest, DrawsThePcColoursOverTheConsolesBackground) {
  RecordingScreen screen(80);
  ConsoleApiRenderer renderer(screen, true);
  Console console(renderer);
  // The background nibble of the start attribute stays: 0x10 + 14 = 30. For 31 the blink bit 16 is
  // dropped and colour 15 gives 0x10 + 15 = 31.
  console.SetColor(14);
  console.PrintText("YELLOW");
  console.SetColor(31);  // bright white, blinking: shown steady
  console.PrintLine("\xb3");
  console.Finish();
  EXPECT_EQ(screen.events,
            (std::vector<std::string>{"YELLOW@30", "#@31", "<CR><LF>@31", "restored"}));
}

TEST(ConsoleApiRendererTest, WithoutColourEverythingIsInTheStartAttribute) {
  RecordingScreen screen(80);
  ConsoleApiRenderer renderer(screen, false);
  Console console(renderer);
  console.SetColor(12);
  console.PrintLine("RED");
  console.Finish();
  EXPECT_EQ(screen.events, (std::vector<std::string>{"RED@23", "<CR><LF>@23", "restored"}));
}

// A line of the console's width moved the cursor on by itself; on a wider console the line end
// is written.
TEST(ConsoleApiRendererTest, AFullRowTakesOneRowOnAnyWidth) {
  for (int width : {80, 120}) {
    RecordingScreen screen(width);
    ConsoleApiRenderer renderer(screen, true);
    Console console(renderer);
    console.PrintLine(std::string(80, 'x'));
    console.PrintLine("next");
    console.Finish();
    // From row 3, two lines must end on row 5. At width 80 the first wraps by itself, and a line
    // end written as well would give row 6; at 120 the line end does the move.
    EXPECT_EQ(screen.Cursor().row, 5) << width;
  }
}

// Blanks wait for what follows them on their line: the padding at a line's end is not written,
// so that it does not wrap a narrower console into a row of its own, and the blanks between
// glyphs come out in front of the next one.
TEST(ConsoleApiRendererTest, BlanksAtALinesEndAreNotWritten) {
  RecordingScreen screen(60);
  ConsoleApiRenderer renderer(screen, true);
  Console console(renderer);
  console.PrintLine(CenterText("Directory of C:\\"));
  console.PrintText("a   b   ");
  console.PrintLine();
  console.Finish();
  EXPECT_EQ(screen.events,
            (std::vector<std::string>{std::string(32, ' ') + "Directory of C:\\@23", "<CR><LF>@23",
                                      "a   b@23", "<CR><LF>@23", "restored"}));
  EXPECT_EQ(screen.Cursor().row, 5) << "two rows for two lines";
}

TEST(ConsoleApiRendererTest, ThePromptStandsOnTheWindowsBottomRowAndTheListingGoesOnBelow) {
  RecordingScreen screen(80);
  ConsoleApiRenderer renderer(screen, true);
  Console console(renderer);
  console.PrintLine("entry");
  // Column 30 counts from 1, so it becomes 29, and the status row maps to WindowBottom, also 29.
  console.PlaceCursor(Console::kStatusRow, 30);
  console.PrintText("Hit any key");
  // The cursor returns to row 4, just below "entry", and not to a fixed screen row.
  console.PlaceCursor(Console::kTextRows, 1);
  console.PrintLine("after");
  console.Finish();
  EXPECT_EQ(screen.events,
            (std::vector<std::string>{"entry@23", "<CR><LF>@23", "->29,29", "Hit any key@23",
                                      "->0,4", "after@23", "<CR><LF>@23", "restored"}));
}

TEST(ConsoleApiRendererTest, AnEndInMidLineGivesTheShellAFreshLine) {
  RecordingScreen screen(80);
  ConsoleApiRenderer renderer(screen, true);
  Console console(renderer);
  console.PrintText("no line end");
  // The cursor stands in column 11, so Finish adds a line end before restoring. After a completed
  // line it adds none.
  console.Finish();
  EXPECT_EQ(screen.events, (std::vector<std::string>{"no line end@23", "<CR><LF>@23", "restored"}));
}

}  // namespace
}  // namespace tav
