#pragma once

#include <cerrno>
#include <string_view>

#include "dos/drive.h"

namespace tav {

// What a failed host call on a path below the drive's directory means to DOS: a refusal is
// access denied, a missing or non-directory component is not found, and the rest are critical
// errors, thrown: a vanished medium is failure::kNotReady, anything else failure::kGeneralFailure.
PathStatus PathStatusOfErrno(int error);

// EMFILE and ENFILE: a descriptor could be had by letting go of another.
inline bool IsShortOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE;
}

// The same for the drive's own directory (at `where`), where a missing directory is a medium gone.
PathStatus RootStatusOfErrno(int error, std::string_view where);

// Throws the failure that a host error on the drive's own directory stands for: a refusal is
// failure::kAccessError, a directory gone or a medium vanished failure::kNotReady, the rest
// failure::kGeneralFailure.
// The failure names `where` the error happened and the system's words for it.
[[noreturn]] void ThrowHostFailure(int error, std::string_view where);

}  // namespace tav
