#pragma once

#include "run/run_state.h"

namespace tav {

void ShowHelpPage1(Run& run);
void ShowHelpPage2(Run& run);
void ShowInfoPage(Run& run);

}  // namespace tav
