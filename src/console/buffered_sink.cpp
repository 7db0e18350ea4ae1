#include "console/buffered_sink.h"

#include <cstring>
#include <utility>

namespace tav {

BufferedSink::BufferedSink(size_t capacity)
    : capacity_(capacity), buffer_(std::make_unique<char[]>(capacity)) {}

void BufferedSink::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > capacity_ - used_) {
    Flush();
    if (bytes.size() >= capacity_) {
      WriteAll(bytes);
      return;
    }
  }
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void BufferedSink::Flush() {
  // The buffer is emptied even when the write fails, so that a failure is reported once.
  const size_t pending = std::exchange(used_, 0);
  if (pending != 0) WriteAll(std::string_view(buffer_.get(), pending));
}

}  // namespace tav
