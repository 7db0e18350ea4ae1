#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "dos/drive.h"
#include "drives/directory_path.h"
#include "drives/iso/iso_directory.h"
#include "drives/iso/iso_volume.h"
#include "drives/listing_cache.h"

namespace tav {

// A CD image as a drive, as a DOS CD-ROM extension presented a disc: a remote drive (so "-N"
// passes it by), every entry read-only, the volume identifier as the label; the whole volume is
// in use, and a cluster is a logical block.
class IsoDrive final : public Drive {
 public:
  explicit IsoDrive(std::unique_ptr<IsoVolume> volume) : volume_(std::move(volume)) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override;
  PathStatus FindDirectory(DosPath& dir) override;
  DiskFigures DiskSpace() override;
  std::optional<DirEntry> VolumeLabelEntry() override;
  DriveTraits Traits() override;

 private:
  std::shared_ptr<const IsoListing> Listing(const IsoExtent& extent, bool isRoot);
  // The extent of the directory `dir` names; none when its components name no directory.
  std::optional<IsoExtent> Resolve(const DosPath& dir, size_t& exact);
  static std::optional<PathStep<IsoExtent>> Subdirectory(const IsoListing& listing,
                                                         std::string_view component);

  std::unique_ptr<IsoVolume> volume_;
  // By extent, not by first block alone: records that give one block two lengths give two
  // directories. The root, which is read without "." and "..", is kept apart.
  ListingCache<IsoExtent, IsoListing, IsoExtentHash> cache_;
  std::shared_ptr<const IsoListing> root_;
  DirectoryPath<IsoExtent> path_;
};

}  // namespace tav
