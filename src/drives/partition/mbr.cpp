#include "drives/partition/mbr.h"

#include <optional>
#include <unordered_set>

#include "drives/little_endian.h"
#include "drives/media_fault.h"

namespace tav {
namespace {

constexpr size_t kFirstSlot = 0x1BE;
constexpr size_t kSlotBytes = 16;
constexpr size_t kSlots = 4;
constexpr size_t kTypeAt = 4;
constexpr size_t kFirstSectorAt = 8;
constexpr size_t kSectorCountAt = 12;
constexpr uint8_t kProtectiveType = 0xEE;
constexpr uint32_t kFirstLogical = 5;
// Far more logical drives than DOS or Linux give letters or numbers to.
constexpr size_t kMaxLogical = 1024;

bool IsExtendedType(uint8_t type) {
  return type == 0x05 || type == 0x0F || type == 0x85;
}

bool IsFatType(uint8_t type) {
  return type == 0x01 || type == 0x04 || type == 0x06 || type == 0x0B || type == 0x0C ||
         type == 0x0E;
}

PartitionKind KindOf(uint8_t type) {
  if (IsFatType(type)) return PartitionKind::kFat;
  if (IsExtendedType(type)) return PartitionKind::kExtended;
  return PartitionKind::kOther;
}

// Slot `slot` of a boot record; its first sector counts from `base`.
Partition Slot(const MbrSector& record, size_t slot, uint64_t base) {
  const uint8_t* entry = &record[kFirstSlot + slot * kSlotBytes];
  Partition p;
  p.kind = KindOf(entry[kTypeAt]);
  p.firstSector = base + Le32(&entry[kFirstSectorAt]);
  p.sectorCount = Le32(&entry[kSectorCountAt]);
  return p;
}

bool IsUsed(const MbrSector& record, size_t slot) {
  const uint8_t* entry = &record[kFirstSlot + slot * kSlotBytes];
  return entry[kTypeAt] != 0 && Le32(&entry[kSectorCountAt]) != 0;
}

MbrSector ReadRecord(ByteSource& disk, uint64_t sector, uint32_t sectorBytes) {
  MbrSector record{};
  if (sector > UINT64_MAX / sectorBytes || !disk.Holds(sector * sectorBytes, record.size())) {
    UnknownMedia("the chain of logical drives leaves the image");
  }
  disk.ReadAt(sector * sectorBytes, record.data(), record.size());
  if (!HasBootSignature(record)) UnknownMedia("a logical drive's boot record is damaged");
  return record;
}

}  // namespace

bool HasBootSignature(const MbrSector& mbr) {
  return mbr[0x1FE] == 0x55 && mbr[0x1FF] == 0xAA;
}

bool IsProtectiveMbr(const MbrSector& mbr) {
  for (size_t slot = 0; slot < kSlots; ++slot) {
    if (mbr[kFirstSlot + slot * kSlotBytes + kTypeAt] == kProtectiveType) return true;
  }
  return false;
}

std::vector<Partition> PrimaryPartitions(const MbrSector& mbr) {
  std::vector<Partition> primaries;
  for (size_t slot = 0; slot < kSlots; ++slot) {
    if (!IsUsed(mbr, slot)) continue;
    Partition p = Slot(mbr, slot, 0);
    p.number = static_cast<uint32_t>(slot + 1);
    primaries.push_back(p);
  }
  return primaries;
}

// Each extended boot record holds a logical drive (its first sector counted from the record) and
// the link to the next record (counted from the start of the extended partition), as Linux reads
// them: the first used slot that is not extended, and the first extended one.
std::vector<Partition> LogicalPartitions(ByteSource& disk, const Partition& extended,
                                         uint32_t sectorBytes) {
  std::vector<Partition> logical;
  std::unordered_set<uint64_t> visited;
  uint64_t record = extended.firstSector;
  for (;;) {
    if (!visited.insert(record).second) UnknownMedia("the chain of logical drives loops");
    if (visited.size() > kMaxLogical) UnknownMedia("the chain of logical drives is too long");
    const MbrSector ebr = ReadRecord(disk, record, sectorBytes);
    std::optional<uint64_t> next;
    bool drive = false;
    for (size_t slot = 0; slot < kSlots; ++slot) {
      if (!IsUsed(ebr, slot)) continue;
      if (IsExtendedType(ebr[kFirstSlot + slot * kSlotBytes + kTypeAt])) {
        if (!next) next = Slot(ebr, slot, extended.firstSector).firstSector;
      } else if (!drive) {
        drive = true;
        Partition p = Slot(ebr, slot, record);
        p.number = static_cast<uint32_t>(kFirstLogical + logical.size());
        logical.push_back(p);
      }
    }
    if (!next) return logical;
    record = *next;
  }
}

}  // namespace tav
