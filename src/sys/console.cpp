/*
 * Tracks the cursor and colour of an 80-column screen and passes glyphs, bells and line ends to
 * the renderer. Text goes through Put to PutChar, which lets the column reach 81 and wraps only
 * when another glyph follows.
 */
#include "sys/console.h"

#include <algorithm>

#include "sys/number_text.h"

namespace tav {

Console::Console(ConsoleRenderer& renderer) : renderer_(renderer) {}

void Console::PrintText(std::string_view text) {
  // The item's length counts every byte, as the screen's own print routine does.
  const int columnsLeft = kColumns - column_ + 1;
  // At column 75 six columns are left, so a seven-byte item starts on the next line. An item at
  // column 1 stays there and wraps if it is too long.
  if (static_cast<int>(text.size()) > columnsLeft && column_ != 1) LineEnd();
  Put(text);
}

void Console::PrintLine(std::string_view text) {
  PrintText(text);
  LineEnd();
}

void Console::PrintNumber(int64_t value) {
  PrintText(DecimalText(value) + " ");
}

// Goes straight to Put, without the fit rule of PrintText, so a number may break across two lines.
void Console::PrintTemplate(std::string_view tmpl, int64_t value, bool lineEnd) {
  Put(FormatTemplate(tmpl, value));
  if (lineEnd) LineEnd();
}

void Console::TabTo(int column) {
  // Columns past 80 count round again: 85 gives t = 4 and target 5. Zero and negative columns go
  // to column 1.
  const int t = column - 1 < 0 ? 0 : (column - 1) % kColumns;
  const int target = t + 1;
  if (column_ <= target) {
    Put(std::string(target - column_, ' '));
  } else {
    LineEnd();
    Put(std::string(t, ' '));
  }
}

void Console::SetColor(int foreground) {
  color_ = foreground & 31;
}

void Console::PlaceCursor(int row, int column) {
  row_ = std::clamp(row, 1, kStatusRow);
  column_ = std::clamp(column, 1, kColumns);
  renderer_.PlaceCursor(row_, column_);
}

void Console::Flush() {
  renderer_.Flush();
}

void Console::Finish() {
  renderer_.Finish();
}

void Console::Put(std::string_view chars) {
  for (char c : chars) PutChar(static_cast<uint8_t>(c));
}

void Console::PutChar(uint8_t c) {
  if (c == 0x07) {
    renderer_.Bell();
    return;
  }
  // Because the wrap waits, 80 glyphs followed by LineEnd give one line end and no blank line.
  if (column_ > kColumns) {
    renderer_.AutoWrap();
    NextRow();
  }
  renderer_.Glyph(c, color_);
  ++column_;
}

void Console::LineEnd() {
  renderer_.LineEnd();
  NextRow();
}

// Row 24 scrolls the text area; from row 25 a new line also lands on row 24.
void Console::NextRow() {
  row_ = std::min(row_ + 1, kTextRows);
  column_ = 1;
}

}  // namespace tav
