/*
 * Works out where the FAT, the root directory and the data area of a FAT volume lie, from its boot
 * sector alone. ReadFatLayout first takes the source as a bare volume, and if LayoutFrom rejects
 * that, looks for a FAT partition in the same sector and tries the boot sector there. LayoutFrom
 * decodes the fields, checks them against each other and turns sectors into byte offsets from the
 * start of the source. When neither attempt gives a layout, the answer is an unknown media
 * failure.
 */
#include "sys/fat_layout.h"

#include <array>
#include <optional>

#include "sys/dos_failure.h"
#include "sys/little_endian.h"

namespace tav {
namespace {

constexpr size_t kBootBytes = 512;
using BootSector = std::array<uint8_t, kBootBytes>;

// The largest cluster count of each FAT type; one cluster more makes the volume the next type.
constexpr uint32_t kMaxFat12Clusters = 4084;
constexpr uint32_t kMaxFat16Clusters = 65524;
// Cluster numbers start at 2, so at this count the highest number is 0x0FFFFFF4, below the values
// that mark bad clusters and chain ends.
constexpr uint32_t kMaxFat32Clusters = 0x0FFFFFF5 - 2;

bool IsPowerOfTwo(uint32_t value) {
  return value != 0 && (value & (value - 1)) == 0;
}

std::optional<BootSector> ReadBootSector(ByteSource& source, uint64_t offset) {
  BootSector sector{};
  // The offset is compared first, so that the unsigned subtraction cannot wrap.
  if (offset > source.Size() || source.Size() - offset < kBootBytes) return std::nullopt;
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
  // A zero 16-bit count means that the 32-bit field holds the number; the FAT size below follows
  // the same rule.
  b.totalSectors = Le16(&s[0x13]) != 0 ? Le16(&s[0x13]) : Le32(&s[0x20]);
  b.media = s[0x15];
  b.fatSectors16 = Le16(&s[0x16]);
  b.fatSectors = b.fatSectors16 != 0 ? b.fatSectors16 : Le32(&s[0x24]);
  b.extFlags = Le16(&s[0x28]);
  b.rootCluster = Le32(&s[0x2C]);
  return b;
}

// LayoutFrom divides by the sector and cluster sizes, so this check, which rules out zero for
// both, has to come first.
bool PlausibleBpb(const Bpb& b) {
  bool sectorSize =
      IsPowerOfTwo(b.bytesPerSector) && b.bytesPerSector >= 512 && b.bytesPerSector <= 4096;
  bool media = b.media == 0xF0 || b.media >= 0xF8;
  return sectorSize && IsPowerOfTwo(b.sectorsPerCluster) && b.sectorsPerCluster <= 128 &&
         b.reservedSectors >= 1 && b.fatCount >= 1 && b.fatSectors >= 1 && media;
}

uint64_t FatBytesFor(FatType type, uint32_t clusterCount) {
  // The FAT has two reserved entries ahead of the one for cluster 2.
  uint64_t entries = static_cast<uint64_t>(clusterCount) + 2;
  switch (type) {
    case FatType::kFat12:
      // Twelve bits per entry, rounded up to a whole byte: 2847 clusters make 2849 entries and
      // 4274 bytes.
      return (entries * 3 + 1) / 2;
    case FatType::kFat16:
      return entries * 2;
    case FatType::kFat32:
      return entries * 4;
  }
  return 0;
}

FatType TypeFor(uint32_t clusterCount) {
  if (clusterCount <= kMaxFat12Clusters) return FatType::kFat12;
  if (clusterCount <= kMaxFat16Clusters) return FatType::kFat16;
  return FatType::kFat32;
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
  // Rounded up to whole sectors: 224 entries of 32 bytes fill 14 sectors of 512.
  uint64_t rootSectors = (uint64_t{b.rootEntries} * 32 + b.bytesPerSector - 1) / b.bytesPerSector;
  uint64_t metaSectors = b.reservedSectors + uint64_t{b.fatCount} * b.fatSectors + rootSectors;
  // Keeps the subtraction below from wrapping. With 2880 sectors, of which 1 is reserved, 18 hold
  // two FATs and 14 the root, 2847 one-sector clusters remain, which makes FAT12.
  if (b.totalSectors <= metaSectors) return std::nullopt;
  uint64_t clusters = (b.totalSectors - metaSectors) / b.sectorsPerCluster;
  if (clusters == 0 || clusters > kMaxFat32Clusters) return std::nullopt;

  FatLayout l;
  l.clusterCount = static_cast<uint32_t>(clusters);
  l.type = TypeFor(l.clusterCount);
  bool fat32 = l.type == FatType::kFat32;
  // The type comes from the cluster count, and the fields must agree: FAT32 has no fixed root
  // entries and no 16-bit FAT size, while the other types need root entries.
  if (fat32 != (b.rootEntries == 0) || (fat32 && b.fatSectors16 != 0)) return std::nullopt;
  l.fatBytes = FatBytesFor(l.type, l.clusterCount);
  std::optional<uint32_t> active = ActiveFat(b, l.type);
  // The FAT must have room for an entry per cluster, because FatVolume::NextCluster indexes it
  // without a check of its own.
  if (l.fatBytes > uint64_t{b.fatSectors} * b.bytesPerSector || !active) return std::nullopt;

  uint64_t unit = b.bytesPerSector;
  l.bytesPerSector = b.bytesPerSector;
  l.sectorsPerCluster = b.sectorsPerCluster;
  l.media = b.media;
  // Points at the active FAT, while the root offset below skips all the copies.
  l.fatOffset = volumeOffset + (b.reservedSectors + uint64_t{*active} * b.fatSectors) * unit;
  l.rootOffset = volumeOffset + (b.reservedSectors + uint64_t{b.fatCount} * b.fatSectors) * unit;
  l.rootBytes = b.rootEntries * 32;
  // On FAT32 the fixed root takes no sectors, so this equals rootOffset.
  l.dataOffset = volumeOffset + metaSectors * unit;
  l.rootCluster = b.rootCluster;
  if (fat32 && !l.IsDataCluster(l.rootCluster)) return std::nullopt;
  return l;
}

bool IsFatPartitionType(uint8_t type) {
  return type == 0x01 || type == 0x04 || type == 0x06 || type == 0x0B || type == 0x0C ||
         type == 0x0E;
}

// The first partition of a FAT type in the master boot record, as a byte offset.
std::optional<uint64_t> FatPartitionOffset(const BootSector& mbr) {
  if (mbr[0x1FE] != 0x55 || mbr[0x1FF] != 0xAA) return std::nullopt;
  // Four entries of 16 bytes, with the type at byte 4 and the first sector at byte 8.
  for (size_t entry = 0x1BE; entry < 0x1FE; entry += 16) {
    uint32_t firstSector = Le32(&mbr[entry + 8]);
    if (IsFatPartitionType(mbr[entry + 4]) && firstSector != 0) {
      // Partition sectors count as 512 bytes here, whatever sector size the volume itself gives:
      // sector 63 is byte 32256.
      return uint64_t{firstSector} * kBootBytes;
    }
  }
  return std::nullopt;
}

}  // namespace

FatLayout ReadFatLayout(ByteSource& source) {
  std::optional<BootSector> first = ReadBootSector(source, 0);
  if (!first) throw DosFailure(failure::kUnknownMedia);
  if (std::optional<FatLayout> bare = LayoutFrom(*first, 0)) return *bare;
  std::optional<uint64_t> partition = FatPartitionOffset(*first);
  if (!partition) throw DosFailure(failure::kUnknownMedia);
  std::optional<BootSector> boot = ReadBootSector(source, *partition);
  if (!boot) throw DosFailure(failure::kUnknownMedia);
  if (std::optional<FatLayout> volume = LayoutFrom(*boot, *partition)) return *volume;
  throw DosFailure(failure::kUnknownMedia);
}

}  // namespace tav
