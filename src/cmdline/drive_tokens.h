#pragma once

#include "run/run_state.h"

namespace tav {

// Takes the target drive ("}t:") out of the pattern; true when one was given.
bool ParseTargetDrive(RunState& run);
// Takes the listing drive's letter and colon out of the pattern.
void ParseDriveLetter(RunState& run);

}  // namespace tav
