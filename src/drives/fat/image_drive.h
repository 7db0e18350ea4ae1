#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos/drive.h"
#include "dos/failure.h"
#include "drives/bytes/byte_source.h"
#include "drives/directory_path.h"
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
  FatVolume& Volume();
  std::shared_ptr<const FatListing> Listing(uint32_t cluster);
  // The first cluster of the directory `dir` names (0 for FAT12's and FAT16's root), its
  // components taken as FindSubdirectory takes them; none when they name no directory.
  std::optional<uint32_t> Resolve(const DosPath& dir, size_t& exact);
  // The subdirectory `component` names in `listing`, by 8.3 or long name.
  static std::optional<PathStep<uint32_t>> Subdirectory(const FatListing& listing,
                                                        std::string_view component);

  Opener open_;
  std::string where_;
  std::unique_ptr<FatVolume> volume_;
  std::optional<DosFailure> mountFailure_;
  ListingCache<uint32_t, FatListing> cache_;  // by first cluster
  // Every label search and every first look-up of a path starts in the root: it stays.
  std::shared_ptr<const FatListing> root_;
  DirectoryPath<uint32_t> path_;
};

// The drive of a FAT image file; the file is only ever read.
std::unique_ptr<Drive> OpenFatImageDrive(const std::string& path);

}  // namespace tav
