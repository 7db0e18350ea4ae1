/*
 * Sorts Windows error codes into the two ways DOS hears of trouble: a path status to answer with,
 * or a critical error to throw. The first mapping may give nothing, which leaves the error to the
 * second; the second has a code for every error.
 */
#include "drives/win32/errors.h"

#include <optional>
#include <string>

#include "dos/failure.h"
#include "os/win32/system_error_text.h"

namespace tav {

std::optional<PathStatus> PathStatusOfError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return PathStatus::kAccessDenied;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_CANT_RESOLVE_FILENAME:
      return PathStatus::kNotFound;
    default:
      return std::nullopt;
  }
}

int FailureCodeOfError(DWORD error) {
  switch (error) {
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
      return failure::kNotReady;
    case ERROR_UNRECOGNIZED_MEDIA:
    case ERROR_UNRECOGNIZED_VOLUME:
      return failure::kUnknownMedia;
    case ERROR_ACCESS_DENIED:
      return failure::kAccessError;
    default:
      return failure::kGeneralFailure;
  }
}

void ThrowWindowsFailure(DWORD error, std::string_view where, FailureReach reach) {
  std::optional<FailureDetail> detail;
  // With an empty `where` the failure carries its code alone, and the system's text is not
  // fetched.
  if (!where.empty()) detail = FailureDetail{std::string(where), SystemErrorText(error)};
  throw DosFailure(FailureCodeOfError(error), detail, reach);
}

}  // namespace tav
