#pragma once

#include <string>

#include "state/run_state.h"

namespace tav {

// The whole run but its entry and end: the command text, its pages, the options (`options` is
// what `run` reads them from), the location and the listing.
void MainDriver(RunState& run, OptionState& options);

}  // namespace tav
