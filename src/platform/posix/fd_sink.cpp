/*
 * Writes the buffer's bytes to a file descriptor until none are left, starting again after an
 * interrupted call; other failures leave as exceptions.
 */
#include "platform/posix/fd_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tav {

FdSink::FdSink(int fd, size_t capacity) : BufferedSink(capacity), fd_(fd) {}

void FdSink::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      // A short write drops only what went out; the loop sends the rest.
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EPIPE) throw OutputClosed{};
    throw OutputFailed(std::strerror(errno));  // the reason alone; the caller names the output
  }
}

}  // namespace tav
