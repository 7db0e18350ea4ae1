#include "drives/host/errors.h"

#include <cerrno>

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
      ThrowHostFailure(error);
  }
}

PathStatus RootStatusOfErrno(int error) {
  if (error == ENOENT || error == ENOTDIR) throw DosFailure(failure::kNotReady);
  return PathStatusOfErrno(error);
}

void ThrowHostFailure(int error) {
  if (error == EACCES || error == EPERM) throw DosFailure(failure::kAccessError);
  if (IsMediumGone(error) || error == ENOENT || error == ENOTDIR) {
    throw DosFailure(failure::kNotReady);
  }
  throw DosFailure(failure::kGeneralFailure);
}

}  // namespace tav
