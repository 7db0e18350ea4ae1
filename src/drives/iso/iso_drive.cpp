#include "drives/iso/iso_drive.h"

#include "dos/label_name.h"
#include "dos/name_lookup.h"
#include "dos/types.h"

namespace tav {

std::shared_ptr<const IsoListing> IsoDrive::Listing(const IsoExtent& extent, bool isRoot) {
  if (isRoot && root_) return root_;
  if (!isRoot) {
    if (std::shared_ptr<const IsoListing> cached = cache_.Find(extent)) return cached;
  }
  auto listing = std::make_shared<const IsoListing>(
      DecodeIsoDirectory(volume_->ReadExtent(extent), volume_->blockBytes(), isRoot));
  if (isRoot) {
    root_ = listing;
  } else {
    cache_.Insert(extent, listing);
  }
  return listing;
}

// The root's block is on every path, so no subdirectory starts there: the root is the one
// directory at its extent.
std::optional<IsoExtent> IsoDrive::Resolve(const DosPath& dir, size_t& exact) {
  if (path_.empty()) path_.EnterRoot(volume_->root(), volume_->root().block);
  return path_.Resolve(dir, exact, [this](const IsoExtent& extent, std::string_view component) {
    return Subdirectory(*Listing(extent, extent == volume_->root()), component);
  });
}

// The subdirectory a path component names: by its 8.3 name as given, else as DOS reads the
// component (upper-cased, cut to 8.3). A disc's own level-2 names are not names of its DOS view.
std::optional<PathStep<IsoExtent>> IsoDrive::Subdirectory(const IsoListing& listing,
                                                          std::string_view component) {
  auto sub = listing.subdirectories.find(std::string(component));
  if (sub == listing.subdirectories.end())
    sub = listing.subdirectories.find(ShortFormOf(component));
  if (sub == listing.subdirectories.end()) return std::nullopt;
  return PathStep<IsoExtent>{sub->first, sub->second, sub->second.block};
}

PathStatus IsoDrive::FindDirectory(DosPath& dir) {
  size_t exact = 0;
  if (!Resolve(dir, exact)) return PathStatus::kNotFound;
  path_.NameIn(dir, exact);
  return PathStatus::kOk;
}

PathStatus IsoDrive::ReadDirectory(const DosPath& dir,
                                   std::shared_ptr<const DirectoryListing>& listing) {
  size_t exact = 0;
  const std::optional<IsoExtent> extent = Resolve(dir, exact);
  if (!extent) return PathStatus::kNotFound;
  listing = Listing(*extent, dir.empty());
  return PathStatus::kOk;
}

DiskFigures IsoDrive::DiskSpace() {
  DiskFigures figures;
  figures.sectorsPerCluster = 1;
  figures.bytesPerSector = volume_->blockBytes();
  figures.totalBytes = static_cast<int64_t>(volume_->volumeBlocks() * volume_->blockBytes());
  figures.freeBytes = 0;
  return figures;
}

// The label is the volume identifier's first eleven characters, as a DOS label holds them.
std::optional<DirEntry> IsoDrive::VolumeLabelEntry() {
  DirEntry label;
  label.name = DeliveredLabelName(volume_->volumeIdentifier());
  if (label.name.empty()) return std::nullopt;
  label.attributes = attr::kVolume;
  label.date = volume_->createdDate();
  label.time = volume_->createdTime();
  return label;
}

DriveTraits IsoDrive::Traits() {
  DriveTraits traits;
  traits.remote = true;
  return traits;
}

}  // namespace tav
