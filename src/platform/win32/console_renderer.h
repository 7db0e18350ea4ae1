#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/renderer.h"
#include "platform/win32/console_screen.h"

namespace tav {

// Draws the console model on a Windows console: code page 437 as the UTF-16 of its screen glyphs,
// the PC colours as the console's own attribute colours (the same 16; blinking shows steady) over
// the background found at the start, and row 25 as the window's bottom row for the prompt. A line
// of exactly the console's width has moved the cursor on by itself, so its line end adds no row.
// Blanks are held back until something follows them on their line, as on a terminal, so the
// padding at a line's end never wraps a narrower console.
class ConsoleApiRenderer : public ConsoleRenderer {
 public:
  // `color`: the PC colours are shown; without, everything is in the start attribute.
  ConsoleApiRenderer(ConsoleScreen& screen, bool color);

  void Glyph(uint8_t c, int color) override;
  void Glyphs(std::string_view chars, int color) override;
  void LineEnd() override;
  void AutoWrap() override;
  void Bell() override;
  void PlaceCursor(int row, int column) override;
  void Flush() override;
  // Takes away a prompt still shown, ends a line left open, and puts the attribute back.
  void Finish() override;

 private:
  uint16_t AttributeOf(int color) const;
  void Draw(std::string_view chars, int color);  // glyphs that the console shows
  void Emit(std::u16string_view text);
  void NewRow();
  void EnterStatusRow(int column);
  void LeaveStatusRow(int column);

  ConsoleScreen& screen_;
  bool color_;
  std::u16string pending_;  // glyphs not yet written, all in pendingAttribute_
  uint16_t pendingAttribute_ = 0;
  int width_;
  size_t heldBlanks_ = 0;       // blanks printed at the cursor but not yet written
  int rowGlyphs_ = 0;           // glyphs in the cursor's screen row
  bool wrapped_ = false;        // the last glyph filled the row: the console went on to the next
  bool lineOpen_ = false;       // the text area's cursor is not at the start of a row
  bool onStatusRow_ = false;    // the cursor is on the bottom row, the text cursor saved
  bool lineEndGiven_ = false;   // the line open before the prompt was ended on entering it
  bool endedAtPrompt_ = false;  // after the prompt, that line's own end is still to come
  ScreenPlace saved_;           // the text cursor while the prompt is shown
};

}  // namespace tav
