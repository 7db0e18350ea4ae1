#include "output/entry_line.h"

#include "output/entry_tails.h"
#include "output/entry_texts.h"

namespace tav {

namespace {

bool IsDirectory(const EntryItems& entry) {
  return (entry.attributes & attr::kDirectory) != 0;
}

// Returns the columns the size took beyond its field: the rest of the line moves right by them.
int PrintSizeField(RowText& row, const OptionState& options, int64_t size) {
  const FieldText text = SizeFieldText(options.commas, size);
  row.SetColor(SizeColor(options));
  row.PrintInPlace(text);
  return static_cast<int>(text.size()) - 10;
}

// A one-letter mark in its own colour, or a space in its place.
void PrintMark(RowText& row, bool shown, const char* mark, int color) {
  if (!shown) {
    row.PrintInPlace(" ");
    return;
  }
  row.SetColor(color);
  row.PrintInPlace(mark);
}

// Returns the columns by which a wide size moved the rest of the line. What follows the size is
// written in place, so that the entry stays one line even past the last column.
int PrintLineHead(RowText& row, const OptionState& o, const EntryItems& entry) {
  const bool file = !IsDirectory(entry);
  row.SetColor(entry.nameColor);
  row.PrintName(entry.nameField);
  int shift = 0;
  if (file) {
    shift = PrintSizeField(row, o, entry.size);
  } else {
    row.PrintText("  {DIR}   ");
  }
  const bool readOnly = (entry.attributes & attr::kReadOnly) != 0;
  const bool archive = (entry.attributes & attr::kArchive) != 0;
  PrintMark(row, file && readOnly && (o.hexDump || o.twoColumns || o.showAllocated), "R",
            color::kLightRed);
  PrintMark(row,
            file && !archive && (o.hexDump || o.twoColumns || o.decimalDump || o.showAllocated),
            "N", color::kLightMagenta);
  row.SetColor(DateColor(o));
  row.PrintInPlace(DateText(o, entry.date));
  if (o.decimalDump) return shift;  // the decimal dump takes the time's place
  row.SetColor(TimeColor(o));
  row.PrintInPlace(TimeText(o, entry.time));
  return shift;
}

void PrintLineForm(RowText& row, const RunState& run, const EntryItems& entry) {
  const OptionState& o = run.options;
  const int shift = PrintLineHead(row, o, entry);
  if (o.decimalDump) {
    PrintDecimalDumpTail(row, entry);
  } else if (o.twoColumns) {
    PrintColumnBarTail(row, run);
  } else if (o.hexDump) {
    PrintHexDumpTail(row, entry);
  } else if (o.showAllocated) {
    PrintSpaceUsedTail(row, run, entry);
  } else {
    PrintAttributeWords(row, o, entry, shift);
  }
}

void PrintFourColumnCell(RowText& row, const EntryItems& entry) {
  row.SetColor(entry.nameColor);
  row.PrintName(entry.nameField);
  row.SetColor(color::kWhite);
  row.PrintText(IsDirectory(entry) ? "{DIR} " : "      ");
}

// One complete line: drive, directory and name, with the date and size when decorated.
void PrintFullPathForm(RunState& run, const EntryItems& entry) {
  std::string directory = run.dos.GetCurrentDirectory("@");
  if (directory != "\\") directory += "\\";
  RowText row(run.console);
  row.SetColor(color::kLightGray);
  row.PrintName(run.dos.GetCurrentDrive() + directory);
  row.SetColor(entry.nameColor);
  row.PrintName(FullPathName(entry.nameField));
  if (run.options.showDecor) {
    row.TabTo(40);
    row.PrintText("  ");
    row.PrintText(DateText(run.options, entry.date));
    PrintSizeField(row, run.options, entry.size);
  }
  row.Print();
  run.console.PrintLine();
}

}  // namespace

void PrintEntry(RunState& run, const EntryItems& entry) {
  if (run.options.fullPaths) {
    PrintFullPathForm(run, entry);
    return;
  }
  RowText row(run.console);
  if (run.options.fourColumns) {
    PrintFourColumnCell(row, entry);
  } else {
    PrintLineForm(row, run, entry);
  }
  row.Print();
}

}  // namespace tav
