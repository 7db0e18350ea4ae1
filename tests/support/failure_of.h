#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dos/drive.h"
#include "dos/failure.h"

namespace tav::test {

// The code of the DosFailure that `action` throws; 0 when it throws none.
inline int FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DosFailure& failure) {
    return failure.code();
  }
  return 0;
}

// The failure that a run's first steps on a drive end in (its label, its figures, then the
// listing of each of `dirs`, the root first), or none.
inline std::optional<DosFailure> FailureOfFirstSteps(Drive& drive,
                                                     const std::vector<DosPath>& dirs = {{}}) {
  try {
    drive.VolumeLabelEntry();
    drive.DiskSpace();
    std::shared_ptr<const DirectoryListing> listing;
    for (const DosPath& dir : dirs) drive.ReadDirectory(dir, listing);
  } catch (const DosFailure& failed) {
    return failed;
  }
  return std::nullopt;
}

}  // namespace tav::test
