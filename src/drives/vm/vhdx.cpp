/*
 * Reads a VHDX image as a flat disk. OpenVhdxDisk picks the current header, insists on an empty
 * log, finds the block table and the metadata through the region table, and takes the disk's shape
 * from the metadata before it loads the block table whole. The order matters: each step supplies
 * the offsets or sizes that the next one relies on. VhdxDisk then places each block by its table
 * entry, and BlockDisk does the reading.
 */
#include "drives/vm/vhdx.h"
#include "drives/bytes/entry_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/partition/crc32.h"
#include "drives/vm/block_disk.h"

namespace tav {
namespace {

constexpr uint64_t kKiB = 1024;
constexpr uint64_t kMiB = kKiB * kKiB;
constexpr uint64_t kHeaderAt[] = {64 * kKiB, 128 * kKiB};
constexpr size_t kHeaderBytes = 4 * kKiB;
constexpr uint64_t kRegionTableAt[] = {192 * kKiB, 256 * kKiB};
constexpr size_t kRegionTableBytes = 64 * kKiB;
// Keeps the entries inside a region table: 16 + 2047 * 32 is 65520, within its 65536 bytes.
constexpr uint32_t kMaxEntries = 2047;
constexpr uint64_t kMaxMetadataBytes = 1 * kMiB;
constexpr uint64_t kMinBlockBytes = 1 * kMiB;
constexpr uint64_t kMaxBlockBytes = 256 * kMiB;
constexpr uint64_t kMaxDiskBytes = 64 * kMiB * kMiB;  // 64 TiB
constexpr uint32_t kHasParent = 2;
constexpr uint32_t kRequired = 1;            // a region's flag
constexpr uint32_t kItemRequired = 1u << 2;  // a metadata item's flag
// The block states that hold data; every other reads as zeros (not present, undefined, zero,
// unmapped), but for a block partly present, which a differencing disk's parent completes.
constexpr uint64_t kFullyPresent = 6;
constexpr uint64_t kPartlyPresent = 7;
constexpr uint64_t kStateMask = 7;

using Guid = std::array<uint8_t, 16>;

// The GUIDs in their stored order (the first three fields little-endian).
constexpr Guid kBatRegion = {0x66, 0x77, 0xC2, 0x2D, 0x23, 0xF6, 0x00, 0x42,
                             0x9D, 0x64, 0x11, 0x5E, 0x9B, 0xFD, 0x4A, 0x08};
constexpr Guid kMetadataRegion = {0x06, 0xA2, 0x7C, 0x8B, 0x90, 0x47, 0x9A, 0x4B,
                                  0xB8, 0xFE, 0x57, 0x5F, 0x05, 0x0F, 0x88, 0x6E};
constexpr Guid kFileParameters = {0x37, 0x67, 0xA1, 0xCA, 0x36, 0xFA, 0x43, 0x4D,
                                  0xB3, 0xB6, 0x33, 0xF0, 0xAA, 0x44, 0xE7, 0x6B};
constexpr Guid kDiskSize = {0x24, 0x42, 0xA5, 0x2F, 0x1B, 0xCD, 0x76, 0x48,
                            0xB2, 0x11, 0x5D, 0xBE, 0xD8, 0x3B, 0xF4, 0xB8};
constexpr Guid kLogicalSectorSize = {0x1D, 0xBF, 0x41, 0x81, 0x6F, 0xA9, 0x09, 0x47,
                                     0xBA, 0x47, 0xF2, 0x33, 0xA8, 0xFA, 0xAB, 0x5F};
constexpr Guid kKnownItems[] = {
    kFileParameters,
    kDiskSize,
    kLogicalSectorSize,
    // the physical sector size and the page 83 data, which reading needs not
    {0xC7, 0x48, 0xA3, 0xCD, 0x5D, 0x44, 0x71, 0x44, 0x9C, 0xC9, 0xE9, 0x88, 0x52, 0x51, 0xC5,
     0x56},
    {0xAB, 0x12, 0xCA, 0xBE, 0xE6, 0xB2, 0x23, 0x45, 0x93, 0xEF, 0xC3, 0x09, 0xE0, 0x00, 0xC7,
     0x46},
};

Guid GuidAt(const uint8_t* p) {
  Guid guid{};
  std::memcpy(guid.data(), p, guid.size());
  return guid;
}

// A structure whose CRC-32C, at `checksumAt`, is of its bytes with that field as zeros.
bool ChecksumHolds(std::vector<uint8_t> bytes, size_t checksumAt) {
  // The bytes are a copy, so clearing the field leaves the caller's structure as it was read.
  const uint32_t stored = Le32(&bytes[checksumAt]);
  std::memset(&bytes[checksumAt], 0, 4);
  return Crc32c(bytes) == stored;
}

// Gives nothing for a structure that is cut off, wrongly signed or fails its checksum, so that the
// caller can turn to the other copy.
std::optional<std::vector<uint8_t>> Checked(ByteSource& file, uint64_t at, size_t length,
                                            const char* signature) {
  if (!file.Holds(at, length)) return std::nullopt;
  std::vector<uint8_t> bytes(length);
  file.ReadAt(at, bytes.data(), bytes.size());
  if (std::memcmp(bytes.data(), signature, 4) != 0 || !ChecksumHolds(bytes, 4)) return std::nullopt;
  return bytes;
}

// The sound header of the larger sequence number.
std::vector<uint8_t> CurrentHeader(ByteSource& file) {
  std::optional<std::vector<uint8_t>> current;
  for (const uint64_t at : kHeaderAt) {
    std::optional<std::vector<uint8_t>> header = Checked(file, at, kHeaderBytes, "head");
    // With numbers 7 and 8 the second is taken, but if 8 is damaged 7 stands. On equal numbers the
    // first stays.
    if (header && (!current || Le64(&(*header)[8]) > Le64(&(*current)[8]))) current = header;
  }
  if (!current) UnknownMedia("both VHDX headers are damaged");
  return *current;
}

struct Region {
  uint64_t at = 0;
  uint64_t length = 0;
};

struct Regions {
  Region bat;
  Region metadata;
};

Regions RegionsOf(ByteSource& file) {
  std::optional<std::vector<uint8_t>> table;
  for (const uint64_t at : kRegionTableAt) {
    // The assignment is meant: the first sound copy ends the loop, and a failed one leaves the
    // table empty for the test below. Region tables are taken in file order, with no sequence
    // number compared.
    if ((table = Checked(file, at, kRegionTableBytes, "regi"))) break;
  }
  if (!table) UnknownMedia("both VHDX region tables are damaged");
  const uint32_t entries = Le32(&(*table)[8]);
  if (entries > kMaxEntries) UnknownMedia("the VHDX region table is damaged");
  Regions regions;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* entry = &(*table)[16 + size_t{i} * 32];
    const Guid guid = GuidAt(entry);
    // The entry holds the GUID in 16 bytes, the offset in 8, the length in 4 and the flags in 4.
    const Region region{Le64(entry + 16), Le32(entry + 24)};
    if (guid == kBatRegion) {
      regions.bat = region;
    } else if (guid == kMetadataRegion) {
      // If a GUID comes twice, the later entry replaces the earlier.
      regions.metadata = region;
    } else if ((Le32(entry + 28) & kRequired) != 0) {
      UnknownMedia("the VHDX has a required region that is not read");
    }
  }
  // A length of zero stands for a region not found, and for one that is listed as empty.
  if (regions.bat.length == 0 || regions.metadata.length == 0) {
    UnknownMedia("the VHDX region table lacks the block table or the metadata");
  }
  return regions;
}

struct Metadata {
  uint32_t blockBytes = 0;
  uint32_t flags = 0;
  uint64_t diskBytes = 0;
  uint32_t sectorBytes = 0;
};

Metadata MetadataOf(ByteSource& file, const Region& region) {
  // At most the first 1 MiB of the region is read, which caps the memory; an item that lies beyond
  // it is refused below.
  const uint64_t length = std::min(region.length, kMaxMetadataBytes);
  if (length < 32 || !file.Holds(region.at, length)) UnknownMedia("the VHDX metadata is cut off");
  std::vector<uint8_t> bytes(length);
  file.ReadAt(region.at, bytes.data(), bytes.size());
  const uint32_t entries = Le16(&bytes[10]);
  // The table's 32-byte head and its entries must fit in what was read, or the loop would run past
  // the buffer.
  if (std::memcmp(bytes.data(), "metadata", 8) != 0 || entries > kMaxEntries ||
      32 + uint64_t{entries} * 32 > length) {
    UnknownMedia("the VHDX metadata table is damaged");
  }
  Metadata metadata;
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* entry = &bytes[32 + size_t{i} * 32];
    const Guid item = GuidAt(entry);
    // Counted from the start of the region, not of the file.
    const uint64_t at = Le32(entry + 16);
    const uint64_t itemBytes = Le32(entry + 20);
    // Gives the item's bytes once both its stated length and the buffer hold what is needed. The
    // bound is tested by subtraction after the offset is known to fit, so nothing wraps.
    const auto value = [&](uint64_t need) -> const uint8_t* {
      if (itemBytes < need || at > length || need > length - at) {
        UnknownMedia("a VHDX metadata item lies outside its region");
      }
      return &bytes[at];
    };
    // An item that is absent leaves its zeros in place. OpenVhdxDisk refuses a zero block or
    // sector size, while a disk size of zero makes an empty disk.
    if (item == kFileParameters) {
      metadata.blockBytes = Le32(value(8));
      metadata.flags = Le32(value(8) + 4);
    } else if (item == kDiskSize) {
      metadata.diskBytes = Le64(value(8));
    } else if (item == kLogicalSectorSize) {
      metadata.sectorBytes = Le32(value(4));
    } else if ((Le32(entry + 24) & kItemRequired) != 0 &&
               std::find(std::begin(kKnownItems), std::end(kKnownItems), item) ==
                   std::end(kKnownItems)) {
      UnknownMedia("the VHDX has required metadata that is not read");
    }
  }
  return metadata;
}

