#include "drives/iso/iso_drive.h"

#include "dos/label_name.h"
#include "dos/name_lookup.h"
#include "dos/types.h"

namespace tav {

std::shared_ptr<const IsoListing> IsoDrive::Listing(const IsoExtent& extent, bool isRoot) {
  if (isRoot && root_) return root_;
  if (std::shared_ptr<const IsoListing> cached = cache_.Find(extent.block)) return cached;
  auto listing = std::make_shared<const IsoListing>(
      DecodeIsoDirectory(volume_->ReadExtent(extent), volume_->blockBytes(), isRoot));
  cache_.Insert(extent.block, listing);
  if (isRoot) root_ = listing;
  return listing;
}

namespace {

// The subdirectory a path component names: by its 8.3 name as given, else as DOS reads the
// component (upper-cased, cut to 8.3). A disc's own level-2 names are not names of its DOS view.
const std::pair<const std::string, IsoExtent>* Subdirectory(const IsoListing& listing,
                                                            std::string_view component) {
  auto sub = listing.subdirectories.find(std::string(component));
  if (sub == listing.subdirectories.end())
    sub = listing.subdirectories.find(ShortFormOf(component));
  return sub == listing.subdirectories.end() ? nullptr : &*sub;
}

}  // namespace

std::optional<IsoExtent> IsoDrive::DirectoryExtent(const DosPath& dir) {
  if (dir.empty()) return volume_->root();
  // Each component after its length: a damaged name may hold any byte, a backslash too.
  std::string key;
  for (const std::string& component : dir) key += static_cast<char>(component.size()) + component;
  if (auto known = extents_.find(key); known != extents_.end()) return known->second;
  const DosPath parentPath(dir.begin(), dir.end() - 1);
  std::optional<IsoExtent> parent = DirectoryExtent(parentPath);
  if (!parent) return std::nullopt;
  std::shared_ptr<const IsoListing> listing = Listing(*parent, parentPath.empty());
  const auto* sub = Subdirectory(*listing, dir.back());
  if (!sub) return std::nullopt;
  extents_.emplace(std::move(key), sub->second);
  return sub->second;
}

PathStatus IsoDrive::FindDirectory(DosPath& dir) {
  DosPath shortPath;
  IsoExtent extent = volume_->root();
  for (const std::string& component : dir) {
    const auto* sub = Subdirectory(*Listing(extent, shortPath.empty()), component);
    if (!sub) return PathStatus::kNotFound;
    shortPath.push_back(sub->first);
    extent = sub->second;
  }
  dir = std::move(shortPath);
  return PathStatus::kOk;
}

PathStatus IsoDrive::ReadDirectory(const DosPath& dir,
                                   std::shared_ptr<const DirectoryListing>& listing) {
  std::optional<IsoExtent> extent = DirectoryExtent(dir);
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
