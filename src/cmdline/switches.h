#pragma once

#include "cmdline/command_words.h"
#include "state/run_state.h"

namespace tav {

// Each switch's flag from the switches of the command text, with the country's formats; the
// value switches' bounds are only provisional here (see ExtractFileSpec).
void RecognizeSwitches(DosServices& dos, const CommandWords& words, OptionState& options);

// What the switches imply of each other, once the command text is read: "/S" and "/H" include
// their files, "/B" leaves directories out and drops the decoration off the screen, "/DT" walks
// the whole tree's directories as full paths.
void ApplyImpliedSwitches(DosServices& dos, OptionState& options);

}  // namespace tav
