#pragma once

#include <string>
#include <string_view>

#include "console/color_codes.h"
#include "console/output_sink.h"
#include "console/renderer.h"

namespace tav {

struct TerminalOptions {
  bool utf8 = true;                      // the terminal's character set is UTF-8
  ColorMode colors = ColorMode::kColor;  // how colours are sent
  bool cursorControl = true;             // false on a dumb terminal: no cursor movement
  // Every line sets its colour anew, for a pager that resets the colour at a line's start.
  bool colorEachLine = false;
};

// Draws the console on a terminal: code page 437 as UTF-8 (or '?' beyond printable ASCII),
// PC colours as SGR codes, and row 25 as the terminal's bottom row for the prompt. No byte below
// 20h reaches the terminal except CR LF and the bell. Blanks are held back until something
// follows them on their line, so the padding at a line's end never wraps a narrower terminal.
// Without cursor control the prompt is a line of its own, and nothing is ever erased.
// The run ends on a fresh line, with the colour reset.
class TerminalRenderer : public ConsoleRenderer {
 public:
  TerminalRenderer(OutputSink& sink, TerminalOptions options);

  void Glyph(uint8_t c, int color) override;
  void Glyphs(std::string_view chars, int color) override;
  void LineEnd() override;
  void AutoWrap() override;
  void Bell() override;
  void PlaceCursor(int row, int column) override;
  void Flush() override;
  void Finish() override;

 private:
  bool HoldsBlanks() const;
  void EmitColor(int color);
  void EnterStatusRow(int column);
  void LeaveStatusRow(int column);
  void MoveToColumn(int column);

  OutputSink& sink_;
  TerminalOptions options_;
  int emittedColor_ = kNoColorSet;
  bool renditionWritten_ = false;  // an SGR code is in force that the end resets
  int savedColor_ = kNoColorSet;   // the colour in force when the text cursor was saved
  int heldBlanks_ = 0;             // blanks printed at the cursor but not yet written
  bool lineOpen_ = false;          // something written on the text area's line since its line end
  bool onStatusRow_ = false;       // the cursor is on the bottom row, the text cursor saved
  bool lineEndGiven_ = false;      // the line open before the prompt was ended on entering it
  int resumeColumn_ = 0;           // after the prompt: the column the next glyph is drawn in
  std::string shown_;              // the bytes of the glyphs being written
};

}  // namespace tav
