/*
 * Maps a numeric failure code to fixed words through a single switch, with a general phrase for
 * codes it does not list.
 */
#include "dos/failure.h"

namespace tav {

// The views returned point at string literals, so they stay valid for the whole run and callers
// need not copy them.
std::string_view FailureName(int code) {
  switch (code) {
    case failure::kDeviceTimeout:
      return "device timeout";
    case failure::kDeviceFault:
      return "device fault";
    case failure::kOutOfPaper:
      return "printer out of paper";
    case failure::kGeneralFailure:
      return "general failure";
    case failure::kUnknownUnit:
      return "unknown unit";
    case failure::kWriteProtect:
      return "write protect or sharing violation";
    case failure::kNotReady:
      return "disk not ready";
    case failure::kUnknownMedia:
      return "unknown media";
    case failure::kAccessError:
      return "path or file access error";
    case failure::kPathNotFound:
      return "path not found";
    default:
      return "unexpected failure";
  }
}

}  // namespace tav
