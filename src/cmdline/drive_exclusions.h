#pragma once

#include "state/run_state.h"

namespace tav {

// Each exclusion ends the run silently when its switch is given and its drive is of the kind.
void ExcludeTargetDrive(RunState& run);
void ExcludeListingDrive(RunState& run);

}  // namespace tav
