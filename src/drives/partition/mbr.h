#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "drives/bytes/byte_source.h"
#include "drives/partition/partition.h"

namespace tav {

inline constexpr uint32_t kMbrBytes = 512;
using MbrSector = std::array<uint8_t, kMbrBytes>;

// The master boot record's signature 55AAh, which a partitioned disk's first sector carries.
bool HasBootSignature(const MbrSector& mbr);

// A protective record (a slot of type EEh) stands before a GPT, which holds the partitions.
bool IsProtectiveMbr(const MbrSector& mbr);

// The used slots of the record (a type other than 0 and sectors), numbered 1 to 4.
std::vector<Partition> PrimaryPartitions(const MbrSector& mbr);

// The logical drives within `extended`, numbered from 5 in the order of the chain of extended
// boot records, on a disk of `sectorBytes` sectors. A chain that loops, leaves the image, meets a
// record without its signature or runs longer than any disk needs is unknown media.
std::vector<Partition> LogicalPartitions(ByteSource& disk, const Partition& extended,
                                         uint32_t sectorBytes);

}  // namespace tav
