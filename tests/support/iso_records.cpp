/*
 * Finds directory records in an ISO 9660 image and redirects a subdirectory's record to another
 * extent. Each lookup starts at the root record inside the primary volume descriptor and reads one
 * directory extent per path component. Nothing is cached, so a lookup after a relink follows the
 * patched records.
 */
#include "support/iso_records.h"

#include <stdexcept>
#include <vector>

#include "drives/little_endian.h"

namespace tav::test {
namespace {

// The descriptor is expected in sector 16, at byte 32,768, which puts the root record at 32,924.
constexpr uint64_t kPrimaryDescriptor = 16 * 2048;
constexpr uint64_t kRootRecordAt = 156;
constexpr uint64_t kBlockBytesAt = 128;
constexpr size_t kExtentAt = 2;
constexpr size_t kDataLengthAt = 10;
constexpr size_t kNameLengthAt = 32;
constexpr size_t kNameAt = 33;

uint32_t BlockBytes(const FatImageFile& image) {
  // The field holds the value in both byte orders, little-endian first, so its first two bytes are
  // enough.
  return Le16(image.Read(kPrimaryDescriptor + kBlockBytesAt, 2).data());
}

IsoExtent ExtentAt(const FatImageFile& image, uint64_t record) {
  // Reads just the fixed 33 bytes ahead of the name, which hold both numbers.
  const std::vector<uint8_t> bytes = image.Read(record, kNameAt);
  return IsoExtent{Le32(&bytes[kExtentAt]), Le32(&bytes[kDataLengthAt])};
}

// The offset of the `nth` record named `name` (or "name;1") in the directory at `extent`.
uint64_t RecordOffset(const FatImageFile& image, const IsoExtent& extent, const std::string& name,
                      int nth = 0) {
  const uint32_t blockBytes = BlockBytes(image);
  const uint64_t start = extent.block * blockBytes;
  const std::vector<uint8_t> bytes = image.Read(start, extent.bytes);
  // Records do not cross block borders. A zero length byte means the rest of the block is padding,
  // so the search goes on at the next block.
  for (size_t block = 0; block < bytes.size(); block += blockBytes) {
    for (size_t at = block; at < block + blockBytes && at < bytes.size() && bytes[at] != 0;
         at += bytes[at]) {
      const std::string stored(reinterpret_cast<const char*>(&bytes[at + kNameAt]),
                               bytes[at + kNameLengthAt]);
      // `nth` is counted down only on a matching name, since `&&` skips it otherwise: with `nth` 1
      // the first match is passed over and the second returned.
      if ((stored == name || stored == name + ";1") && nth-- == 0) return start + at;
    }
  }
  throw std::runtime_error("no record " + name + " in the CD image");
}

void PatchBothEndian32(FatImageFile& image, uint64_t at, uint32_t value) {
  // The little-endian copy comes first and the big-endian one four bytes on: 2048 becomes 00 08 00
  // 00 00 00 08 00.
  image.PatchLe32(at, value);
  image.Patch(at + 4, {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                       static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

}  // namespace

IsoExtent IsoDirectoryExtent(const FatImageFile& image, const DosPath& dir) {
  IsoExtent extent = ExtentAt(image, kPrimaryDescriptor + kRootRecordAt);
  for (const std::string& component : dir) {
    extent = ExtentAt(image, RecordOffset(image, extent, component));
  }
  return extent;
}

uint64_t IsoRecordOffset(const FatImageFile& image, const DosPath& dir, const std::string& name,
                         int nth) {
  return RecordOffset(image, IsoDirectoryExtent(image, dir), name, nth);
}

void RelinkIsoDirectory(FatImageFile& image, const DosPath& dir, const std::string& name,
                        const IsoExtent& target) {
  const uint64_t record = RecordOffset(image, IsoDirectoryExtent(image, dir), name);
  // Location and length are changed together, because a reader takes the directory's size from
  // this record and not from the target.
  PatchBothEndian32(image, record + kExtentAt, static_cast<uint32_t>(target.block));
  PatchBothEndian32(image, record + kDataLengthAt, target.bytes);
}

}  // namespace tav::test
