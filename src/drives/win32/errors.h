#pragma once

#include <windows.h>

#include <string_view>

#include "dos/drive.h"

namespace tav {

// What a failed Windows call on a path of the drive means to DOS: a refusal is access denied, a
// missing or malformed path is not found, and the rest are critical errors, thrown as
// ThrowWindowsFailure does.
PathStatus PathStatusOfError(DWORD error, std::string_view where);

// The failure code of a Windows error as a DOS critical error: a drive without a medium (an empty
// card reader, a network share gone) failure::kNotReady, an unknown medium failure::kUnknownMedia,
// a refusal failure::kAccessError, any other device error failure::kGeneralFailure.
int FailureCodeOfError(DWORD error);

// Throws that failure, naming `where` (the host path) and the system's words for the error.
[[noreturn]] void ThrowWindowsFailure(DWORD error, std::string_view where);

}  // namespace tav
