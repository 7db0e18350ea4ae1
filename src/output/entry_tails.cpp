#include "output/entry_tails.h"

#include "output/entry_texts.h"
#include "text/number_text.h"

namespace tav {

namespace {

constexpr char kBar[] = "\xB3";
constexpr int kTailColor = color::kLightRed;
constexpr int kStarColumn = 41;

}  // namespace

void PrintDecimalDumpTail(Console& console, const EntryItems& entry) {
  console.SetColor(kTailColor);
  console.PrintInPlace(kBar);
  bool first = true;
  for (const char c : entry.nameField) {
    if (c == ' ') {
      console.PrintInPlace(first ? "   " : "    ");
    } else {
      console.PrintTemplate(first ? "###" : " ###", static_cast<uint8_t>(c), false);
    }
    first = false;
  }
}

// A bar closes the left cell of a row only.
void PrintColumnBarTail(RunState& run) {
  if (NextCellOfRow(run.totals, 2) != 0) return;
  run.console.SetColor(kTailColor);
  run.console.PrintInPlace(kBar);
}

void PrintHexDumpTail(Console& console, const EntryItems& entry) {
  console.SetColor(kTailColor);
  console.PrintInPlace(std::string(kBar) + " ");
  for (const char c : entry.nameField) {
    console.PrintInPlace(c == ' ' ? std::string("   ") : HexText(static_cast<uint8_t>(c)) + " ");
  }
}

void PrintSpaceUsedTail(RunState& run, const EntryItems& entry) {
  Console& console = run.console;
  console.SetColor(kTailColor);
  console.PrintInPlace(std::string(kBar) + " ->");
  console.PrintInPlace(
      FieldFigure(run.options.commas ? "##########," : "###########", entry.spaceUsed));
  console.PrintInPlace(" Bytes used on drive " + run.location.targetDrive);
}

// Every column is reached whether or not the word before it was printed.
void PrintAttributeWords(RunState& run, const EntryItems& entry, int shift) {
  struct Word {
    int column;
    uint8_t bit;
    const char* text;
    int color;
  };
  const Word words[] = {
      {43, attr::kArchive, "ARC", SizeColor(run.options)},
      {47, attr::kDirectory, "DIR", color::kWhite},
      {51, attr::kSystem, "SYS", color::kLightBlue},
      {55, attr::kHidden, "HID", color::kYellow},
      {59, attr::kReadOnly, "R-O", color::kLightRed},
  };
  Console& console = run.console;
  console.TabTo(kStarColumn + shift);
  if (NotArchiveOnly(entry.attributes)) {
    console.SetColor(color::kYellow);
    console.PrintInPlace("*");
  }
  for (const Word& word : words) {
    console.TabTo(word.column + shift);
    if ((entry.attributes & word.bit) == 0) continue;
    console.SetColor(word.color);
    console.PrintInPlace(word.text);
  }
}

}  // namespace tav
