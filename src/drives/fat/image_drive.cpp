#include "drives/fat/image_drive.h"

#include "dos/name_lookup.h"
#include "drives/bytes/file_bytes.h"
#include "drives/media_fault.h"

namespace tav {
namespace {

// An 8.3 name as delivered ("NAME.EXT") is no longer than this.
constexpr size_t kLongestShortName = 12;

// The key of the first `depth` components of an 8.3 path: each component after its length, since
// a damaged name may hold any byte, a backslash too. None when a component is no 8.3 name.
std::optional<std::string> ShortPathKey(const DosPath& dir, size_t depth) {
  std::string key;
  for (size_t i = 0; i < depth; ++i) {
    if (dir[i].size() > kLongestShortName) return std::nullopt;
    key += static_cast<char>(dir[i].size());
    key += dir[i];
  }
  return key;
}

}  // namespace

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

// The directories found so far, by 8.3 path: a deep walk reads each directory once rather than
// all its ancestors again, and a path in other names finds its 8.3 names once.
std::optional<uint32_t> FatImageDrive::KnownCluster(const DosPath& dir, size_t depth) const {
  if (depth == 0) return 0;
  const std::optional<std::string> key = ShortPathKey(dir, depth);
  if (!key) return std::nullopt;
  const auto known = clusters_.find(*key);
  if (known == clusters_.end()) return std::nullopt;
  return known->second;
}

std::optional<uint32_t> FatImageDrive::FindCluster(DosPath& dir, size_t depth) {
  if (std::optional<uint32_t> known = KnownCluster(dir, depth)) return known;
  const std::optional<uint32_t> parent = FindCluster(dir, depth - 1);
  if (!parent) return std::nullopt;
  std::shared_ptr<const FatListing> listing = Listing(*parent);
  const size_t found = listing->FindSubdirectory(dir[depth - 1]);
  if (found == kNoEntry) return std::nullopt;
  const FatSubdirectory& subdirectory = listing->subdirectories[found];
  // A subdirectory entry that names no data cluster cannot be followed.
  if (subdirectory.firstCluster == 0) throw DosFailure(failure::kGeneralFailure);
  dir[depth - 1] = listing->entries[subdirectory.entry].name;
  clusters_.emplace(*ShortPathKey(dir, depth), subdirectory.firstCluster);
  return subdirectory.firstCluster;
}

PathStatus FatImageDrive::ReadDirectory(const DosPath& dir,
                                        std::shared_ptr<const DirectoryListing>& listing) {
  std::optional<uint32_t> cluster = KnownCluster(dir, dir.size());
  if (!cluster) {
    DosPath shortPath = dir;
    cluster = FindCluster(shortPath, shortPath.size());
  }
  if (!cluster) return PathStatus::kNotFound;
  listing = Listing(*cluster);
  return PathStatus::kOk;
}

PathStatus FatImageDrive::FindDirectory(DosPath& dir) {
  if (KnownCluster(dir, dir.size())) return PathStatus::kOk;
  DosPath shortPath = dir;
  if (!FindCluster(shortPath, shortPath.size())) return PathStatus::kNotFound;
  dir = std::move(shortPath);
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
