#include "output/entry_line.h"

#include "output/entry_tails.h"
#include "output/entry_texts.h"

namespace tav {

namespace {

bool IsDirectory(const EntryItems& entry) {
  return (entry.attributes & attr::kDirectory) != 0;
}

// Returns the columns the size took beyond its field: the rest of the line moves right by them.
int PrintSizeField(Console& console, const OptionState& options, int64_t size) {
  const std::string_view tmpl = SizeFieldTemplate(options.commas, size);
  const std::string text = FieldFigure(tmpl, size);
  console.SetColor(SizeColor(options));
  console.PrintInPlace(text);
  return static_cast<int>(text.size() - tmpl.size());
}

// A one-letter mark in its own colour, or a space in its place.
void PrintMark(Console& console, bool shown, const char* mark, int color) {
  if (!shown) {
    console.PrintInPlace(" ");
    return;
  }
  console.SetColor(color);
  console.PrintInPlace(mark);
}

// Returns the columns by which a wide size moved the rest of the line. What follows the size is
// written in place, so that the entry stays one line even past the last column.
int PrintLineHead(RunState& run, const EntryItems& entry) {
  Console& console = run.console;
  const OptionState& o = run.options;
  const bool file = !IsDirectory(entry);
  console.SetColor(entry.nameColor);
  console.PrintName(entry.nameField);
  int shift = 0;
  if (file) {
    shift = PrintSizeField(console, o, entry.size);
  } else {
    console.PrintText("  {DIR}   ");
  }
  const bool readOnly = (entry.attributes & attr::kReadOnly) != 0;
  const bool archive = (entry.attributes & attr::kArchive) != 0;
  PrintMark(console, file && readOnly && (o.hexDump || o.twoColumns || o.showAllocated), "R",
            color::kLightRed);
  PrintMark(console,
            file && !archive && (o.hexDump || o.twoColumns || o.decimalDump || o.showAllocated),
            "N", color::kLightMagenta);
  console.SetColor(DateColor(o));
  console.PrintInPlace(DateText(o, entry.date));
  if (o.decimalDump) return shift;  // the decimal dump takes the time's place
  console.SetColor(TimeColor(o));
  console.PrintInPlace(TimeText(o, entry.time));
  return shift;
}

void PrintLineForm(RunState& run, const EntryItems& entry) {
  const int shift = PrintLineHead(run, entry);
  const OptionState& o = run.options;
  if (o.decimalDump) {
    PrintDecimalDumpTail(run.console, entry);
  } else if (o.twoColumns) {
    PrintColumnBarTail(run);
  } else if (o.hexDump) {
    PrintHexDumpTail(run.console, entry);
  } else if (o.showAllocated) {
    PrintSpaceUsedTail(run, entry);
  } else {
    PrintAttributeWords(run, entry, shift);
  }
}

void PrintFourColumnCell(Console& console, const EntryItems& entry) {
  console.SetColor(entry.nameColor);
  console.PrintName(entry.nameField);
  console.SetColor(color::kWhite);
  console.PrintText(IsDirectory(entry) ? "{DIR} " : "      ");
}

// One complete line: drive, directory and name, with the date and size when decorated.
void PrintFullPathForm(RunState& run, const EntryItems& entry) {
  Console& console = run.console;
  std::string directory = run.dos.GetCurrentDirectory("@");
  if (directory != "\\") directory += "\\";
  console.SetColor(color::kLightGray);
  console.PrintName(run.dos.GetCurrentDrive() + directory);
  console.SetColor(entry.nameColor);
  console.PrintName(FullPathName(entry.nameField));
  if (!run.options.showDecor) {
    console.PrintLine();
    return;
  }
  console.TabTo(40);
  console.PrintText("  ");
  console.PrintText(DateText(run.options, entry.date));
  PrintSizeField(console, run.options, entry.size);
  console.PrintLine();
}

}  // namespace

void PrintEntry(RunState& run, const EntryItems& entry) {
  if (run.options.fullPaths) {
    PrintFullPathForm(run, entry);
  } else if (run.options.fourColumns) {
    PrintFourColumnCell(run.console, entry);
  } else {
    PrintLineForm(run, entry);
  }
}

}  // namespace tav
