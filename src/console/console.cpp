#include "console/console.h"

#include <algorithm>

#include "text/number_text.h"

namespace tav {

Console::Console(ConsoleRenderer& renderer) : renderer_(renderer) {}

void Console::PrintText(std::string_view text) {
  FitItem(text);
  Put(text);
}

void Console::PrintName(std::string_view text) {
  FitItem(text);
  Put(text, false);
}

// The item's length counts every byte, as the screen's own print routine does.
void Console::FitItem(std::string_view text) {
  const int columnsLeft = kColumns - column_ + 1;
  if (static_cast<int>(text.size()) > columnsLeft && column_ != 1) LineEnd();
}

void Console::PrintLine(std::string_view text) {
  PrintText(text);
  LineEnd();
}

void Console::PrintNumber(int64_t value) {
  PrintText(DecimalText(value) + " ");
}

void Console::PrintTemplate(std::string_view tmpl, int64_t value, bool lineEnd) {
  PrintInPlace(FormatTemplate(tmpl, value));
  if (lineEnd) LineEnd();
}

void Console::PrintInPlace(std::string_view chars) {
  Put(chars);
}

namespace {

// Blanks for the tab stops, which lie within one row.
constexpr std::string_view kBlankRow =
    "                                                                                ";

}  // namespace

void Console::TabTo(int column) {
  const int t = column - 1 < 0 ? 0 : (column - 1) % kColumns;
  const int target = t + 1;
  // Blanks hold no bell to look for.
  if (column_ <= target) {
    Put(kBlankRow.substr(0, static_cast<size_t>(target - column_)), false);
  } else {
    LineEnd();
    Put(kBlankRow.substr(0, static_cast<size_t>(t)), false);
  }
}

void Console::SetColor(int foreground) {
  color_ = foreground & 31;
}

// A placed cursor begins a stretch of line of its own.
void Console::PlaceCursor(int row, int column) {
  row_ = std::clamp(row, 1, kStatusRow);
  column_ = std::clamp(column, 1, kColumns);
  ranOn_ = false;
  renderer_.PlaceCursor(row_, column_);
}

void Console::Flush() {
  renderer_.Flush();
}

void Console::Finish() {
  renderer_.Finish();
}

// The characters go to the renderer in runs that end with the row or before a bell. Most items
// fit in the row and hold no bell: those go in one run without further looks.
void Console::Put(std::string_view chars, bool bellsRing) {
  if (static_cast<size_t>(column_) + chars.size() <= size_t{kColumns} + 1 &&
      !(bellsRing && std::find(chars.begin(), chars.end(), '\a') != chars.end())) {
    if (chars.empty()) return;
    renderer_.Glyphs(chars, color_);
    column_ += static_cast<int>(chars.size());
    return;
  }
  size_t i = 0;
  while (i < chars.size()) {
    if (bellsRing && chars[i] == '\a') {
      renderer_.Bell();
      ++i;
      continue;
    }
    if (column_ > kColumns) Wrap();
    const size_t room = static_cast<size_t>(kColumns - column_ + 1);
    const std::string_view run = chars.substr(i, room);
    const size_t length = bellsRing ? std::min(run.find('\a'), run.size()) : run.size();
    renderer_.Glyphs(run.substr(0, length), color_);
    column_ += static_cast<int>(length);
    i += length;
  }
}

void Console::LineEnd() {
  renderer_.LineEnd();
  NextRow();
  ranOn_ = false;
}

void Console::Wrap() {
  renderer_.AutoWrap();
  NextRow();
  ranOn_ = true;
}

// Row 24 scrolls the text area; from row 25 a new line also lands on row 24.
void Console::NextRow() {
  row_ = std::min(row_ + 1, kTextRows);
  column_ = 1;
}

}  // namespace tav
