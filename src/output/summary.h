/*
 * Prints the closing totals of a listing, unless options suppress them.
 */
#pragma once

#include "state/run_state.h"

namespace tav {

void PrintSummary(RunState& run);

}  // namespace tav
