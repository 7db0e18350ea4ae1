#pragma once

#include "run/run_state.h"

namespace tav {

// Esc or Ctrl-C waiting on the keyboard ends the listing.
void PollBreakKey(RunState& run);
// The "/P" pause: the prompt on the status row until a key, which may be a break key.
void PausePage(RunState& run);

}  // namespace tav
