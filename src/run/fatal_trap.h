#pragma once

#include "run/run_state.h"

namespace tav {

// Failures of the program's own work, answered by the trap like those of the services.
namespace own_failure {
inline constexpr int kOutOfMemory = 7;
}  // namespace own_failure

// Answers a failure code with its message and restoration, then ends the run.
[[noreturn]] void FatalTrap(RunState& run, int code);

}  // namespace tav
