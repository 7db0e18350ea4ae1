#pragma once

#include "state/run_state.h"

namespace tav {

// Reads the target drive from the token the command text gave ("}t:"); true when one was given.
bool ParseTargetDrive(RunState& run);
// Takes the listing drive's letter and colon out of the pattern.
void ParseDriveLetter(RunState& run);

}  // namespace tav
