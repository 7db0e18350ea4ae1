#include "drives/fat/image_drive.h"

#include <algorithm>

#include "dos/name_lookup.h"
#include "drives/bytes/file_bytes.h"
#include "drives/media_fault.h"

namespace tav {

// A failed mount is remembered with its detail, which names the image.
FatVolume& FatImageDrive::Volume() {
  if (mountFailure_) throw *mountFailure_;
  if (!volume_) {
    try {
      volume_ = std::make_unique<FatVolume>(open_());
    } catch (const DosFailure& failed) {
      mountFailure_ = Placed(failed, where_);
      throw *mountFailure_;
    }
  }
  return *volume_;
}

std::shared_ptr<const FatListing> FatImageDrive::Listing(uint32_t cluster) {
  if (cluster == 0 && root_) return root_;
  if (std::shared_ptr<const FatListing> cached = cache_.Find(cluster)) return cached;
  FatVolume& volume = Volume();
  FatDirectoryDecoder decoder(cluster == 0, volume.layout().type == FatType::kFat32);
  volume.ReadDirectoryBytes(cluster,
                            [&](std::span<const uint8_t> bytes) { return decoder.Feed(bytes); });
  auto listing = std::make_shared<const FatListing>(std::move(decoder.listing()));
  cache_.Insert(cluster, listing);
  if (cluster == 0) root_ = listing;
  return listing;
}

// A walk's paths are the last path and one step: only the components past the levels kept are
// looked up, and only those are made 8.3 names.
PathStatus FatImageDrive::ReadDirectory(const DosPath& dir,
                                        std::shared_ptr<const DirectoryListing>& listing) {
  size_t exact = 0;
  const std::optional<uint32_t> cluster = Resolve(dir, exact);
  if (!cluster) return PathStatus::kNotFound;
  listing = Listing(*cluster);
  return PathStatus::kOk;
}

PathStatus FatImageDrive::FindDirectory(DosPath& dir) {
  size_t exact = 0;
  if (!Resolve(dir, exact)) return PathStatus::kNotFound;
  for (size_t depth = exact; depth < dir.size(); ++depth) dir[depth] = levels_[depth + 1].name;
  return PathStatus::kOk;
}

std::optional<uint32_t> FatImageDrive::Resolve(const DosPath& dir, size_t& exact) {
  if (levels_.empty()) EnterRoot();
  exact = SharedDepth(dir);
  Truncate(exact + 1);
  while (levels_.size() <= dir.size()) {
    if (!Descend(dir[levels_.size() - 1])) return std::nullopt;
  }
  return levels_.back().cluster;
}

// FAT32's root starts at a cluster like any other directory: no subdirectory may start there.
void FatImageDrive::EnterRoot() {
  const FatLayout& layout = Volume().layout();
  if (layout.type == FatType::kFat32) onPath_.insert(layout.rootCluster);
  levels_.emplace_back();
}

size_t FatImageDrive::SharedDepth(const DosPath& dir) const {
  const size_t most = std::min(dir.size(), levels_.size() - 1);
  size_t depth = 0;
  while (depth < most && dir[depth] == levels_[depth + 1].name) ++depth;
  return depth;
}

void FatImageDrive::Truncate(size_t count) {
  while (levels_.size() > count) {
    onPath_.erase(levels_.back().cluster);
    levels_.pop_back();
  }
}

// A subdirectory that starts where a directory of its own path starts is that directory again:
// the disk is damaged, as by a chain that loops.
bool FatImageDrive::Descend(std::string_view component) {
  std::shared_ptr<const FatListing> listing = Listing(levels_.back().cluster);
  const size_t found = listing->FindSubdirectory(component);
  if (found == kNoEntry) return false;
  const FatSubdirectory& subdirectory = listing->subdirectories[found];
  // A subdirectory entry that names no data cluster cannot be followed.
  if (subdirectory.firstCluster == 0 || onPath_.contains(subdirectory.firstCluster)) {
    throw DosFailure(failure::kGeneralFailure);
  }
  levels_.push_back(Level{listing->entries[subdirectory.entry].name, subdirectory.firstCluster});
  onPath_.insert(subdirectory.firstCluster);
  return true;
}

DiskFigures FatImageDrive::DiskSpace() {
  FatVolume& volume = Volume();
  const FatLayout& layout = volume.layout();
  DiskFigures figures;
  figures.sectorsPerCluster = layout.sectorsPerCluster;
  figures.bytesPerSector = layout.bytesPerSector;
  figures.totalBytes = int64_t{layout.ClusterBytes()} * layout.clusterCount;
  figures.freeBytes = int64_t{layout.ClusterBytes()} * volume.FreeClusters();
  return figures;
}

// DOS takes the label from the root directory alone; the boot sector's copy is not looked at.
std::optional<DirEntry> FatImageDrive::VolumeLabelEntry() {
  return Listing(0)->label;
}

DriveTraits FatImageDrive::Traits() {
  DriveTraits traits;
  traits.removable = Volume().layout().media != 0xF8;
  return traits;
}

std::unique_ptr<Drive> OpenFatImageDrive(const std::string& path) {
  return std::make_unique<FatImageDrive>([path] { return OpenFileBytes(path); }, path);
}

}  // namespace tav
