#pragma once

#include <cstdint>
#include <vector>

#include "drives/bytes/byte_source.h"
#include "drives/partition/partition.h"

namespace tav {

// The partitions of a GPT disk: its sector size (512 or 4096 bytes, told by where the header
// lies) and the used entries in their order.
struct GptDisk {
  uint32_t sectorBytes = 0;
  std::vector<Partition> partitions;
};

// Reads the GPT of a disk whose MBR is protective: the primary header in sector 1 and its entries,
// or, when the header or its entries fail their CRC, the backup header in the disk's last sector.
// Neither sound is unknown media.
GptDisk ReadGpt(ByteSource& disk);

}  // namespace tav
