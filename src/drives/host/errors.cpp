/*
 * Sorts the errno of a failed host call into a DOS path status or a thrown DosFailure; the variant
 * for the drive's root asks the status table first and throws what that leaves open.
 */
#include "drives/host/errors.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace tav {
namespace {

bool IsMediumGone(int error) {
  return error == ENODEV || error == ENXIO || error == ENOMEDIUM || error == ESTALE;
}

}  // namespace

std::optional<PathStatus> PathStatusOfErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return PathStatus::kAccessDenied;
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return PathStatus::kNotFound;
    default:
      return std::nullopt;
  }
}

PathStatus RootStatusOfErrno(int error, std::string_view where) {
  const std::optional<PathStatus> status = PathStatusOfErrno(error);
  // ENOENT and ENOTDIR have a status, kNotFound, yet throw here; only EACCES, EPERM, ELOOP and
  // ENAMETOOLONG get past this line.
  if (!status || error == ENOENT || error == ENOTDIR) ThrowHostFailure(error, where);
  return *status;
}

void ThrowHostFailure(int error, std::string_view where, FailureReach reach) {
  const FailureDetail detail{std::string(where), std::strerror(error)};
  if (error == EACCES || error == EPERM) throw DosFailure(failure::kAccessError, detail, reach);
  if (IsMediumGone(error) || error == ENOENT || error == ENOTDIR) {
    throw DosFailure(failure::kNotReady, detail, reach);
  }
  // EIO ends here, and so does ELOOP when a caller throws it directly.
  throw DosFailure(failure::kGeneralFailure, detail, reach);
}

}  // namespace tav
