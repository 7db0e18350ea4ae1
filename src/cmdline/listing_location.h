#pragma once

#include <cstdint>
#include <string>

#include "state/run_state.h"

namespace tav {

// Records the start state, reads the drive tokens, the target drive's figures and the listing
// drive's label and cluster size, and changes into the listing directory.
void LocateListing(RunState& run);

}  // namespace tav
