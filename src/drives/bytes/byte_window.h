#pragma once

#include <cstdint>
#include <memory>

#include "drives/bytes/byte_source.h"

namespace tav {

// A part of another source, from `offset` for `length` bytes, as a source of its own: the disk of
// a fixed VHD file before its footer. The part may claim more than the source holds; reading
// what it lacks fails as a read past the end does.
class ByteWindow final : public ByteSource {
 public:
  ByteWindow(std::unique_ptr<ByteSource> source, uint64_t offset, uint64_t length)
      : source_(std::move(source)), offset_(offset), length_(length) {}

  uint64_t Size() const override { return length_; }
  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override;

 private:
  std::unique_ptr<ByteSource> source_;
  uint64_t offset_;
  uint64_t length_;
};

}  // namespace tav
