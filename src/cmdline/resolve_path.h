#pragma once

#include "run/run_state.h"

namespace tav {

// Splits an absolute pattern into the listing directory and the file pattern, by trial changes
// of directory.
void ResolvePath(RunState& run);

}  // namespace tav
