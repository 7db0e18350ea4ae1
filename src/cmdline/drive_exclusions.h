#pragma once

#include <string_view>

#include "run/run_state.h"

namespace tav {

// Each exclusion ends the run silently when its switch is given and its drive is of the kind.
void ExcludeTargetDrive(Run& run);
void ExcludeListingDrive(Run& run);
bool IsRemovableDrive(Run& run, std::string_view drive);
bool IsRemoteDrive(Run& run, std::string_view drive);
bool IsLogicalDrive(Run& run, std::string_view drive);

}  // namespace tav
