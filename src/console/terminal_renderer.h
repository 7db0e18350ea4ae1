#pragma once

#include <string>

#include "console/output_sink.h"
#include "console/renderer.h"

namespace tav {

struct TerminalOptions {
  bool utf8 = true;   // the terminal's character set is UTF-8
  bool color = true;  // SGR colour codes may be written
};

// Draws the console on a terminal: code page 437 as UTF-8 (or '?' beyond printable ASCII),
// PC colours as ANSI foreground codes, and row 25 as the terminal's bottom row for the prompt.
// No byte below 20h reaches the terminal except CR LF and the bell.
class TerminalRenderer : public ConsoleRenderer {
 public:
  TerminalRenderer(OutputSink& sink, TerminalOptions options);

  void Glyph(uint8_t c, int color) override;
  void LineEnd() override;
  void AutoWrap() override;
  void Bell() override;
  void PlaceCursor(int row, int column) override;
  void Flush() override;
  void Finish() override;  // resets the colour if one was set, then flushes

 private:
  static constexpr int kNoColor = -1;

  void EmitColor(int color);
  void EnterStatusRow(int column);
  void LeaveStatusRow(int column);
  void MoveToColumn(int column);

  OutputSink& sink_;
  TerminalOptions options_;
  int emittedColor_ = kNoColor;
  int savedColor_ = kNoColor;  // the colour in force when the text cursor was saved
  bool lineOpen_ = false;      // something written on the text area's line since its line end
  bool onStatusRow_ = false;   // the cursor is on the bottom row, the text cursor saved
  bool lineEndGiven_ = false;  // the line open before the prompt was ended on entering it
  int resumeColumn_ = 0;       // after the prompt: the column the next glyph is drawn in
};

}  // namespace tav
