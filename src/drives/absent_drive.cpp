/*
 * Answers each access to the medium by throwing the failure chosen at construction; NotReady never
 * returns, so the methods calling it need no return value.
 */
#include "drives/absent_drive.h"

namespace tav {

PathStatus AbsentDrive::ReadDirectory(const DosPath&, std::shared_ptr<const DirectoryListing>&) {
  NotReady();
}

PathStatus AbsentDrive::FindDirectory(DosPath&) {
  NotReady();
}

DiskFigures AbsentDrive::DiskSpace() {
  NotReady();
}

std::optional<DirEntry> AbsentDrive::VolumeLabelEntry() {
  NotReady();
}

void AbsentDrive::NotReady() const {
  throw DosFailure(code_, why_);
}

// Does not throw, so the drive's kind can be asked without a medium.
DriveTraits AbsentDrive::Traits() {
  DriveTraits traits;
  traits.removable = true;
  return traits;
}

}  // namespace tav
