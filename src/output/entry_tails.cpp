/*
 * Writes the last part of an entry's line onto a row the caller has already begun: the name's
 * character codes in decimal or hex, a closing bar, the space used, or the attribute words. Each
 * function sets its own colour before it prints, and none of them ends the row.
 */
#include "output/entry_tails.h"

#include <string_view>

#include "output/entry_texts.h"
#include "text/number_text.h"

namespace tav {

namespace {

constexpr char kBar[] = "\xB3";
constexpr int kTailColor = color::kLightRed;
constexpr int kStarColumn = 41;

}  // namespace

// A name field of 12 characters makes 3 + 11 * 4 = 47 columns, since a blank takes as much room as
// a number.
void PrintDecimalDumpTail(RowText& row, const EntryItems& entry) {
  row.SetColor(kTailColor);
  row.PrintInPlace(kBar);
  bool first = true;
  for (const char c : entry.nameField) {
    if (c == ' ') {
      row.PrintInPlace(first ? "   " : "    ");
    } else {
      // The cast keeps codes above 127 positive where char is signed: 0x82 prints as 130.
      row.PrintTemplate(first ? "###" : " ###", static_cast<uint8_t>(c));
    }
    first = false;
  }
}

// A bar closes the left cell of a row only.
void PrintColumnBarTail(RowText& row, const RunState& run) {
  if (NextCellOfRow(run.totals, 2) != 0) return;
  row.SetColor(kTailColor);
  row.PrintInPlace(kBar);
}

void PrintHexDumpTail(RowText& row, const EntryItems& entry) {
  row.SetColor(kTailColor);
  row.PrintInPlace(std::string(kBar) + " ");
  for (const char c : entry.nameField) {
    row.PrintInPlace(c == ' ' ? std::string("   ") : HexText(static_cast<uint8_t>(c)) + " ");
  }
}

void PrintSpaceUsedTail(RowText& row, const RunState& run, const EntryItems& entry) {
  row.SetColor(kTailColor);
  row.PrintInPlace(std::string(kBar) + " ->");
  row.PrintInPlace(
      FieldFigure(run.options.commas ? "##########," : "###########", entry.spaceUsed));
  row.PrintInPlace(" Bytes used on drive " + run.location.targetDrive);
}

// Every column is reached whether or not the word before it was printed.
void PrintAttributeWords(RowText& row, const OptionState& options, const EntryItems& entry,
                         int shift) {
  struct Word {
    int column;
    uint8_t bit;
    char text[4];  // three characters: a length the compiler sees
    int color;     // 0: the size's colour, which the options choose
  };
  static constexpr Word kWords[] = {
      {43, attr::kArchive, "ARC", 0},
      {47, attr::kDirectory, "DIR", color::kWhite},
      {51, attr::kSystem, "SYS", color::kLightBlue},
      {55, attr::kHidden, "HID", color::kYellow},
      {59, attr::kReadOnly, "R-O", color::kLightRed},
  };
  // With a shift of 2 the star stands in column 43 and ARC starts in 45.
  row.TabTo(kStarColumn + shift);
  if (NotArchiveOnly(entry.attributes)) {
    row.SetColor(color::kYellow);
    row.PrintInPlace("*");
  }
  for (const Word& word : kWords) {
    row.TabTo(word.column + shift);
    if ((entry.attributes & word.bit) == 0) continue;
    // Since 0 means the size's colour, a word cannot ask for black, which is also 0.
    row.SetColor(word.color == 0 ? SizeColor(options) : word.color);
    row.PrintInPlace(std::string_view(word.text, 3));
  }
}

}  // namespace tav
