#pragma once

#include <string>

#include "run/run_state.h"

namespace tav {

// Reads the value switches out of the command text into `options`, strips the other switches and
// sets the switches they imply; what remains is the file specification.
std::string ExtractFileSpec(RunState& run, OptionState& options, std::string commandText);

}  // namespace tav
