/*
 * Finds a disk's GPT by trial, since nothing passed in tells the sector size. Each attempt reads a
 * header at one sector, checks it, then uses its fields to read and check the entry array. A
 * failure at either stage yields no value, which moves ReadGpt on to the next size or to the
 * backup; only when every attempt has failed does it throw.
 */
#include "drives/partition/gpt.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/partition/crc32.h"

namespace tav {
namespace {

constexpr std::array<uint32_t, 2> kSectorSizes = {512, 4096};
constexpr char kSignature[] = "EFI PART";
constexpr size_t kSignatureBytes = 8;
constexpr uint32_t kMinHeaderBytes = 92;
constexpr uint32_t kMinEntryBytes = 128;
constexpr size_t kEntryAlignment = 8;
// Disks hold 128 entries of 128 bytes; this leaves room for far more, and bounds what is read.
constexpr uint64_t kMaxEntryBytes = 1 << 20;
constexpr size_t kGuidBytes = 16;

using Guid = std::array<uint8_t, kGuidBytes>;
// The type GUIDs as stored (the first three fields little-endian).
constexpr Guid kBasicData = {0xA2, 0xA0, 0xD0, 0xEB, 0xE5, 0xB9, 0x33, 0x44,
                             0x87, 0xC0, 0x68, 0xB6, 0xB7, 0x26, 0x99, 0xC7};
constexpr Guid kEfiSystem = {0x28, 0x73, 0x2A, 0xC1, 0x1F, 0xF8, 0xD2, 0x11,
                             0xBA, 0x4B, 0x00, 0xA0, 0xC9, 0x3E, 0xC9, 0x3B};

struct Header {
  uint64_t entriesSector = 0;
  uint32_t entryCount = 0;
  uint32_t entryBytes = 0;
  uint32_t entriesCrc = 0;
};

std::optional<std::vector<uint8_t>> ReadBytes(ByteSource& disk, uint64_t offset, uint64_t length) {
  if (!disk.Holds(offset, length)) return std::nullopt;
  std::vector<uint8_t> bytes(length);
  disk.ReadAt(offset, bytes.data(), bytes.size());
  return bytes;
}

// The header in `sector`, when it names itself there and its CRC holds.
std::optional<Header> HeaderAt(ByteSource& disk, uint64_t sector, uint32_t sectorBytes) {
  std::optional<std::vector<uint8_t>> bytes = ReadBytes(disk, sector * sectorBytes, sectorBytes);
  if (!bytes || std::memcmp(bytes->data(), kSignature, kSignatureBytes) != 0) return std::nullopt;
  std::vector<uint8_t>& h = *bytes;
  const uint32_t headerBytes = Le32(&h[12]);
  if (headerBytes < kMinHeaderBytes || headerBytes > sectorBytes) return std::nullopt;
  const uint32_t crc = Le32(&h[16]);
  // The header's CRC is computed with its own field taken as zero, so the stored value is saved
  // first and then blanked.
  std::fill(&h[16], &h[20], 0);
  // The header also records the sector it lies in, so a copy found anywhere else is refused.
  if (Crc32({h.data(), headerBytes}) != crc || Le64(&h[24]) != sector) return std::nullopt;
  Header header{Le64(&h[72]), Le32(&h[80]), Le32(&h[84]), Le32(&h[88])};
  // The minimum size keeps the fixed offsets read in EntriesOf, up to byte 47, inside each entry.
  // The product is taken in 64 bits because two 32-bit factors could wrap and slip under the
  // limit.
  if (header.entryBytes < kMinEntryBytes || header.entryBytes % kEntryAlignment != 0 ||
      uint64_t{header.entryCount} * header.entryBytes > kMaxEntryBytes) {
    return std::nullopt;
  }
  return header;
}

// The kind comes from the type GUID alone. Basic data partitions may hold other file systems than
// FAT, so kFat means a candidate, not a verified volume.
PartitionKind KindOf(const uint8_t* type) {
  if (std::equal(kBasicData.begin(), kBasicData.end(), type) ||
      std::equal(kEfiSystem.begin(), kEfiSystem.end(), type)) {
    return PartitionKind::kFat;
  }
  return PartitionKind::kOther;
}

// The used entries (a type GUID other than zero), when the entries' CRC holds.
std::optional<std::vector<Partition>> EntriesOf(ByteSource& disk, const Header& header,
                                                uint32_t sectorBytes) {
  const uint64_t length = uint64_t{header.entryCount} * header.entryBytes;
  // Dividing first keeps the multiplication below from wrapping to a small offset that might lie
  // inside the image.
  if (header.entriesSector > UINT64_MAX / sectorBytes) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes =
      ReadBytes(disk, header.entriesSector * sectorBytes, length);
  if (!bytes || Crc32(*bytes) != header.entriesCrc) return std::nullopt;
  std::vector<Partition> partitions;
  for (uint32_t index = 0; index < header.entryCount; ++index) {
    const uint8_t* entry = bytes->data() + size_t{index} * header.entryBytes;
    if (std::all_of(entry, entry + kGuidBytes, [](uint8_t b) { return b == 0; })) continue;
    Partition p;
    // Numbers follow the slot, not the count of used entries: with slots 0 and 2 in use, the
    // partitions are 1 and 3.
    p.number = index + 1;
    p.kind = KindOf(entry);
    p.firstSector = Le64(&entry[32]);
    const uint64_t last = Le64(&entry[40]);
    // The last sector is inclusive, so 2048 to 4095 gives 2048 sectors. A last sector before the
    // first gives 0 rather than a huge wrapped count.
    p.sectorCount = last >= p.firstSector ? last - p.firstSector + 1 : 0;
    partitions.push_back(p);
  }
  return partitions;
}

std::optional<GptDisk> GptAt(ByteSource& disk, uint64_t sector, uint32_t sectorBytes) {
  std::optional<Header> header = HeaderAt(disk, sector, sectorBytes);
  if (!header) return std::nullopt;
  std::optional<std::vector<Partition>> partitions = EntriesOf(disk, *header, sectorBytes);
  if (!partitions) return std::nullopt;
  return GptDisk{sectorBytes, std::move(*partitions)};
}

}  // namespace

GptDisk ReadGpt(ByteSource& disk) {
  // Both sizes are tried for the primary before any backup is considered, so a sound primary wins.
  for (const uint32_t sectorBytes : kSectorSizes) {
    if (std::optional<GptDisk> primary = GptAt(disk, 1, sectorBytes)) return *primary;
  }
  for (const uint32_t sectorBytes : kSectorSizes) {
    const uint64_t sectors = disk.Size() / sectorBytes;
    // With no whole sector, the subtraction below would wrap; with just one, it would point at
    // sector 0.
    if (sectors < 2) continue;
    if (std::optional<GptDisk> backup = GptAt(disk, sectors - 1, sectorBytes)) return *backup;
  }
  UnknownMedia("the GPT header and its backup are damaged");
}

}  // namespace tav
