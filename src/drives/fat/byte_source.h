#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

// Where a disk image's bytes come from: an image file opened read-only (or, in the tests and the
// fuzzer, memory). Reads are whole or fail: a read that does not lie wholly inside the image throws
// failure::kGeneralFailure, as a sector that cannot be read would on a real disk.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  bool Holds(uint64_t offset, uint64_t length) const {
    return offset <= Size() && length <= Size() - offset;
  }
  virtual void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) = 0;
};

// Opens a regular file or a block device read-only. Throws failure::kNotReady when there is no
// such file, failure::kAccessError when the host refuses it, failure::kGeneralFailure when it
// cannot be opened or measured otherwise, or is of another kind; each with the path and why.
std::unique_ptr<ByteSource> OpenFileBytes(const std::string& path);

}  // namespace tav
