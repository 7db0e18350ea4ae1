/*
 * Declares the summary printer; a repeated call could subtract the heading lines again.
 */
#pragma once

#include "run/run_state.h"

namespace tav {

void PrintSummary(RunState& run);

}  // namespace tav
