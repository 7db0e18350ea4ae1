#include "sys/fd_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tav {

FdSink::FdSink(int fd, size_t capacity) : fd_(fd), capacity_(capacity) {
  buffer_.reserve(capacity_);
}

void FdSink::Write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > capacity_) Flush();
  if (bytes.size() >= capacity_) {
    WriteAll(bytes);
  } else {
    buffer_.append(bytes);
  }
}

void FdSink::Flush() {
  if (buffer_.empty()) return;
  // The buffer is dropped even when the write fails, so that a failure is reported once.
  std::string pending;
  pending.swap(buffer_);
  buffer_.reserve(capacity_);
  WriteAll(pending);
}

void FdSink::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EPIPE) throw OutputClosed{};
    throw OutputFailed(std::strerror(errno));  // the reason alone; the caller names the output
  }
}

}  // namespace tav
