#pragma once

#include <cstdint>
#include <string>

#include "run/run.h"

namespace tav {

// The second half of ListDirectory under "/E": every eligible subdirectory, depth first.
void WalkSubdirectories(Run& run);
bool IsDescendable(const OptionState& options, int attributes);
void ListSpecAsDirectory(Run& run);

}  // namespace tav
