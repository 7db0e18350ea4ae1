#pragma once

#include <string>

#include "run/run_state.h"

namespace tav {

void MainDriver(Run& run);
void CheckDosVersion(Run& run);
std::string UnshiftText(const std::string& text);
void ShowHiddenMessage(Run& run);

}  // namespace tav
