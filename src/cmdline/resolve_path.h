#pragma once

#include "state/run_state.h"

namespace tav {

// Splits the pattern into the listing directory and the file pattern, by trial changes of
// directory; a relative path is taken from the listing drive's current directory.
void ResolvePath(RunState& run);

}  // namespace tav
