#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "dos/drive.h"
#include "dos/failure.h"
#include "drives/bytes/byte_source.h"
#include "drives/fat/directory.h"
#include "drives/fat/volume.h"
#include "drives/listing_cache.h"

namespace tav {

// A drive whose medium is a FAT disk image, read as DOS reads its disks. The image is opened and
// its boot sector read on first access; when that fails, every access fails with the same code.
class FatImageDrive final : public Drive {
 public:
  using Opener = std::function<std::unique_ptr<ByteSource>()>;
  // `where` names the image in the detail of its failures (its path); "" names nothing.
  explicit FatImageDrive(Opener open, std::string where = {})
      : open_(std::move(open)), where_(std::move(where)) {}
  // A drive over a volume already mounted (one that a disk image drive found in its image).
  explicit FatImageDrive(std::unique_ptr<FatVolume> volume) : volume_(std::move(volume)) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus FindDirectory(DosPath& dir) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

 private:
  // One directory of the path last resolved: its 8.3 name in the level above ("" for the root)
  // and its first cluster (0 for the root).
  struct Level {
    std::string name;
    uint32_t cluster = 0;
  };

  FatVolume& Volume();
  std::shared_ptr<const FatListing> Listing(uint32_t cluster);
  // The first cluster of the directory `dir` names, its components taken as FindSubdirectory
  // takes them; none when they name no directory. levels_ then holds as much of the path as was
  // found; `exact` receives how many of its leading components were kept 8.3 names as they stand.
  std::optional<uint32_t> Resolve(const DosPath& dir, size_t& exact);
  void EnterRoot();
  // How many leading components of `dir` are the 8.3 names of the levels kept, byte for byte.
  size_t SharedDepth(const DosPath& dir) const;
  // Keeps the first `count` levels.
  void Truncate(size_t count);
  // Into the subdirectory that `component` names in the deepest level; false when it names none.
  bool Descend(std::string_view component);

  Opener open_;
  std::string where_;
  std::unique_ptr<FatVolume> volume_;
  std::optional<DosFailure> mountFailure_;
  ListingCache<uint32_t, FatListing> cache_;  // by first cluster
  // Every label search and every first look-up of a path starts in the root: it stays.
  std::shared_ptr<const FatListing> root_;
  // The path last resolved, root first, so that a step of a walk costs one look-up at any depth
  // and memory follows the depth.
  std::vector<Level> levels_;
  // The first clusters of levels_ and of FAT32's root: a subdirectory that starts at one of them
  // would lead round the path without end.
  std::unordered_set<uint32_t> onPath_;
};

// The drive of a FAT image file; the file is only ever read.
std::unique_ptr<Drive> OpenFatImageDrive(const std::string& path);

}  // namespace tav
