/*
 * Reads a VirtualBox image as a flat disk. OpenVdiDisk takes the sizes and offsets from the
 * little-endian header, refuses kinds and values it cannot serve, and loads the block map whole.
 * VdiDisk then answers each block with one look in that map, and BlockDisk does the reading.
 */
#include "drives/vm/vdi.h"
#include "drives/bytes/entry_table.h"

#include <array>
#include <vector>

#include "drives/little_endian.h"
#include "drives/media_fault.h"
#include "drives/vm/block_disk.h"

namespace tav {
namespace {

// The header of version 1.1, after the 64 bytes of text and the signature.
constexpr size_t kHeaderBytes = 0x1C8;
constexpr uint32_t kVersion = 0x00010001;
constexpr uint32_t kDynamic = 1;
constexpr uint32_t kFixed = 2;
constexpr uint32_t kUndo = 3;
constexpr uint32_t kDifferencing = 4;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kZero = 0xFFFFFFFE;
constexpr uint32_t kMinBlockBytes = 512;
constexpr uint32_t kMaxBlockBytes = 1u << 28;

class VdiDisk final : public BlockDisk {
 public:
  VdiDisk(std::unique_ptr<ByteSource> file, uint64_t size, uint32_t blockBytes, uint64_t dataAt,
          uint64_t stride, std::vector<uint32_t> map)
      : BlockDisk(size, blockBytes),
        file_(std::move(file)),
        dataAt_(dataAt),
        stride_(stride),
        map_(std::move(map)) {}

 protected:
  // The entry is the block's position among those stored in the file, not an offset. With data at
  // 2 MiB, blocks of 1 MiB and no extra bytes, entry 3 lies at 5 MiB. The map has an entry for
  // each block of the disk, so the index needs no test.
  BlockPlace Locate(uint64_t block) override {
    const uint32_t entry = map_[block];
    if (entry == kFree || entry == kZero) return {};
    return {file_.get(), dataAt_ + uint64_t{entry} * stride_};
  }

 private:
  std::unique_ptr<ByteSource> file_;
  uint64_t dataAt_;  // where the blocks begin, after each one's extra bytes
  uint64_t stride_;  // a block and its extra bytes
  std::vector<uint32_t> map_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenVdiDisk(std::unique_ptr<ByteSource> file) {
  std::array<uint8_t, kHeaderBytes> header{};
  if (!file->Holds(0, header.size())) UnknownMedia("the VDI header is cut off");
  file->ReadAt(0, header.data(), header.size());
  if (Le32(&header[0x44]) != kVersion) UnknownMedia("the VDI is of a version that is not read");
  const uint32_t type = Le32(&header[0x4C]);
  if (type == kUndo || type == kDifferencing) {
    UnknownMedia("a differencing VDI: its parent disk holds the data, and is not read");
  }
  if (type != kDynamic && type != kFixed) UnknownMedia("the VDI names an unknown kind of disk");
  const uint64_t mapAt = Le32(&header[0x154]);
  const uint64_t dataAt = Le32(&header[0x158]);
  const uint64_t size = Le64(&header[0x170]);
  const uint32_t blockBytes = Le32(&header[0x178]);
  const uint32_t extraBytes = Le32(&header[0x17C]);
  const uint32_t blocks = Le32(&header[0x180]);
  // The block size must be a power of two within the limits, which also rules out a division by
  // zero below. The product is taken in 64 bits, and it bounds the disk's size so that rounding up
  // to whole blocks cannot wrap.
  if (blockBytes < kMinBlockBytes || blockBytes > kMaxBlockBytes ||
      (blockBytes & (blockBytes - 1)) != 0 || extraBytes > kMaxBlockBytes ||
      uint64_t{blocks} * blockBytes < size) {
    UnknownMedia("the VDI header is damaged");
  }
  // The map lies in the file, so what it takes in memory is bounded by the file's size.
  const uint64_t entries = (size + blockBytes - 1) / blockBytes;
  // Just the entries the disk needs are asked for, which may be fewer than the header's count of
  // blocks.
  if (!file->Holds(mapAt, entries * 4)) UnknownMedia("the VDI's block map is cut off");
  std::vector<uint32_t> map = ReadEntryTable(*file, mapAt, entries, 4, Le32);
  // The extra bytes come ahead of each block's data, so they shift the first block once and widen
  // the step between blocks.
  return std::make_unique<VdiDisk>(std::move(file), size, blockBytes, dataAt + extraBytes,
                                   uint64_t{blockBytes} + extraBytes, std::move(map));
}

}  // namespace tav
