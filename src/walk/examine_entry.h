#pragma once

#include <cstdint>
#include <string>

#include "run/run_state.h"

namespace tav {

// Applies the filters to the entry the search delivered under `name`, adds it to the totals and
// prints it; true when it takes a line of the listing.
bool ExamineEntry(RunState& run, const std::string& name);
// The whole clusters that `size` bytes fill on the target drive: none for an empty file, and the
// size itself when the drive tells no cluster size.
int64_t SpaceUsed(const RunState& run, int64_t size);

}  // namespace tav
