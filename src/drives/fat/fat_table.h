#pragma once

#include <cstdint>
#include <vector>

#include "drives/bytes/byte_source.h"
#include "drives/fat/layout.h"

namespace tav {

// The FAT of one volume, read where it is looked at: in blocks, of which only the few most
// recently used are kept, so that memory follows what is read rather than the size of the volume
// (the FAT of a 2 TB FAT32 volume is a gigabyte). Before its first read the image must hold the
// whole FAT, as a disk whose FAT is cut off is bad media; otherwise failure::kGeneralFailure.
class FatTable {
 public:
  // `source` must outlive the table.
  FatTable(ByteSource& source, const FatLayout& layout) : source_(source), layout_(layout) {}

  // The FAT entry of data cluster `cluster` (FatLayout::IsDataCluster).
  uint32_t Entry(uint32_t cluster);
  // The data clusters whose entry is 0, the FAT read through once in pieces of a bounded size.
  uint32_t CountFree();

 private:
  struct Block {
    uint64_t number = 0;
    uint64_t lastUse = 0;
    std::vector<uint8_t> bytes;
  };

  // The block that holds the entries of block number `number`, read when it is not kept.
  const Block& BlockNumbered(uint64_t number);
  Block& FreeBlock();
  // Reads the FAT's bytes from `offset` on, up to `bytes.size()` and the FAT's end.
  void ReadFat(uint64_t offset, std::vector<uint8_t>& bytes);
  uint32_t EntriesPerBlock() const;

  ByteSource& source_;
  FatLayout layout_;
  bool checked_ = false;
  std::vector<Block> blocks_;
  uint64_t uses_ = 0;
};

}  // namespace tav
