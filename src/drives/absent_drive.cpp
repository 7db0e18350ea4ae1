#include "drives/absent_drive.h"

#include "dos/failure.h"

namespace tav {

PathStatus AbsentDrive::ReadDirectory(const DosPath&, std::shared_ptr<const DirectoryListing>&) {
  throw DosFailure(failure::kNotReady);
}

PathStatus AbsentDrive::CheckDirectory(const DosPath&) {
  throw DosFailure(failure::kNotReady);
}

DiskFigures AbsentDrive::DiskSpace() {
  throw DosFailure(failure::kNotReady);
}

std::optional<DirEntry> AbsentDrive::VolumeLabelEntry() {
  throw DosFailure(failure::kNotReady);
}

DriveTraits AbsentDrive::Traits() {
  DriveTraits traits;
  traits.removable = true;
  return traits;
}

}  // namespace tav
