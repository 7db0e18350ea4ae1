// The keyboard and the screen page during a listing: break keys and the "/P" pause. A page is the
// window's rows less the prompt's, counted in the rows of the window that the output fills; the
// console counts them, and the listing pauses between its items.
#include "walk/page_control.h"

#include "dos/calls.h"
#include "output/palette.h"
#include "state/end_program.h"

namespace tav {

namespace {

bool IsBreakKey(int key) {
  return key == key::kCtrlC || key == key::kEsc;
}

// The window's size is read when a page begins, so a window resized during a page counts from
// the next one.
void ReadWindow(RunState& run) {
  const int rows = ScreenRows(run.dos) - 1;
  run.page.rows = rows;
  run.page.pageLimit = int64_t{rows} * ColumnCount(run.options);
  run.console.SetWindowColumns(ScreenColumns(run.dos));
}

// The prompt on the status row until a key, which may be a break key.
void PausePage(RunState& run) {
  static constexpr std::string_view kPrompt = "Hit any key to continue";
  static constexpr int kPromptColumn = 30;
  Console& console = run.console;
  console.SetColor(color::kBlinking + color::kWhite);
  console.PlaceCursor(Console::kStatusRow, kPromptColumn);
  console.PrintText(kPrompt);
  console.Flush();
  if (IsBreakKey(run.dos.WaitForKey())) BreakListing();
  console.PlaceCursor(Console::kStatusRow, kPromptColumn);
  console.PrintText(std::string(kPrompt.size(), ' '));
  // The next entry begins at the start of the text area's last row.
  console.PlaceCursor(Console::kTextRows, 1);
}

void Pause(RunState& run) {
  PausePage(run);
  ReadWindow(run);
  run.console.BeginPage();
  run.page.firstCell = run.totals.countedCells;
}

}  // namespace

void PollBreakKey(RunState& run) {
  if (IsBreakKey(run.dos.ReadKeyNoWait())) BreakListing();
}

int ColumnCount(const OptionState& options) {
  return options.fourColumns ? 4 : options.twoColumns ? 2 : 1;
}

void BeginPassPages(RunState& run) {
  run.page.pausing = run.options.pausePages && StdoutIsDevice(run.dos);
  run.page.firstCell = 0;
  if (run.page.pausing) ReadWindow(run);
}

// An item taller than a whole page is written on a page of its own all the same.
void PauseBeforeOverflow(RunState& run, const std::function<void()>& print) {
  if (run.console.pageRows() == 0) return;
  if (run.console.PageRowsAfter(print) > run.page.rows) Pause(run);
}

void PauseAtFullPage(RunState& run) {
  if (run.page.pausing && run.console.pageRows() >= run.page.rows) Pause(run);
}

void PauseAtCountedPage(RunState& run) {
  if (run.page.pausing && run.totals.countedCells - run.page.firstCell >= run.page.pageLimit) {
    Pause(run);
  }
}

}  // namespace tav
