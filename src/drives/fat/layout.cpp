#include "drives/fat/layout.h"

#include <array>
#include <optional>

#include "dos/failure.h"
#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/partition/gpt.h"
#include "drives/partition/mbr.h"

namespace tav {
namespace {

constexpr uint32_t kBootBytes = kMbrBytes;
constexpr uint32_t kMaxSectorBytes = 4096;
using BootSector = MbrSector;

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

constexpr char kNoVolume[] = "no FAT volume found";
constexpr char kNoPartition[] = "no such partition";
constexpr uint32_t kLastPrimary = 4;

// The volume in `p`, on a disk of `unit`-byte sectors. A disk with an MBR does not say how large
// its sectors are (`unitKnown` false): 512 bytes, unless the volume found where a larger sector
// would put it has sectors of that size.
std::optional<FatLayout> VolumeIn(ByteSource& source, const Partition& p, uint32_t unit,
                                  bool unitKnown) {
  if (p.firstSector > UINT64_MAX / unit) return std::nullopt;
  const uint64_t offset = p.firstSector * unit;
  std::optional<BootSector> boot = ReadBootSector(source, offset);
  if (!boot) return std::nullopt;
  std::optional<FatLayout> layout = LayoutFrom(*boot, offset);
  if (layout && (unitKnown || unit == kBootBytes || layout->bytesPerSector == unit)) return layout;
  return std::nullopt;
}

// The volume of the partition asked for, or why there is none.
FatLayout VolumeOf(ByteSource& source, const Partition& p, uint32_t unit, bool unitKnown) {
  if (std::optional<FatLayout> layout = VolumeIn(source, p, unit, unitKnown)) return *layout;
  if (p.firstSector >= (source.Size() + unit - 1) / unit) {
    UnknownMedia("the partition lies past the end of the image");
  }
  UnknownMedia("no FAT volume in the partition");
}

const Partition* Numbered(const std::vector<Partition>& partitions, uint32_t number) {
  for (const Partition& p : partitions) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

const Partition* FirstOfKind(const std::vector<Partition>& partitions, PartitionKind kind) {
  for (const Partition& p : partitions) {
    if (p.kind == kind) return &p;
  }
  return nullptr;
}

// The volume of the first partition of a FAT type that holds one.
std::optional<FatLayout> FirstFatVolume(ByteSource& source,
                                        const std::vector<Partition>& partitions, uint32_t unit,
                                        bool unitKnown) {
  for (const Partition& p : partitions) {
    if (p.kind != PartitionKind::kFat) continue;
    if (std::optional<FatLayout> layout = VolumeIn(source, p, unit, unitKnown)) return layout;
  }
  return std::nullopt;
}

// The partition numbered `number`, found among the primaries and, where it is not one, the
// logical drives.
std::optional<Partition> NumberedMbrPartition(ByteSource& source,
                                              const std::vector<Partition>& primaries,
                                              uint32_t unit, uint32_t number) {
  if (const Partition* primary = Numbered(primaries, number)) return *primary;
  const Partition* extended = FirstOfKind(primaries, PartitionKind::kExtended);
  if (number <= kLastPrimary || !extended) return std::nullopt;
  const std::vector<Partition> logical = LogicalPartitions(source, *extended, unit);
  const Partition* chosen = Numbered(logical, number);
  return chosen ? std::optional<Partition>(*chosen) : std::nullopt;
}

// By default the first primary of a FAT type that holds a FAT volume, else the first such
// logical drive: the chain of logical drives is read only when no primary holds one.
std::optional<FatLayout> DefaultMbrVolume(ByteSource& source,
                                          const std::vector<Partition>& primaries, uint32_t unit) {
  if (std::optional<FatLayout> layout = FirstFatVolume(source, primaries, unit, false)) {
    return layout;
  }
  const Partition* extended = FirstOfKind(primaries, PartitionKind::kExtended);
  if (!extended) return std::nullopt;
  return FirstFatVolume(source, LogicalPartitions(source, *extended, unit), unit, false);
}

// Each sector size is tried in turn; when none gives the volume, the failure is the one that
// 512-byte sectors, the common size, gave.
FatLayout MbrVolume(ByteSource& source, const BootSector& mbr, std::optional<uint32_t> number) {
  if (!HasBootSignature(mbr)) UnknownMedia(number ? kNoPartition : kNoVolume);
  const std::vector<Partition> primaries = PrimaryPartitions(mbr);
  std::optional<DosFailure> firstFailure;
  for (uint32_t unit = kBootBytes; unit <= kMaxSectorBytes; unit *= 2) {
    try {
      if (!number) {
        if (std::optional<FatLayout> layout = DefaultMbrVolume(source, primaries, unit)) {
          return *layout;
        }
        UnknownMedia(kNoVolume);
      }
      std::optional<Partition> chosen = NumberedMbrPartition(source, primaries, unit, *number);
      if (!chosen) UnknownMedia(kNoPartition);
      return VolumeOf(source, *chosen, unit, false);
    } catch (const DosFailure& failed) {
      if (!firstFailure) firstFailure = failed;
    }
  }
  throw *firstFailure;
}

// By default the first partition of a FAT-holding type that holds a FAT volume, as on an MBR disk.
FatLayout GptVolume(ByteSource& source, std::optional<uint32_t> number) {
  const GptDisk disk = ReadGpt(source);
  if (number) {
    const Partition* chosen = Numbered(disk.partitions, *number);
    if (!chosen) UnknownMedia(kNoPartition);
    return VolumeOf(source, *chosen, disk.sectorBytes, true);
  }
  if (std::optional<FatLayout> layout =
          FirstFatVolume(source, disk.partitions, disk.sectorBytes, true)) {
    return *layout;
  }
  UnknownMedia(kNoVolume);
}

}  // namespace

// A usable boot sector in the first sector is a bare volume (a floppy), which has no partitions.
FatLayout ReadFatLayout(ByteSource& source, std::optional<uint32_t> partition) {
  std::optional<BootSector> first = ReadBootSector(source, 0);
  if (!first) UnknownMedia(partition ? kNoPartition : kNoVolume);
  if (std::optional<FatLayout> bare = LayoutFrom(*first, 0)) {
    if (partition) UnknownMedia(kNoPartition);
    return *bare;
  }
  if (IsProtectiveMbr(*first)) return GptVolume(source, partition);
  return MbrVolume(source, *first, partition);
}

bool HoldsBareFatVolume(ByteSource& source) {
  std::optional<BootSector> first = ReadBootSector(source, 0);
  return first && LayoutFrom(*first, 0);
}

bool HoldsPartitionTable(ByteSource& source) {
  std::optional<BootSector> first = ReadBootSector(source, 0);
  return first && HasBootSignature(*first) && !PrimaryPartitions(*first).empty();
}

}  // namespace tav
