#pragma once

#include <cstdint>

namespace tav {

// What a partition's type says of it: a FAT file system (MBR), or one that may hold FAT (GPT's
// basic-data and EFI-system types); an MBR extended partition, which holds logical drives; or
// another kind.
enum class PartitionKind { kFat, kExtended, kOther };

// One partition of a disk, in the disk's sectors. Its number is the one users know from Linux
// (/dev/sdaN): on an MBR disk 1 to 4 the primary slots and 5 on the logical drives in chain
// order; on a GPT disk the number of its entry.
struct Partition {
  uint32_t number = 0;
  PartitionKind kind = PartitionKind::kOther;
  uint64_t firstSector = 0;
  uint64_t sectorCount = 0;
};

}  // namespace tav
