#pragma once

#include <cstdint>

#include "drives/fat/byte_source.h"

namespace tav {

enum class FatType { kFat12, kFat16, kFat32 };

// Where everything of one FAT volume lies in its image, from the boot sector. Offsets are bytes
// from the start of the image. Data clusters are numbered 2 to clusterCount + 1.
struct FatLayout {
  FatType type = FatType::kFat12;
  uint32_t bytesPerSector = 0;
  uint32_t sectorsPerCluster = 0;
  uint8_t media = 0;
  uint32_t clusterCount = 0;
  uint64_t fatOffset = 0;   // the FAT in use
  uint64_t fatBytes = 0;    // of it, the bytes that hold the entries of clusters 0 to the last
  uint64_t rootOffset = 0;  // FAT12 and FAT16: the fixed root directory
  uint32_t rootBytes = 0;
  uint32_t rootCluster = 0;  // FAT32: the root directory's first cluster
  uint64_t dataOffset = 0;

  uint32_t ClusterBytes() const { return bytesPerSector * sectorsPerCluster; }
  uint64_t ClusterOffset(uint32_t cluster) const {
    return dataOffset + static_cast<uint64_t>(cluster - 2) * ClusterBytes();
  }
  bool IsDataCluster(uint32_t cluster) const { return cluster >= 2 && cluster - 2 < clusterCount; }
};

// Finds the volume (the image itself, or the first FAT partition of an MBR disk image) and reads
// its boot sector. Throws failure::kUnknownMedia when there is no usable FAT boot sector.
FatLayout ReadFatLayout(ByteSource& source);

}  // namespace tav
