#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drives/bytes/byte_source.h"

namespace tav {

// Where a directory's records lie: its first logical block and its length in bytes.
struct IsoExtent {
  uint64_t block = 0;
  uint32_t bytes = 0;

  bool operator==(const IsoExtent&) const = default;
};

struct IsoExtentHash {
  size_t operator()(const IsoExtent& extent) const {
    return std::hash<uint64_t>()(extent.block * 0x9E3779B97F4A7C15u ^ extent.bytes);
  }
};

// Whether `image` holds an ISO 9660 file system: a volume descriptor ("CD001") in sector 16.
bool IsIso9660(ByteSource& image);

// The ISO 9660 file system of a CD image, as its primary volume descriptor tells it (a Joliet
// or other supplementary descriptor is passed over). A missing or damaged descriptor is unknown
// media; a directory that does not lie wholly inside the image, or is larger than any disc's, a
// general failure when read.
class IsoVolume {
 public:
  explicit IsoVolume(std::unique_ptr<ByteSource> image);

  uint32_t blockBytes() const { return blockBytes_; }
  uint64_t volumeBlocks() const { return volumeBlocks_; }
  const IsoExtent& root() const { return root_; }
  const std::string& volumeIdentifier() const { return volumeIdentifier_; }
  // The volume's creation time as DOS date and time words; 0 where the descriptor gives none.
  uint16_t createdDate() const { return createdDate_; }
  uint16_t createdTime() const { return createdTime_; }

  std::vector<uint8_t> ReadExtent(const IsoExtent& extent);

 private:
  std::unique_ptr<ByteSource> image_;
  uint32_t blockBytes_ = 0;
  uint64_t volumeBlocks_ = 0;
  IsoExtent root_;
  std::string volumeIdentifier_;
  uint16_t createdDate_ = 0;
  uint16_t createdTime_ = 0;
};

}  // namespace tav
