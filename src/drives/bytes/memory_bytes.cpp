/*
 * Serves reads from a vector that the source owns, with the same bounds rule and failure code as
 * an image file.
 */
#include "drives/bytes/memory_bytes.h"

#include <cstring>

#include "dos/failure.h"

namespace tav {
namespace {

class MemoryBytesSource final : public ByteSource {
 public:
  explicit MemoryBytesSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }

  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    // A read of no bytes passes the check even at the very end; an empty vector may have a null
    // data pointer, which memcpy must not get.
    if (length > 0) std::memcpy(buffer, bytes_.data() + offset, length);
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> MemoryBytes(std::vector<uint8_t> bytes) {
  return std::make_unique<MemoryBytesSource>(std::move(bytes));
}

}  // namespace tav