class VhdxDisk final : public BlockDisk {
 public:
  VhdxDisk(std::unique_ptr<ByteSource> file, uint64_t size, uint64_t blockBytes,
           uint64_t chunkRatio, std::vector<uint64_t> table)
      : BlockDisk(size, blockBytes),
        file_(std::move(file)),
        chunkRatio_(chunkRatio),
        table_(std::move(table)) {}

 protected:
  // Each chunk's blocks are followed in the table by the entry of its sector bitmap.
  BlockPlace Locate(uint64_t block) override {
    // The division counts the bitmap entries that come before the block. With 128 blocks to a
    // chunk, block 127 is entry 127 and block 128 is entry 129, as entry 128 is the bitmap's.
    const uint64_t entry = table_[block + block / chunkRatio_];
    const uint64_t state = entry & kStateMask;
    // Raised when the block is read, so the rest of the disk stays readable.
    if (state == kPartlyPresent) {
      throw DosFailure(failure::kGeneralFailure,
                       FailureDetail{{}, "a VHDX block is present only in part"});
    }
    if (state != kFullyPresent) return {};
    // The bits from 20 up count whole MiB and the low three are the state: 0x500006 is a full
    // block at 5 MiB.
    return {file_.get(), (entry >> 20) * kMiB};
  }

