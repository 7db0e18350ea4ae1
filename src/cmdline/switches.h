#pragma once

#include "cmdline/command_words.h"
#include "run/run_state.h"

namespace tav {

// Each switch's flag from the switches of the command text, with the country's formats; the
// value switches' bounds are only provisional here (see ExtractFileSpec).
void RecognizeSwitches(DosServices& dos, const CommandWords& words, OptionState& options);

}  // namespace tav
