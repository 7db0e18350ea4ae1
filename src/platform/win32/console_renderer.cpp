#include "platform/win32/console_renderer.h"

#include <algorithm>

#include "console/console.h"
#include "text/cp437_table.h"

namespace tav {
namespace {

constexpr uint16_t kForegroundBits = 0x0F;
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::string_view kBlankGlyphs(" \0", 2);
constexpr std::string_view kBlankRow =
    "                                                                                ";

}  // namespace

ConsoleApiRenderer::ConsoleApiRenderer(ConsoleScreen& screen, bool color)
    : screen_(screen), color_(color), width_(screen.Width()) {}

// Only the foreground changes: the background stays the console's, as on a terminal.
uint16_t ConsoleApiRenderer::AttributeOf(int color) const {
  const uint16_t start = screen_.StartAttribute();
  if (!color_) return start;
  return static_cast<uint16_t>((start & ~kForegroundBits) | (color & kForegroundBits));
}

void ConsoleApiRenderer::Glyph(uint8_t c, int color) {
  const char byte = static_cast<char>(c);
  Glyphs(std::string_view(&byte, 1), color);
}

// On the bottom row the blanks erase the prompt; elsewhere they wait for what follows them.
void ConsoleApiRenderer::Glyphs(std::string_view chars, int color) {
  if (onStatusRow_) {
    Draw(chars, color);
    return;
  }
  const size_t shown = chars.find_last_not_of(kBlankGlyphs);
  if (shown == std::string_view::npos) {
    heldBlanks_ += chars.size();
    return;
  }
  while (heldBlanks_ > 0) {
    const size_t count = std::min(heldBlanks_, kBlankRow.size());
    Draw(kBlankRow.substr(0, count), color);
    heldBlanks_ -= count;
  }
  Draw(chars.substr(0, shown + 1), color);
  heldBlanks_ = chars.size() - shown - 1;
}

void ConsoleApiRenderer::Draw(std::string_view chars, int color) {
  if (chars.empty()) return;
  const uint16_t attribute = AttributeOf(color);
  if (attribute != pendingAttribute_) Flush();
  pendingAttribute_ = attribute;
  for (char c : chars) pending_ += static_cast<char16_t>(kCp437CodePoints[static_cast<uint8_t>(c)]);
  endedAtPrompt_ = false;
  rowGlyphs_ += static_cast<int>(chars.size());
  wrapped_ = false;
  if (width_ > 0 && rowGlyphs_ >= width_) {
    rowGlyphs_ %= width_;
    wrapped_ = rowGlyphs_ == 0;
  }
  if (!onStatusRow_) lineOpen_ = !wrapped_;
}

void ConsoleApiRenderer::LineEnd() {
  heldBlanks_ = 0;
  if (onStatusRow_) {
    // A line end below the text area lands on a fresh line of it, as the screen's scroll does.
    LeaveStatusRow(1);
    return;
  }
  // The line was ended on entering the prompt, or the console wrapped from its full row already.
  if (!endedAtPrompt_ && !wrapped_) Emit(kLineEnd);
  NewRow();
}

void ConsoleApiRenderer::NewRow() {
  endedAtPrompt_ = false;
  wrapped_ = false;
  lineOpen_ = false;
  rowGlyphs_ = 0;
}

void ConsoleApiRenderer::AutoWrap() {
  LineEnd();
}

void ConsoleApiRenderer::Bell() {
  Emit(u"\a");
}

// Held blanks stay behind where the cursor leaves.
void ConsoleApiRenderer::PlaceCursor(int row, int column) {
  Flush();
  heldBlanks_ = 0;
  if (row == Console::kStatusRow) {
    EnterStatusRow(column);
  } else if (onStatusRow_) {
    LeaveStatusRow(column);
  } else {
    ScreenPlace at = screen_.Cursor();
    at.column = column - 1;
    screen_.MoveCursor(at);
    rowGlyphs_ = column - 1;
    wrapped_ = false;
    lineOpen_ = column != 1;
  }
}

void ConsoleApiRenderer::Flush() {
  if (pending_.empty()) return;
  screen_.Write(pending_, pendingAttribute_);
  pending_.clear();
}

void ConsoleApiRenderer::Finish() {
  Flush();
  heldBlanks_ = 0;
  if (onStatusRow_) {
    ScreenPlace row = screen_.Cursor();
    row.column = 0;
    screen_.MoveCursor(row);
    screen_.Write(std::u16string(static_cast<size_t>(width_ > 0 ? width_ - 1 : 0), u' '),
                  screen_.StartAttribute());
    LeaveStatusRow(1);
  }
  if (lineOpen_) Emit(kLineEnd);
  lineOpen_ = false;
  screen_.Restore();
}

void ConsoleApiRenderer::Emit(std::u16string_view text) {
  Flush();
  screen_.Write(text, pendingAttribute_);
}

// The prompt goes to the window's bottom row; the text cursor is kept on a clean line, so that
// the listing goes on there after the prompt.
void ConsoleApiRenderer::EnterStatusRow(int column) {
  if (!onStatusRow_) {
    lineEndGiven_ = lineOpen_;
    if (lineOpen_) LineEnd();
    saved_ = screen_.Cursor();
    onStatusRow_ = true;
    width_ = screen_.Width();  // a window resized since shows at the next page
  }
  screen_.MoveCursor({column - 1, screen_.WindowBottom()});
}

void ConsoleApiRenderer::LeaveStatusRow(int column) {
  Flush();
  onStatusRow_ = false;
  screen_.MoveCursor({column - 1, saved_.row});
  NewRow();
  rowGlyphs_ = column - 1;
  lineOpen_ = column != 1;
  // The listing's line is still open for the console model; its line end was written already.
  endedAtPrompt_ = lineEndGiven_ && column != 1;
}

}  // namespace tav
