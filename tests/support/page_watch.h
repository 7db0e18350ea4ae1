#pragma once

#include <string>
#include <string_view>

#include "support/terminal_screen.h"

namespace tav::test {

// Follows a terminal's screen through the pauses of "/P": the run's output is fed up to each
// prompt, and the page written since the prompt before (or since the start, on a screen begun at
// its top row) is measured there. A page ends where the terminal's cursor was saved for the
// prompt, and the next one begins there.
class PageWatch {
 public:
  struct Page {
    int rows = 0;                 // the rows of the window that the page filled
    bool whole = false;           // none of them has scrolled away
    bool promptAtBottom = false;  // the prompt stands in column 30 of the bottom row
  };

  PageWatch(int rows, int columns) : screen_(rows, columns), rows_(rows) {}

  // `output`, all that the run wrote so far, ends with a prompt.
  Page AtPrompt(const std::string& output);
  // The rest of the output, after the last prompt.
  void Feed(const std::string& output);
  const TerminalScreen& screen() const { return screen_; }

 private:
  TerminalScreen screen_;
  int rows_;
  size_t fed_ = 0;
  int pageStart_ = 1;  // the page's first row, counted from the first row the run wrote on
};

}  // namespace tav::test
