#pragma once

#include <cstddef>
#include <cstdint>

namespace tav {

// Where a disk image's bytes come from: an image file opened read-only, a part of another source,
// the disk inside a VHD file (or, in the tests and the fuzzer, memory). Reads are whole or fail: a
// read that does not lie wholly inside the source throws failure::kGeneralFailure, as a sector
// that cannot be read would on a real disk.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  bool Holds(uint64_t offset, uint64_t length) const {
    return offset <= Size() && length <= Size() - offset;
  }
  virtual void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) = 0;
};

}  // namespace tav
