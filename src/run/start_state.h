#pragma once

#include "state/run_state.h"

namespace tav {

// Puts back the listing drive's directory, the start drive and the start directory.
void RestoreStartState(RunState& run);
// The start drive and its directory alone; the listing drive's directory stays as it is.
void ReturnToStartDrive(RunState& run);

}  // namespace tav
