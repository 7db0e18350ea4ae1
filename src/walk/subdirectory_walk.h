#pragma once

#include <cstdint>
#include <string>

#include "state/run_state.h"

namespace tav {

// The second half of ListDirectory under "/E": every eligible subdirectory, depth first, in
// search order, each with its heading or tree line and its own entries.
void WalkSubdirectories(RunState& run);

}  // namespace tav
