#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "dos/drive.h"
#include "dos/failure.h"

namespace tav {

// What a failed Windows call on a path of the drive means to DOS where DOS answers with a status: a
// refusal is access denied, a missing or malformed path is not found. None for the rest, which are
// failures (ThrowWindowsFailure).
std::optional<PathStatus> PathStatusOfError(DWORD error);

// The failure code of a Windows error as a DOS critical error: a drive without a medium (an empty
// card reader, a network share gone) failure::kNotReady, an unknown medium failure::kUnknownMedia,
// a refusal failure::kAccessError, any other device error failure::kGeneralFailure.
int FailureCodeOfError(DWORD error);

// Throws that failure, naming `where` (the host path) and the system's words for the error;
// `reach` says whether the drive still stands.
[[noreturn]] void ThrowWindowsFailure(DWORD error, std::string_view where,
                                      FailureReach reach = FailureReach::kDrive);

}  // namespace tav
