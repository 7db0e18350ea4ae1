#pragma once

#include <cstdint>

#include "cmdline/command_words.h"
#include "state/run_state.h"

namespace tav {

// The value switches' fields, each read into its bound; a field that cannot be read prints its
// message and ends the run. A date or time switch without a field stands for today or now.
int64_t ParseSizeSwitch(RunState& run, const CommandSwitch& sw);
FilterTime ParseTimeSwitch(RunState& run, const CommandSwitch& sw);
FilterDate ParseDateSwitch(RunState& run, const CommandSwitch& sw);

}  // namespace tav
