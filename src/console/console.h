#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/renderer.h"

namespace tav {

// The 80 x 25 text screen: cursor, column-81 state, colour, fit rule, tabs and templates.
// Rows 1 to 24 scroll; row 25 is reached only by PlaceCursor.
class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kTextRows = 24;
  static constexpr int kStatusRow = 25;

  explicit Console(ConsoleRenderer& renderer);

  void PrintText(std::string_view text);
  void PrintLine(std::string_view text = {});
  // As PrintText, for what a disk holds (names, paths, labels): every byte shows as its glyph, 07h
  // too; only the program's own texts ring the bell.
  void PrintName(std::string_view text);
  void PrintNumber(int64_t value);
  void PrintTemplate(std::string_view tmpl, int64_t value, bool lineEnd);
  // Writes the characters as a template's own are written: from the cursor on, without the fit
  // rule, so that a row running past the last column goes on in the next one.
  void PrintInPlace(std::string_view chars);
  void TabTo(int column);
  void SetColor(int foreground);
  void PlaceCursor(int row, int column);
  void Flush();   // before a wait for a key
  void Finish();  // once, at the end of the run (resets a terminal's colour, then flushes)

  int row() const { return row_; }
  int column() const { return column_; }  // 1 to 81
  int color() const { return color_; }
  // The line written since the last line end ran on past the last column into the next row.
  bool lineRanOn() const { return ranOn_; }

 private:
  // An item that does not fit in the rest of the row starts a new one.
  void FitItem(std::string_view text);
  void Put(std::string_view chars, bool bellsRing = true);  // writes without the fit rule
  void LineEnd();
  void Wrap();
  void NextRow();

  ConsoleRenderer& renderer_;
  int row_ = 1;
  int column_ = 1;
  int color_ = 7;
  bool ranOn_ = false;
};

}  // namespace tav
