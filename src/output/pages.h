/*
 * Prints the two help pages and the information page.
 */
#pragma once

#include "state/run_state.h"

namespace tav {

void ShowHelpPage1(RunState& run);
void ShowHelpPage2(RunState& run);
void ShowInfoPage(RunState& run);

}  // namespace tav
