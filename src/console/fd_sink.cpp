#include "console/fd_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tav {

FdSink::FdSink(int fd, size_t capacity)
    : fd_(fd), capacity_(capacity), buffer_(std::make_unique<char[]>(capacity)) {}

void FdSink::Write(std::string_view bytes) {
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

void FdSink::Flush() {
  // The buffer is emptied even when the write fails, so that a failure is reported once.
  const size_t pending = std::exchange(used_, 0);
  if (pending != 0) WriteAll(std::string_view(buffer_.get(), pending));
}

void FdSink::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      // A write may take only part of the block; the rest goes next round.
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EPIPE) throw OutputClosed{};
    throw OutputFailed(std::strerror(errno));  // the reason alone; the caller names the output
  }
}

}  // namespace tav
