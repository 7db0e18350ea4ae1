#pragma once

#include <cstdint>

#include "drives/bytes/byte_source.h"

namespace tav {

// Where a block of a virtual disk lies: in a source from `offset` (the image file, or the disk
// under it, past whose end it reads as zeros), in memory (a block inflated), or nowhere, which
// reads as zeros.
struct BlockPlace {
  ByteSource* source = nullptr;
  uint64_t offset = 0;
  bool zerosPastEnd = false;  // a backing disk smaller than the disk over it
  const uint8_t* bytes = nullptr;
};

// A disk of fixed-size blocks, each placed by its format's tables (qcow2 clusters, VDI and VHDX
// blocks, VMDK grains). A read is cut at the blocks' edges and each piece read where its block
// lies; a read outside the disk fails as one past the end of an image does.
class BlockDisk : public ByteSource {
 public:
  BlockDisk(uint64_t size, uint64_t blockBytes) : size_(size), blockBytes_(blockBytes) {}

  uint64_t Size() const final { return size_; }
  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) final;

 protected:
  // Where block `block` (below Size() / blockBytes, rounded up) lies; it may throw a DosFailure
  // for a table that cannot be read. The bytes it points at stay valid until the next call.
  virtual BlockPlace Locate(uint64_t block) = 0;

 private:
  uint64_t size_;
  uint64_t blockBytes_;
};

}  // namespace tav
