#pragma once

#include <optional>

#include "dos/drive.h"
#include "dos/failure.h"

namespace tav {

// A drive letter whose medium is missing, as an empty floppy drive: the letter exists, and every
// access to the medium is the critical error "not ready" (or, for a medium the host refuses to
// show, the access error), with the detail of why when one is known (the mapping that names it).
// Its kind is known without a medium.
class AbsentDrive final : public Drive {
 public:
  explicit AbsentDrive(std::optional<FailureDetail> why = std::nullopt,
                       int code = failure::kNotReady)
      : why_(std::move(why)), code_(code) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus FindDirectory(DosPath& dir) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

 private:
  [[noreturn]] void NotReady() const;

  std::optional<FailureDetail> why_;
  int code_;
};

}  // namespace tav
