// The keyboard and the screen page during a listing: break keys, the output-device test and the
// "/P" pause.
#include "walk/page_control.h"

#include "output/palette.h"
#include "run/end_program.h"

namespace tav {

namespace {

bool IsBreakKey(int key) {
  return key == key::kCtrlC || key == key::kEsc;
}

}  // namespace

void PollBreakKey(RunState& run) {
  if (IsBreakKey(run.dos.ReadKeyNoWait())) BreakListing();
}

void PausePage(RunState& run) {
  static constexpr std::string_view kPrompt = "Hit any key to continue";
  Console& console = run.console;
  console.SetColor(color::kBlinking + color::kWhite);
  console.PlaceCursor(Console::kStatusRow, 30);
  console.PrintText(kPrompt);
  console.Flush();
  if (IsBreakKey(run.dos.WaitForKey())) BreakListing();
  console.PlaceCursor(Console::kStatusRow, 30);
  console.PrintText(std::string(kPrompt.size(), ' '));
  // The next entry begins at the start of the text area's last row.
  console.PlaceCursor(Console::kTextRows, 1);
}

}  // namespace tav
