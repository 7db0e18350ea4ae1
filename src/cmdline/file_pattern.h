#pragma once

#include "cmdline/command_words.h"
#include "state/run_state.h"

namespace tav {

// Reads the value switches' fields into `options`, sets the switches they imply, and takes the
// file specification and the target drive's token into the run's location; the words that the
// listing will not use are named on standard error.
void ExtractFileSpec(RunState& run, OptionState& options, const CommandWords& words);

}  // namespace tav
