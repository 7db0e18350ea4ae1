#include "console/terminal_renderer.h"

#include <string_view>

#include "console/console.h"
#include "text/cp437_to_utf8.h"

namespace tav {
namespace {

// ANSI colour index of each PC colour 0 to 7 (the PC puts blue at 1, ANSI red).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Csi(std::string_view body) {
  return "\x1b[" + std::string(body);
}

// Without UTF-8 only printable ASCII is shown as it is; code 0 is a blank on the PC screen too.
char AsciiShown(uint8_t c) {
  if (c == 0) return ' ';
  return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
}

}  // namespace

TerminalRenderer::TerminalRenderer(OutputSink& sink, TerminalOptions options)
    : sink_(sink), options_(options) {}

void TerminalRenderer::Glyph(uint8_t c, int color) {
  if (resumeColumn_ != 0) {
    MoveToColumn(resumeColumn_);
    resumeColumn_ = 0;
  }
  if (options_.color && color != emittedColor_) EmitColor(color);
  if (options_.utf8) {
    sink_.Write(Cp437ToUtf8(c));
  } else {
    const char shown = AsciiShown(c);
    sink_.Write(std::string_view(&shown, 1));
  }
  if (!onStatusRow_) lineOpen_ = true;
}

void TerminalRenderer::LineEnd() {
  if (onStatusRow_) {
    // A line end below the text area lands on a fresh line of it, as the screen's scroll does.
    LeaveStatusRow(1);
    return;
  }
  if (resumeColumn_ != 0) {
    // The line left open at the prompt was ended before it: the listing is already on a clean line.
    resumeColumn_ = 0;
    return;
  }
  sink_.Write("\r\n");
  lineOpen_ = false;
}

// The DOS screen wraps at 80 columns; a wider terminal would not.
void TerminalRenderer::AutoWrap() {
  LineEnd();
}

void TerminalRenderer::Bell() {
  sink_.Write("\a");
}

void TerminalRenderer::PlaceCursor(int row, int column) {
  resumeColumn_ = 0;
  if (row == Console::kStatusRow) {
    EnterStatusRow(column);
  } else if (onStatusRow_) {
    LeaveStatusRow(column);
  } else {
    MoveToColumn(column);
  }
}

void TerminalRenderer::Flush() {
  sink_.Flush();
}

void TerminalRenderer::Finish() {
  if (onStatusRow_) {
    // A run that ends at the prompt takes it away, so the shell's prompt comes on a clean line.
    sink_.Write(Csi("2K"));
    LeaveStatusRow(1);
  }
  if (emittedColor_ != kNoColor) sink_.Write(Csi("0m"));
  emittedColor_ = kNoColor;
  Flush();
}

// Blinking is switched on and off explicitly, so a later colour does not inherit it.
void TerminalRenderer::EmitColor(int color) {
  const int base = color & 15;
  const int code = (base < 8 ? 30 : 90) + kAnsiOfPc[base & 7];
  const bool blink = color >= 16;
  const bool wasBlinking = emittedColor_ >= 16;
  std::string body = blink ? "5;" : (wasBlinking ? "25;" : "");
  sink_.Write(Csi(body + std::to_string(code) + "m"));
  emittedColor_ = color;
}

// The prompt goes to the terminal's bottom row; the text cursor is saved on a clean line, so
// that the listing goes on there after the prompt.
void TerminalRenderer::EnterStatusRow(int column) {
  if (!onStatusRow_) {
    lineEndGiven_ = lineOpen_;
    if (lineOpen_) LineEnd();
    sink_.Write(
        "\x1b"
        "7");
    savedColor_ = emittedColor_;
    onStatusRow_ = true;
  }
  sink_.Write(Csi("999;" + std::to_string(column) + "H"));
}

// Restoring the cursor restores the colour saved with it as well.
void TerminalRenderer::LeaveStatusRow(int column) {
  sink_.Write(
      "\x1b"
      "8");
  emittedColor_ = savedColor_;
  onStatusRow_ = false;
  lineOpen_ = false;
  if (column == 1) return;
  if (lineEndGiven_) {
    // The listing's line is still open for the console; its line end was written already.
    resumeColumn_ = column;
  } else {
    MoveToColumn(column);
  }
}

void TerminalRenderer::MoveToColumn(int column) {
  sink_.Write(Csi(std::to_string(column) + "G"));
  if (column != 1) lineOpen_ = true;
}

}  // namespace tav
