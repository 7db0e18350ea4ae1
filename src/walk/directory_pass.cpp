#include "walk/directory_pass.h"

#include "dos/calls.h"
#include "output/palette.h"
#include "output/summary.h"
#include "text/number_text.h"
#include "text/trim.h"
#include "text/utf8_to_cp437.h"
#include "walk/examine_entry.h"
#include "walk/page_control.h"
#include "walk/subdirectory_walk.h"

namespace tav {

namespace {

// The layout of one pass, fixed by the switches.
struct PassSettings {
  int searchAttributes = 0;
  int columnCount = 1;
};

PassSettings MakePassSettings(const OptionState& options) {
  PassSettings settings;
  if (TakesWith(options.directories)) settings.searchAttributes |= attr::kDirectory;
  if (TakesWith(options.system)) settings.searchAttributes |= attr::kSystem;
  if (TakesWith(options.hidden)) settings.searchAttributes |= attr::kHidden;
  settings.columnCount = ColumnCount(options);
  return settings;
}

// The next cell begins a row: a row is full, or the line ran on past the last column, where a
// cell beside it would stand in the wrapped part.
bool NextCellBeginsRow(const RunState& run, const PassSettings& settings) {
  return NextCellOfRow(run.totals, settings.columnCount) == 0 || run.console.lineRanOn();
}

// The volume line, the heading of the pass directory and the tree's root line.
void PrintPassHeadings(RunState& run) {
  const ListingLocation& location = run.location;
  std::string drive = location.listDrive;
  if (!drive.empty() && drive.back() != ':') drive += ':';
  PrintOnPage(run, [&] {
    if (location.volumeLabel.empty()) {
      run.console.PrintLine(CenterText("Drive " + drive + " has no volume name"));
    } else {
      run.console.PrintName(
          CenterText("Volume label of drive " + drive + " is : " + location.volumeLabel));
      run.console.PrintLine();
    }
  });
  PauseAtFullPage(run);
  run.totals.headingLines = 1;
  // The directory as typed, upper-cased as DOS shows a path.
  const std::string listDir = Cp437UpperCased(location.listDir);
  if (!run.options.fullPaths) PrintDirectoryHeading(run, listDir);
  if (run.options.dirTree) PrintTreeLine(run, listDir);
}

}  // namespace

void RunDirectoryPass(RunState& run) {
  ListingLocation& location = run.location;
  if (location.pattern.empty()) location.pattern = "*.*";
  run.totals.headingLines = 0;
  run.totals.countedCells = 0;  // the headings count from here, and a pause among them with them
  location.volumeLabel = TrimSpaces(location.volumeLabel);
  BeginPassPages(run);
  if (run.options.showDecor && run.options.showHeadings) PrintPassHeadings(run);
  run.totals.countedCells = run.totals.headingLines + (run.options.dirTree ? 1 : 0);
  ListDirectory(run);
  PrintSummary(run);
}

void PrintDirectoryHeading(RunState& run, const std::string& path) {
  if (!run.options.showHeadings) return;
  std::string text = "Directory of " + run.location.listDrive;
  if (path.empty() || path.front() != '\\') text += '\\';
  text += path;
  PrintOnPage(run, [&] {
    run.console.SetColor(color::kLightMagenta);
    run.console.PrintName(CenterText(text));
  });
  run.totals.countedCells += 1;
  run.totals.headingLines += 1;
  // Under "/D" with "/E" the directories walked are what the summary counts, the listed one too:
  // each by its heading, as ExamineEntry counts no directory's entry under "/E".
  if (ListsOnlyDirectories(run.options) && run.options.searchSubdirs) run.totals.countedCells += 1;
  PauseAtFullPage(run);
}

// In the colour in force; a path too long for the rest of the drive's row begins a row of its own.
void PrintTreeLine(RunState& run, const std::string& path) {
  PrintOnPage(run, [&] {
    run.console.PrintName(run.location.listDrive);
    run.console.PrintName(path);
    run.console.PrintLine();
  });
  run.totals.countedCells += 1;
  PauseAtFullPage(run);
}

void ListDirectory(RunState& run) {
  ListEntries(run);
  if (run.options.searchSubdirs) WalkSubdirectories(run);
}

void ListEntries(RunState& run) {
  const PassSettings settings = MakePassSettings(run.options);
  ListingTotals& totals = run.totals;
  SearchStatus status = run.dos.FindFirst(run.location.pattern, settings.searchAttributes);
  if (status != SearchStatus::kFound) {
    if (!run.options.searchSubdirs) run.console.PrintLine("\a");
    return;
  }
  for (; status == SearchStatus::kFound; status = run.dos.FindNext()) {
    PollBreakKey(run);
    const std::string name = FoundNameText(run.dos);
    if (NextCellBeginsRow(run, settings) && run.console.column() != 1) run.console.PrintLine();
    const int64_t before = totals.countedCells;
    if (ExamineEntry(run, name)) totals.countedCells += 1;
    if (run.options.hideEntries) {
      if (totals.countedCells != before) PauseAtCountedPage(run);
    } else if (NextCellBeginsRow(run, settings)) {
      PauseAtFullPage(run);
    }
  }
}

}  // namespace tav
