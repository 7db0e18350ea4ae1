#include "console/terminal_renderer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "text/cp437_to_utf8.h"

namespace tav {
namespace {

std::string Csi(std::string_view body) {
  return "\x1b[" + std::string(body);
}

// Without UTF-8 only printable ASCII is shown as it is; code 0 is a blank on the PC screen too.
char AsciiShown(uint8_t c) {
  if (c == 0) return ' ';
  return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
}

bool IsBlank(uint8_t c) {
  return c == ' ' || c == 0;
}

}  // namespace

TerminalRenderer::TerminalRenderer(OutputSink& sink, TerminalOptions options)
    : sink_(sink), options_(options) {}

void TerminalRenderer::Glyph(uint8_t c, int color) {
  const char glyph = static_cast<char>(c);
  Glyphs(std::string_view(&glyph, 1), color);
}

// The glyphs' bytes are gathered and written at once; a colour change is written before them.
void TerminalRenderer::Glyphs(std::string_view chars, int color) {
  if (resumeColumn_ != 0) MoveToColumn(std::exchange(resumeColumn_, 0));
  shown_.clear();
  for (const char glyph : chars) {
    const auto c = static_cast<uint8_t>(glyph);
    if (IsBlank(c) && HoldsBlanks()) {
      ++heldBlanks_;
      continue;
    }
    if (color != emittedColor_) {
      sink_.Write(shown_);
      shown_.clear();
      EmitColor(color);
    }
    shown_.append(static_cast<size_t>(heldBlanks_), ' ');
    heldBlanks_ = 0;
    if (options_.utf8) {
      shown_.append(Cp437ToUtf8(c));
    } else {
      shown_ += AsciiShown(c);
    }
    if (!onStatusRow_ || !options_.cursorControl) lineOpen_ = true;
  }
  sink_.Write(shown_);
}

void TerminalRenderer::LineEnd() {
  heldBlanks_ = 0;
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
  if (options_.colorEachLine) emittedColor_ = kNoColorSet;
}

// The DOS screen wraps at 80 columns; a wider terminal would not.
void TerminalRenderer::AutoWrap() {
  LineEnd();
}

void TerminalRenderer::Bell() {
  sink_.Write("\a");
}

// Held blanks stay behind where the cursor leaves. Without cursor control a placement within the
// text area is not made.
void TerminalRenderer::PlaceCursor(int row, int column) {
  resumeColumn_ = 0;
  heldBlanks_ = 0;
  if (row == Console::kStatusRow) {
    EnterStatusRow(column);
  } else if (onStatusRow_) {
    LeaveStatusRow(column);
  } else if (options_.cursorControl) {
    MoveToColumn(column);
  }
}

void TerminalRenderer::Flush() {
  sink_.Flush();
}

void TerminalRenderer::Finish() {
  heldBlanks_ = 0;
  resumeColumn_ = 0;
  if (onStatusRow_) {
    // A run that ends at the prompt takes it away, where it can; the text cursor is on a clean
    // line.
    if (options_.cursorControl) sink_.Write(Csi("2K"));
    LeaveStatusRow(1);
  }
  // The shell's prompt comes on a line of its own.
  if (lineOpen_) sink_.Write("\r\n");
  lineOpen_ = false;
  if (renditionWritten_) sink_.Write(Csi("0m"));
  renditionWritten_ = false;
  emittedColor_ = kNoColorSet;
  Flush();
}

// On the bottom row the blanks erase the prompt; without cursor control the prompt's line is
// never gone back to, so its blanks are held like any others.
bool TerminalRenderer::HoldsBlanks() const {
  return !onStatusRow_ || !options_.cursorControl;
}

void TerminalRenderer::EmitColor(int color) {
  const std::string change = SgrChange(options_.colors, emittedColor_, color);
  if (!change.empty()) {
    sink_.Write(Csi(change + "m"));
    renditionWritten_ = true;
  }
  emittedColor_ = color;
}

// The prompt goes to the terminal's bottom row; the text cursor is saved on a clean line, so
// that the listing goes on there after the prompt. Without cursor control the prompt is a line
// of its own below the listing, indented to its column by blanks, and a placement back along it
// cannot be made.
void TerminalRenderer::EnterStatusRow(int column) {
  if (!onStatusRow_) {
    lineEndGiven_ = lineOpen_;
    if (lineOpen_) LineEnd();
    onStatusRow_ = true;
    if (!options_.cursorControl) {
      heldBlanks_ = column - 1;
      return;
    }
    sink_.Write(
        "\x1b"
        "7");
    savedColor_ = emittedColor_;
  }
  if (options_.cursorControl) sink_.Write(Csi("999;" + std::to_string(column) + "H"));
}

// Restoring the cursor restores the colour saved with it as well. Without cursor control the
// listing goes on below the prompt's line.
void TerminalRenderer::LeaveStatusRow(int column) {
  if (options_.cursorControl) {
    sink_.Write(
        "\x1b"
        "8");
    emittedColor_ = savedColor_;
  } else if (lineOpen_) {
    sink_.Write("\r\n");
  }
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

// Without cursor control this is only asked at a line's start, where blanks reach the column.
void TerminalRenderer::MoveToColumn(int column) {
  if (!options_.cursorControl) {
    heldBlanks_ = column - 1;
    return;
  }
  sink_.Write(Csi(std::to_string(column) + "G"));
  if (column != 1) lineOpen_ = true;
}

}  // namespace tav
