#include "drives/fat/layout.h"

#include <array>
#include <optional>

#include "dos/failure.h"
#include "drives/little_endian.h"

namespace tav {
namespace {

constexpr uint32_t kBootBytes = 512;
constexpr uint32_t kMaxSectorBytes = 4096;
using BootSector = std::array<uint8_t, kBootBytes>;

constexpr uint32_t kMaxFat12Clusters = 4084;
constexpr uint32_t kMaxFat16Clusters = 65524;
constexpr uint32_t kMaxFat32Clusters = 0x0FFFFFF5 - 2;  // the last below the reserved values

bool IsPowerOfTwo(uint32_t value) {
  return value != 0 && (value & (value - 1)) == 0;
}

std::optional<BootSector> ReadBootSector(ByteSource& source, uint64_t offset) {
  BootSector sector{};
  if (!source.Holds(offset, kBootBytes)) return std::nullopt;
  source.ReadAt(offset, sector.data(), sector.size());
  return sector;
}

// The BPB fields, widened, as the boot sector gives them.
struct Bpb {
  uint32_t bytesPerSector, sectorsPerCluster, reservedSectors, fatCount, rootEntries;
  uint32_t fatSectors16, fatSectors, totalSectors, rootCluster, extFlags;
  uint8_t media;
};

Bpb DecodeBpb(const BootSector& s) {
  Bpb b{};
  b.bytesPerSector = Le16(&s[0x0B]);
  b.sectorsPerCluster = s[0x0D];
  b.reservedSectors = Le16(&s[0x0E]);
  b.fatCount = s[0x10];
  b.rootEntries = Le16(&s[0x11]);
  b.totalSectors = Le16(&s[0x13]) != 0 ? Le16(&s[0x13]) : Le32(&s[0x20]);
  b.media = s[0x15];
  b.fatSectors16 = Le16(&s[0x16]);
  b.fatSectors = b.fatSectors16 != 0 ? b.fatSectors16 : Le32(&s[0x24]);
  b.extFlags = Le16(&s[0x28]);
  b.rootCluster = Le32(&s[0x2C]);
  return b;
}

bool PlausibleBpb(const Bpb& b) {
  bool sectorSize = IsPowerOfTwo(b.bytesPerSector) && b.bytesPerSector >= kBootBytes &&
                    b.bytesPerSector <= kMaxSectorBytes;
  bool media = b.media == 0xF0 || b.media >= 0xF8;
  return sectorSize && IsPowerOfTwo(b.sectorsPerCluster) && b.sectorsPerCluster <= 128 &&
         b.reservedSectors >= 1 && b.fatCount >= 1 && b.fatSectors >= 1 && media;
}

uint64_t FatBytesFor(FatType type, uint32_t clusterCount) {
  uint64_t entries = static_cast<uint64_t>(clusterCount) + 2;
  switch (type) {
    case FatType::kFat12:
      return (entries * 3 + 1) / 2;
    case FatType::kFat16:
      return entries * 2;
    case FatType::kFat32:
      return entries * 4;
  }
  return 0;
}

// A BPB without a 16-bit FAT size is of the FAT32 form, whatever its cluster count (small FAT32
// volumes are common on images); the others are FAT12 or FAT16 by their count of clusters.
std::optional<FatType> TypeFor(const Bpb& b, uint64_t clusterCount) {
  if (b.fatSectors16 == 0) {
    if (b.rootEntries != 0 || clusterCount > kMaxFat32Clusters) return std::nullopt;
    return FatType::kFat32;
  }
  if (b.rootEntries == 0 || clusterCount > kMaxFat16Clusters) return std::nullopt;
  return clusterCount <= kMaxFat12Clusters ? FatType::kFat12 : FatType::kFat16;
}

// The FAT that DOS reads: the first, unless a FAT32 volume names another with mirroring off.
std::optional<uint32_t> ActiveFat(const Bpb& b, FatType type) {
  if (type != FatType::kFat32 || (b.extFlags & 0x80) == 0) return 0;
  uint32_t active = b.extFlags & 0x0F;
  if (active >= b.fatCount) return std::nullopt;
  return active;
}

std::optional<FatLayout> LayoutFrom(const BootSector& sector, uint64_t volumeOffset) {
  Bpb b = DecodeBpb(sector);
  if (!PlausibleBpb(b)) return std::nullopt;
  uint64_t rootSectors = (uint64_t{b.rootEntries} * 32 + b.bytesPerSector - 1) / b.bytesPerSector;
  uint64_t metaSectors = b.reservedSectors + uint64_t{b.fatCount} * b.fatSectors + rootSectors;
  if (b.totalSectors <= metaSectors) return std::nullopt;
  uint64_t clusters = (b.totalSectors - metaSectors) / b.sectorsPerCluster;
  std::optional<FatType> type = TypeFor(b, clusters);
  if (clusters == 0 || !type) return std::nullopt;

  FatLayout l;
  l.clusterCount = static_cast<uint32_t>(clusters);
  l.type = *type;
  bool fat32 = l.type == FatType::kFat32;
  l.fatBytes = FatBytesFor(l.type, l.clusterCount);
  std::optional<uint32_t> active = ActiveFat(b, l.type);
  if (l.fatBytes > uint64_t{b.fatSectors} * b.bytesPerSector || !active) return std::nullopt;

  uint64_t unit = b.bytesPerSector;
  l.bytesPerSector = b.bytesPerSector;
  l.sectorsPerCluster = b.sectorsPerCluster;
  l.media = b.media;
  l.fatOffset = volumeOffset + (b.reservedSectors + uint64_t{*active} * b.fatSectors) * unit;
  l.rootOffset = volumeOffset + (b.reservedSectors + uint64_t{b.fatCount} * b.fatSectors) * unit;
  l.rootBytes = b.rootEntries * 32;
  l.dataOffset = volumeOffset + metaSectors * unit;
  l.rootCluster = b.rootCluster;
  if (fat32 && !l.IsDataCluster(l.rootCluster)) return std::nullopt;
  return l;
}

bool IsFatPartitionType(uint8_t type) {
  return type == 0x01 || type == 0x04 || type == 0x06 || type == 0x0B || type == 0x0C ||
         type == 0x0E;
}

// The start sector of the first partition of a FAT type in the master boot record.
std::optional<uint32_t> FatPartitionStart(const BootSector& mbr) {
  if (mbr[0x1FE] != 0x55 || mbr[0x1FF] != 0xAA) return std::nullopt;
  for (size_t entry = 0x1BE; entry < 0x1FE; entry += 16) {
    if (IsFatPartitionType(mbr[entry + 4])) {
      uint32_t firstSector = Le32(&mbr[entry + 8]);
      if (firstSector == 0) return std::nullopt;
      return firstSector;
    }
  }
  return std::nullopt;
}

// The record does not say how large the disk's sectors are: 512 bytes, unless the volume found
// where a larger sector would put it has sectors of that size.
std::optional<FatLayout> PartitionLayout(ByteSource& source, const BootSector& mbr) {
  std::optional<uint32_t> start = FatPartitionStart(mbr);
  if (!start) return std::nullopt;
  for (uint32_t unit = kBootBytes; unit <= kMaxSectorBytes; unit *= 2) {
    uint64_t offset = uint64_t{*start} * unit;
    std::optional<BootSector> boot = ReadBootSector(source, offset);
    if (!boot) break;
    std::optional<FatLayout> layout = LayoutFrom(*boot, offset);
    if (layout && (unit == kBootBytes || layout->bytesPerSector == unit)) return layout;
  }
  return std::nullopt;
}

}  // namespace

FatLayout ReadFatLayout(ByteSource& source) {
  std::optional<BootSector> first = ReadBootSector(source, 0);
  if (!first) throw DosFailure(failure::kUnknownMedia);
  if (std::optional<FatLayout> bare = LayoutFrom(*first, 0)) return *bare;
  if (std::optional<FatLayout> volume = PartitionLayout(source, *first)) return *volume;
  throw DosFailure(failure::kUnknownMedia);
}

}  // namespace tav
