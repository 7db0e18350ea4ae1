#pragma once

#include "state/run_state.h"

namespace tav {

// The second pass: the file pattern tried as a directory, listed when it is one.
void ListSpecAsDirectory(RunState& run);

}  // namespace tav
