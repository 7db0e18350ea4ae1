/*
 * Sorts errno values into a PathStatus handed back or a DosFailure thrown, with both mappings
 * ending in ThrowHostFailure for whatever they do not return.
 */
#include "drives/host/errors.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "dos/failure.h"

namespace tav {
namespace {

bool IsMediumGone(int error) {
  return error == ENODEV || error == ENXIO || error == ENOMEDIUM || error == ESTALE;
}

}  // namespace

PathStatus PathStatusOfErrno(int error) {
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
      // The empty place leaves the failure without a detail: EIO goes out as a bare
      // kGeneralFailure, ESTALE as kNotReady.
      ThrowHostFailure(error, {});
  }
}

PathStatus RootStatusOfErrno(int error, std::string_view where) {
  // Has to come first, as PathStatusOfErrno would return kNotFound for both; EACCES is still
  // returned, not thrown.
  if (error == ENOENT || error == ENOTDIR) ThrowHostFailure(error, where);
  return PathStatusOfErrno(error);
}

void ThrowHostFailure(int error, std::string_view where) {
  std::optional<FailureDetail> detail;
  if (!where.empty()) detail = FailureDetail{std::string(where), std::strerror(error)};
  if (error == EACCES || error == EPERM) throw DosFailure(failure::kAccessError, detail);
  // ENOENT and ENOTDIR arrive only from callers that skip PathStatusOfErrno, which returns for
  // them.
  if (IsMediumGone(error) || error == ENOENT || error == ENOTDIR) {
    throw DosFailure(failure::kNotReady, detail);
  }
  throw DosFailure(failure::kGeneralFailure, detail);
}

}  // namespace tav
