#pragma once

#include <string_view>

#include "run/run_state.h"

namespace tav {

// Failures of the program's own work, answered by the trap like those of the services.
namespace own_failure {
inline constexpr int kOutOfMemory = 7;
}  // namespace own_failure

// A change of directory whose "path not found" only clears probeOk; returns probeOk.
bool TryChangeDir(Run& run, std::string_view path);
// Answers a failure code with its message and restoration, then ends the run.
[[noreturn]] void FatalTrap(Run& run, int code);

}  // namespace tav
