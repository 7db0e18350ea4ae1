#include "console/console.h"

#include <algorithm>

#include "text/number_text.h"

namespace tav {

Console::Console(ConsoleRenderer& renderer) : screen_(renderer), renderer_(&renderer) {}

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
  const int columnsLeft = kColumns - cursor_.column + 1;
  if (static_cast<int>(text.size()) > columnsLeft && cursor_.column != 1) LineEnd();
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
  if (cursor_.column <= target) {
    Put(kBlankRow.substr(0, static_cast<size_t>(target - cursor_.column)), false);
  } else {
    LineEnd();
    Put(kBlankRow.substr(0, static_cast<size_t>(t)), false);
  }
}

void Console::SetColor(int foreground) {
  cursor_.color = foreground & 31;
}

// A placed cursor begins a stretch of line of its own.
void Console::PlaceCursor(int row, int column) {
  cursor_.row = std::clamp(row, 1, kStatusRow);
  cursor_.column = std::clamp(column, 1, kColumns);
  cursor_.ranOn = false;
  renderer_->PlaceCursor(cursor_.row, cursor_.column);
}

void Console::Flush() {
  renderer_->Flush();
}

void Console::Finish() {
  renderer_->Finish();
}

void Console::BeginPage() {
  cursor_.pageRowsEnded = 0;
  cursor_.rowReach = 0;
}

void Console::SetWindowColumns(int columns) {
  windowColumns_ = columns > 0 ? columns : kColumns;
}

int Console::pageRows() const {
  return cursor_.pageRowsEnded + (cursor_.rowReach > 0 ? WindowRows(cursor_.rowReach) : 0);
}

int Console::PageRowsAfter(const std::function<void()>& print) {
  // Put back however the print ends.
  struct TakeBack {
    Console& console;
    Cursor before;
    ~TakeBack() {
      console.cursor_ = before;
      console.renderer_ = &console.screen_;
    }
  } takeBack{*this, cursor_};
  renderer_ = &muted_;
  print();
  return pageRows();
}

// A row of the screen fills as many rows of the window as its glyphs reach into; the window's
// own wrap at its last column adds no row.
int Console::WindowRows(int reach) const {
  if (reach <= windowColumns_) return 1;
  return (reach + windowColumns_ - 1) / windowColumns_;
}

// The characters go to the renderer in runs that end with the row or before a bell. Most items
// fit in the row and hold no bell: those go in one run without further looks.
void Console::Put(std::string_view chars, bool bellsRing) {
  if (static_cast<size_t>(cursor_.column) + chars.size() <= size_t{kColumns} + 1 &&
      !(bellsRing && std::find(chars.begin(), chars.end(), '\a') != chars.end())) {
    Glyphs(chars);
    return;
  }
  size_t i = 0;
  while (i < chars.size()) {
    if (bellsRing && chars[i] == '\a') {
      renderer_->Bell();
      ++i;
      continue;
    }
    if (cursor_.column > kColumns) Wrap();
    const size_t room = static_cast<size_t>(kColumns - cursor_.column + 1);
    const std::string_view run = chars.substr(i, room);
    const size_t length = bellsRing ? std::min(run.find('\a'), run.size()) : run.size();
    Glyphs(run.substr(0, length));
    i += length;
  }
}

void Console::PutRow(std::string_view chars, std::span<const GlyphRun> runs, int color) {
  cursor_.color = color;
  if (chars.empty()) return;
  renderer_->GlyphRuns(chars, runs);
  Advance(chars);
}

void Console::Glyphs(std::string_view chars) {
  if (chars.empty()) return;
  renderer_->Glyphs(chars, cursor_.color);
  Advance(chars);
}

// A blank (or a code 0) reaches no further than what follows it on its row, as on the terminal.
void Console::Advance(std::string_view chars) {
  size_t shown = chars.size();
  while (shown > 0 && (chars[shown - 1] == ' ' || chars[shown - 1] == '\0')) --shown;
  if (shown > 0) cursor_.rowReach = cursor_.column + static_cast<int>(shown) - 1;
  cursor_.column += static_cast<int>(chars.size());
}

void Console::LineEnd() {
  renderer_->LineEnd();
  NextRow();
  cursor_.ranOn = false;
}

void Console::Wrap() {
  renderer_->AutoWrap();
  NextRow();
  cursor_.ranOn = true;
}

// Row 24 scrolls the text area; from row 25 a new line also lands on row 24.
void Console::NextRow() {
  cursor_.pageRowsEnded += WindowRows(cursor_.rowReach);
  cursor_.rowReach = 0;
  cursor_.row = std::min(cursor_.row + 1, kTextRows);
  cursor_.column = 1;
}

}  // namespace tav
