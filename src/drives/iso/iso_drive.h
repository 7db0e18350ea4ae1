#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "dos/drive.h"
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
  std::optional<IsoExtent> DirectoryExtent(const DosPath& dir);

  std::unique_ptr<IsoVolume> volume_;
  ListingCache<uint64_t, IsoListing> cache_;  // by first block
  std::shared_ptr<const IsoListing> root_;
  // The extents of the directories found so far, by path, so that a deep walk reads each
  // directory once rather than all its ancestors again.
  std::unordered_map<std::string, IsoExtent> extents_;
};

}  // namespace tav
