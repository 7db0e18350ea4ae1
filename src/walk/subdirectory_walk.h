#pragma once

#include <cstdint>
#include <string>

#include "run/run.h"

namespace tav {

// The second half of ListDirectory under "/E": every eligible subdirectory, depth first, in
// search order, each with its heading or tree line and its own entries.
void WalkSubdirectories(Run& run);
bool IsDescendable(const OptionState& options, int attributes);
// The second pass: the file pattern tried as a directory, listed when it is one.
void ListSpecAsDirectory(Run& run);

}  // namespace tav
