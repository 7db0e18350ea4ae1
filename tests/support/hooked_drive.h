#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "dos/drive.h"

namespace tav::test {

// Another drive, with a call to `onAccess` before every directory it reads or looks up: a test
// changes what stands behind the drive there, between the steps of a walk.
class HookedDrive final : public Drive {
 public:
  HookedDrive(std::unique_ptr<Drive> inner, std::function<void(const DosPath&)> onAccess)
      : inner_(std::move(inner)), onAccess_(std::move(onAccess)) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    onAccess_(dir);
    return inner_->ReadDirectory(dir, listing);
  }
  PathStatus FindDirectory(DosPath& dir) override {
    onAccess_(dir);
    return inner_->FindDirectory(dir);
  }
  std::optional<FailureDetail> LastFailureDetail() const override {
    return inner_->LastFailureDetail();
  }
  std::optional<DirectoryId> FoundDirectoryId() const override {
    return inner_->FoundDirectoryId();
  }
  DiskFigures DiskSpace() override { return inner_->DiskSpace(); }
  std::optional<DirEntry> VolumeLabelEntry() override { return inner_->VolumeLabelEntry(); }
  DriveTraits Traits() override { return inner_->Traits(); }
  void AnnounceWalk(const WalkAnnouncement& walk) override { inner_->AnnounceWalk(walk); }
  void EndWalk() noexcept override { inner_->EndWalk(); }

 private:
  std::unique_ptr<Drive> inner_;
  std::function<void(const DosPath&)> onAccess_;
};

}  // namespace tav::test