 private:
  std::unique_ptr<ByteSource> file_;
  uint64_t chunkRatio_;
  std::vector<uint64_t> table_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenVhdxDisk(std::unique_ptr<ByteSource> file) {
  const std::vector<uint8_t> header = CurrentHeader(*file);
  // An all-zero log GUID means there is nothing to replay. Otherwise the log may hold newer
  // versions of the tables, so this is settled before they are read.
  if (GuidAt(&header[48]) != Guid{}) {
    UnknownMedia("the VHDX's log is not empty: a writer must replay it first, and tav only reads");
  }
  if (Le16(&header[66]) != 1) UnknownMedia("the VHDX is of a version that is not read");
  const Regions regions = RegionsOf(*file);
  const Metadata metadata = MetadataOf(*file, regions.metadata);
  if ((metadata.flags & kHasParent) != 0) {
    UnknownMedia("a differencing VHDX: its parent disk holds the data, and is not read");
  }
  // The later sums depend on these limits: a block size of zero would divide by zero, and the
  // largest block with the smallest sector still gives a chunk of 16 blocks.
  if (metadata.blockBytes < kMinBlockBytes || metadata.blockBytes > kMaxBlockBytes ||
      (metadata.blockBytes & (metadata.blockBytes - 1)) != 0 ||
      (metadata.sectorBytes != 512 && metadata.sectorBytes != 4096) ||
      metadata.diskBytes > kMaxDiskBytes) {
    UnknownMedia("the VHDX metadata is damaged");
  }
  // The table lies in the file, so what it takes in memory is bounded by the file's size.
  const uint64_t chunkRatio = (uint64_t{1} << 23) * metadata.sectorBytes / metadata.blockBytes;
  const uint64_t blocks = (metadata.diskBytes + metadata.blockBytes - 1) / metadata.blockBytes;
  // Counts up to the last data block and leaves out a bitmap entry after it: 129 blocks at 128 to
  // a chunk need 130 entries, the last of them index 129. An empty disk is set apart because
  // blocks - 1 would wrap.
  const uint64_t entries = blocks == 0 ? 0 : blocks + (blocks - 1) / chunkRatio;
  // The entries must fit both the region as listed and the file itself, since a region may claim
  // more than the file holds.
  if (entries * 8 > regions.bat.length || !file->Holds(regions.bat.at, entries * 8)) {
    UnknownMedia("the VHDX block table is cut off");
  }
  std::vector<uint64_t> table = ReadEntryTable(*file, regions.bat.at, entries, 8, Le64);
  return std::make_unique<VhdxDisk>(std::move(file), metadata.diskBytes, metadata.blockBytes,
                                    chunkRatio, std::move(table));
}

}  // namespace tav
