#pragma once

namespace tav {

// Unwinds the run to its entry, which ends the process with this status.
struct ProgramEnd {
  int status;
};

[[noreturn]] inline void EndProgram(int status) {
  throw ProgramEnd{status};
}

// Esc or Ctrl-C ended the listing: unwinds to the entry, which puts back the start state before
// the run ends.
struct ListingBroken {};

[[noreturn]] inline void BreakListing() {
  throw ListingBroken{};
}

}  // namespace tav
