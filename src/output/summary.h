#pragma once

#include "run/run_state.h"

namespace tav {

void PrintSummary(Run& run);

}  // namespace tav
