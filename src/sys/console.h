#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sys/console_renderer.h"

namespace tav {

// The 80 x 25 text screen: cursor, column-81 state, colour, fit rule, tabs and templates.
class Console {
 public:
  explicit Console(ConsoleRenderer& renderer);

  void PrintText(std::string_view text);
  void PrintLine(std::string_view text = {});
  void PrintNumber(int64_t value);
  void PrintTemplate(std::string_view tmpl, int64_t value, bool lineEnd);
  void TabTo(int column);
  void SetColor(int foreground);
  void PlaceCursor(int row, int column);
  void Flush();

  int row() const { return row_; }
  int column() const { return column_; }  // 1 to 81
  int color() const { return color_; }

 private:
  ConsoleRenderer& renderer_;
  int row_ = 1;
  int column_ = 1;
  int color_ = 7;
};

}  // namespace tav
