#pragma once

#include <cstdint>
#include <string>

#include "state/run_state.h"

namespace tav {

// Applies the filters to the entry the search delivered under `name`, adds it to the totals and
// prints it; true when it takes a line of the listing.
bool ExamineEntry(RunState& run, const std::string& name);

}  // namespace tav
