#pragma once

#include <cerrno>
#include <optional>
#include <string_view>

#include "dos/drive.h"
#include "dos/failure.h"

namespace tav {

// What a failed host call on a path below the drive's directory means to DOS where DOS answers
// with a status: a refusal is access denied, a missing, non-directory or unreachable component is
// not found. None for the rest, which are failures (ThrowHostFailure).
std::optional<PathStatus> PathStatusOfErrno(int error);

// EMFILE and ENFILE: a descriptor could be had by letting go of another.
inline bool IsShortOfDescriptors(int error) {
  return error == EMFILE || error == ENFILE;
}

// The same for the drive's own directory (at `where`), where a missing directory is a medium gone:
// thrown, as is every error without a status.
PathStatus RootStatusOfErrno(int error, std::string_view where);

// Throws the failure that a host error stands for: a refusal is failure::kAccessError, a directory
// gone or a medium vanished failure::kNotReady, the rest failure::kGeneralFailure. The failure
// names `where` the error happened ("" when the process cannot name it) and the system's words for
// it; `reach` says whether the drive still stands.
[[noreturn]] void ThrowHostFailure(int error, std::string_view where,
                                   FailureReach reach = FailureReach::kDrive);

}  // namespace tav
