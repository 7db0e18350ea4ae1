#pragma once

#include <optional>

#include "dos/failure.h"
#include "state/run_state.h"

namespace tav {

// Failures of the program's own work, answered by the trap like those of the services.
namespace own_failure {
inline constexpr int kOutOfMemory = 7;
}  // namespace own_failure

// Answers a failure code with its message and restoration, then ends the run. The message goes
// to standard error as well, with the host's detail when there is one.
[[noreturn]] void FatalTrap(RunState& run, int code,
                            const std::optional<FailureDetail>& detail = std::nullopt);

}  // namespace tav
