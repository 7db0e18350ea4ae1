#include "drives/fat/image_drive.h"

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
  path_.NameIn(dir, exact);
  return PathStatus::kOk;
}

// FAT32's root starts at a cluster like any other directory: no subdirectory may start there.
std::optional<uint32_t> FatImageDrive::Resolve(const DosPath& dir, size_t& exact) {
  if (path_.empty()) {
    const FatLayout& layout = Volume().layout();
    path_.EnterRoot(0, layout.type == FatType::kFat32 ? std::optional<uint64_t>(layout.rootCluster)
                                                      : std::nullopt);
  }
  return path_.Resolve(dir, exact, [this](uint32_t cluster, std::string_view component) {
    return Subdirectory(*Listing(cluster), component);
  });
}

// A subdirectory entry that names no data cluster cannot be followed.
std::optional<PathStep<uint32_t>> FatImageDrive::Subdirectory(const FatListing& listing,
                                                              std::string_view component) {
  const size_t found = listing.FindSubdirectory(component);
  if (found == kNoEntry) return std::nullopt;
  const FatSubdirectory& sub = listing.subdirectories[found];
  if (sub.firstCluster == 0) throw DosFailure(failure::kGeneralFailure);
  return PathStep<uint32_t>{listing.entries[sub.entry].name, sub.firstCluster, sub.firstCluster};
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
