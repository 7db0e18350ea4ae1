#pragma once

#include <string_view>

#include "run/run.h"

namespace tav {

void ResetListingTotals(Run& run);
void ExcludeTargetDrive(Run& run);
void ExcludeListingDrive(Run& run);
bool IsRemovableDrive(Run& run, std::string_view drive);
bool IsRemoteDrive(Run& run, std::string_view drive);
bool IsLogicalDrive(Run& run, std::string_view drive);

}  // namespace tav
