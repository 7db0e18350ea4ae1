#pragma once

#include <string>
#include <utility>

#include "dos/failure.h"

namespace tav {

// A medium that is not what its reader looks for (no volume, a damaged table or header): the
// critical error "unknown media" with the reason. The drive that mounted the medium knows where
// it is, and adds that (`Placed`).
[[noreturn]] inline void UnknownMedia(std::string reason) {
  throw DosFailure(failure::kUnknownMedia, FailureDetail{{}, std::move(reason)});
}

// The failure with `where` as the place of a detail that names none.
inline DosFailure Placed(const DosFailure& failed, const std::string& where) {
  std::optional<FailureDetail> detail = failed.detail();
  if (detail && detail->where.empty()) detail->where = where;
  return DosFailure(failed.code(), std::move(detail));
}

}  // namespace tav
