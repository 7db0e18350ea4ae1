#pragma once

#include "dos/drive.h"

namespace tav {

// A drive letter whose medium is missing, as an empty floppy drive: the letter exists, and every
// access to the medium is the critical error "not ready". Its kind is known without a medium.
class AbsentDrive final : public Drive {
 public:
  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus CheckDirectory(const DosPath& dir) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;
};

}  // namespace tav
