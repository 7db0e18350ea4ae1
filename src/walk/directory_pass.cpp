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

int ColumnCount(const OptionState& options) {
  return options.fourColumns ? 4 : options.twoColumns ? 2 : 1;
}

PassSettings MakePassSettings(const OptionState& options) {
  PassSettings settings;
  if (options.includeDirs) settings.searchAttributes |= attr::kDirectory;
  if (options.includeSystem) settings.searchAttributes |= attr::kSystem;
  if (options.includeHidden) settings.searchAttributes |= attr::kHidden;
  settings.columnCount = ColumnCount(options);
  return settings;
}

// A page holds the screen's rows but the prompt's, each row `columnCount` cells.
void BeginPage(RunState& run, int64_t firstLine) {
  run.page.firstLine = firstLine;
  run.page.pageLimit = int64_t{ScreenRows(run.dos) - 1} * ColumnCount(run.options);
}

bool PageFull(const RunState& run) {
  return (run.totals.lineCount - run.page.firstLine) % run.page.pageLimit == 0;
}

// The volume line, the heading of the pass directory and the tree's root line.
void PrintPassHeadings(RunState& run) {
  const ListingLocation& location = run.location;
  std::string drive = location.listDrive;
  if (!drive.empty() && drive.back() != ':') drive += ':';
  if (location.volumeLabel.empty()) {
    run.console.PrintLine(CenterText("Drive " + drive + " has no volume name"));
  } else {
    run.console.PrintName(
        CenterText("Volume label of drive " + drive + " is : " + location.volumeLabel));
    run.console.PrintLine();
  }
  run.totals.headingLines = 1;
  // The directory as typed, upper-cased as DOS shows a path.
  const std::string listDir = Cp437UpperCased(location.listDir);
  if (!run.options.fullPaths) PrintDirectoryHeading(run, listDir);
  if (run.options.dirTree) {
    run.console.PrintName(location.listDrive);
    run.console.PrintName(listDir);
    run.console.PrintLine();
  }
}

}  // namespace

void RunDirectoryPass(RunState& run) {
  ListingLocation& location = run.location;
  if (location.pattern.empty()) location.pattern = "*.*";
  run.totals.headingLines = 0;
  location.volumeLabel = TrimSpaces(location.volumeLabel);
  if (run.options.showDecor && run.options.showHeadings) PrintPassHeadings(run);
  run.totals.lineCount = run.totals.headingLines + (run.options.dirTree ? 1 : 0);
  BeginPage(run, 0);  // the first page holds the headings too
  ListDirectory(run);
  PrintSummary(run);
}

void PrintDirectoryHeading(RunState& run, const std::string& path) {
  if (!run.options.showHeadings) return;
  std::string text = "Directory of " + run.location.listDrive;
  if (path.empty() || path.front() != '\\') text += '\\';
  text += path;
  run.console.SetColor(color::kLightMagenta);
  run.console.PrintName(CenterText(text));
  run.totals.lineCount += 1;
  run.totals.headingLines += 1;
  if (run.options.onlyDirs && run.options.searchSubdirs) run.totals.lineCount += 1;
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
    if (totals.lineCount % settings.columnCount == 0 && run.console.column() != 1) {
      run.console.PrintLine();
    }
    const int64_t before = totals.lineCount;
    if (ExamineEntry(run, name)) totals.lineCount += 1;
    if (run.options.pausePages && totals.lineCount != before && PageFull(run) &&
        StdoutIsDevice(run.dos)) {
      PausePage(run);
      BeginPage(run, totals.lineCount);
    }
  }
}

}  // namespace tav
