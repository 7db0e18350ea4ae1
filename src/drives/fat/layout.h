#pragma once

#include <cstdint>
#include <optional>

#include "drives/bytes/byte_source.h"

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

// Finds the volume and reads its boot sector: without `partition`, the image itself (a bare
// volume) or the first partition of a FAT type that holds a FAT volume, in the order of their
// numbers, on its MBR or GPT; with it, that partition (1 to 4 an MBR's primary slots, 5 on its
// logical drives; a GPT entry's number). Throws failure::kUnknownMedia,
// with the reason, when there is no such partition or no usable FAT boot sector, and for a
// damaged partition table.
FatLayout ReadFatLayout(ByteSource& source, std::optional<uint32_t> partition = std::nullopt);

// Whether the image's first sector is a usable FAT boot sector: a bare volume, as a floppy is.
bool HoldsBareFatVolume(ByteSource& source);
// Whether the image's first sector is a partition table: the boot signature and a used slot (an
// MBR's, or the protective one before a GPT).
bool HoldsPartitionTable(ByteSource& source);

}  // namespace tav
