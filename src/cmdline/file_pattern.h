#pragma once

#include <string>

#include "run/run_state.h"

namespace tav {

// Reads the value switches out of the command text, strips the other switches and sets the
// switches they imply; what remains is the file specification.
std::string ExtractFileSpec(Run& run, std::string commandText);
// Position (from 1) of the last occurrence of c in text, 0 when absent.
size_t LastIndexOfChar(const std::string& text, char c);

}  // namespace tav
