#include "drives/fat/image_drive.h"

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

std::optional<uint32_t> FatImageDrive::DirectoryCluster(const DosPath& dir) {
  if (dir.empty()) return 0;
  // Each component after its length: a damaged name may hold any byte, a backslash too.
  std::string key;
  for (const std::string& component : dir) key += static_cast<char>(component.size()) + component;
  if (auto known = clusters_.find(key); known != clusters_.end()) return known->second;
  std::optional<uint32_t> parent = DirectoryCluster(DosPath(dir.begin(), dir.end() - 1));
  if (!parent) return std::nullopt;
  std::shared_ptr<const FatListing> listing = Listing(*parent);
  auto sub = listing->subdirectories.find(dir.back());
  if (sub == listing->subdirectories.end()) return std::nullopt;
  // A subdirectory entry that names no data cluster cannot be followed.
  if (sub->second == 0) throw DosFailure(failure::kGeneralFailure);
  clusters_.emplace(std::move(key), sub->second);
  return sub->second;
}

PathStatus FatImageDrive::ReadDirectory(const DosPath& dir,
                                        std::shared_ptr<const DirectoryListing>& listing) {
  std::optional<uint32_t> cluster = DirectoryCluster(dir);
  if (!cluster) return PathStatus::kNotFound;
  listing = Listing(*cluster);
  return PathStatus::kOk;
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
