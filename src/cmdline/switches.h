#pragma once

#include <string>

#include "run/run_state.h"

namespace tav {

void RecognizeSwitches(Run& run, const std::string& commandText);

}  // namespace tav
