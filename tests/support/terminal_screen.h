#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav::test {

// What a terminal emulator of the given size shows for the bytes a program wrote: printable
// UTF-8 characters one column each, with the wrap at the right margin and the scroll at the bottom
// row, CR, LF, the bell, and of the escapes save and restore cursor (ESC 7, ESC 8), cursor
// position (CSI r;c H), column (CSI n G), erase in line (CSI K) and rendition (CSI ... m, whose
// effect is not kept). Anything else is noted in unknown(), so that a test can insist on none.
class TerminalScreen {
 public:
  TerminalScreen(int rows, int columns);

  void Feed(std::string_view bytes);

  // Row 1 at the top; its characters without the blanks at its end.
  std::string Row(int row) const;
  // The rows that the scroll took off the top, oldest first.
  const std::vector<std::string>& scrolledAway() const { return scrolledAway_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int savedRow() const { return savedRow_; }  // where ESC 7 saved the cursor
  int bells() const { return bells_; }
  const std::vector<std::string>& unknown() const { return unknown_; }

 private:
  void Print(std::string glyph);
  void LineFeed();
  void Escape(std::string_view bytes, size_t& at);
  void ControlSequence(std::string_view bytes, size_t& at);

  int rows_;
  int columns_;
  std::vector<std::vector<std::string>> cells_;  // a UTF-8 character per cell
  std::vector<std::string> scrolledAway_;
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;  // a character stands in the last column; the next one wraps
  int savedRow_ = 1;
  int savedColumn_ = 1;
  int bells_ = 0;
  std::vector<std::string> unknown_;
};

}  // namespace tav::test
