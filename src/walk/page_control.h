#pragma once

#include <functional>

#include "state/run_state.h"

namespace tav {

// Esc or Ctrl-C waiting on the keyboard ends the listing.
void PollBreakKey(RunState& run);

// The cells of a row: 4 with "/4", 2 with "/2", else 1.
int ColumnCount(const OptionState& options);

// A pass begins: whether its pages pause ("/P" with standard output on the screen) and the
// window they fill. The rows written since the run began, or since the last pause, stay on the
// page: the pass goes on on the same screen.
void BeginPassPages(RunState& run);

// Writes one item of the listing (an entry or a cell, a heading, a tree line, a line end) by
// `print`; when what it writes would push the page's first row off the window, the pause comes
// first.
void PauseBeforeOverflow(RunState& run, const std::function<void()>& print);
template <typename Print>
void PrintOnPage(RunState& run, Print print) {
  if (run.page.pausing) PauseBeforeOverflow(run, print);
  print();
}

// After an item where the next one begins a row: the pause when the page fills the window.
void PauseAtFullPage(RunState& run);
// After an entry counted under "-L", which shows none: the pause after every page of counted
// entries.
void PauseAtCountedPage(RunState& run);

}  // namespace tav
