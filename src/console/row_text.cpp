/*
 * Hands the gathered row to the console and forwards the items that could not be gathered. PassOn
 * writes the gathered glyphs once, ahead of the first forwarded item, so the items keep their
 * order on the screen.
 */
#include "console/row_text.h"

#include <cstring>

#include "console/console.h"
#include "text/number_text.h"

namespace tav {

RowText::RowText(Console& console)
    : console_(console), column_(console.column()), color_(console.color()) {
  static_assert(kColumns == Console::kColumns);
  std::memset(glyphs_, ' ', sizeof glyphs_);
}

void RowText::PrintTemplate(std::string_view tmpl, int64_t value) {
  PrintInPlace(FormatTemplate(tmpl, value));
}

void RowText::Print() {
  PassOn();
}

void RowText::PassOn() {
  if (passed_) return;
  passed_ = true;
  console_.PutRow(std::string_view(glyphs_, used_), std::span(runs_, runCount_), color_);
}

// No PassOn is needed here: SetColor comes this way only once the row has been passed on.
void RowText::PassColor(int foreground) {
  console_.SetColor(foreground);
}

void RowText::PassText(std::string_view text) {
  PassOn();
  console_.PrintText(text);
}

void RowText::PassName(std::string_view text) {
  PassOn();
  console_.PrintName(text);
}

void RowText::PassInPlace(std::string_view chars) {
  PassOn();
  console_.PrintInPlace(chars);
}

void RowText::PassTab(int column) {
  PassOn();
  console_.TabTo(column);
}

}  // namespace tav
