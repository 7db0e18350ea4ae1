#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/renderer.h"

namespace tav {

class Console;

// The items of one stretch of a line, gathered from the cursor on before they reach the console.
// While they fit in the rest of the cursor's row and ring no bell they are laid out here, and
// Print hands them to the console as one row of glyphs in their colours; from the first item that
// does not, the gathered ones are written and every item goes to the console's call of its name.
// Nothing else may write to the console between the stretch's start and its Print.
class RowText {
 public:
  explicit RowText(Console& console);
  RowText(const RowText&) = delete;
  RowText& operator=(const RowText&) = delete;

  // The same items as the console's calls of the same names. The common case, an item that
  // fits, is written out here, where the compiler sees the lengths of constant texts.
  void SetColor(int foreground) {
    if (passed_) return PassColor(foreground);
    color_ = foreground & 31;
  }
  void PrintText(std::string_view text) {
    if (!Fits(text, true)) return PassText(text);
    Add(text);
  }
  void PrintName(std::string_view text) {
    if (!Fits(text, false)) return PassName(text);
    Add(text);
  }
  void PrintInPlace(std::string_view chars) {
    if (!Fits(chars, true)) return PassInPlace(chars);
    Add(chars);
  }
  void PrintTemplate(std::string_view tmpl, int64_t value);
  // Blanks up to a stop further along the row; a stop behind the cursor ends the line.
  void TabTo(int column) {
    const int target = (column - 1 < 0 ? 0 : (column - 1) % kColumns) + 1;
    if (passed_ || column_ > target) return PassTab(column);
    const size_t blanks = static_cast<size_t>(target - column_);
    Run(blanks);
    Advance(blanks);  // the row starts out blank
  }
  void Print();

 private:
  static constexpr int kColumns = 80;  // the console's
  static constexpr size_t kRoom = kColumns;

  // Within the row the fit rule and the wrap have nothing to do.
  bool Fits(std::string_view chars, bool bellsRing) const {
    if (passed_ || static_cast<size_t>(column_) + chars.size() > size_t{kColumns} + 1) return false;
    if (bellsRing) {
      for (const char c : chars) {
        if (c == '\a') return false;
      }
    }
    return true;
  }
  void Add(std::string_view chars) {
    if (chars.empty()) return;  // an empty view may have no characters to point at
    Run(chars.size());
    std::memcpy(glyphs_ + used_, chars.data(), chars.size());
    Advance(chars.size());
  }
  // The next `count` glyphs are in the colour in force.
  void Run(size_t count) {
    if (count == 0) return;
    if (runCount_ == 0 || runs_[runCount_ - 1].color != color_) runs_[runCount_++] = {0, color_};
    runs_[runCount_ - 1].length += count;
  }
  void Advance(size_t count) {
    used_ += count;
    column_ += static_cast<int>(count);
  }

  // From the first item that does not fit on, the console writes every item.
  void PassOn();
  void PassColor(int foreground);
  void PassText(std::string_view text);
  void PassName(std::string_view text);
  void PassInPlace(std::string_view chars);
  void PassTab(int column);

  Console& console_;
  bool passed_ = false;
  int column_;  // where the cursor would stand
  int color_;
  size_t used_ = 0;
  size_t runCount_ = 0;
  char glyphs_[kRoom];
  GlyphRun runs_[kRoom];
};

}  // namespace tav
