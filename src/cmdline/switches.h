#pragma once

#include <string>

#include "run/run_state.h"

namespace tav {

// Each switch's flag by a search of the command text, with the country's formats; the value
// switches' bounds are only provisional here (see ExtractFileSpec).
void RecognizeSwitches(DosServices& dos, const std::string& commandText, OptionState& options);

}  // namespace tav
