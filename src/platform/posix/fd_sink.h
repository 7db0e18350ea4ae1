#pragma once

#include <cstddef>
#include <string_view>

#include "console/buffered_sink.h"

namespace tav {

// Output to a file descriptor. A reader that closed the pipe (EPIPE; SIGPIPE must be ignored)
// throws OutputClosed, any other error OutputFailed.
class FdSink final : public BufferedSink {
 public:
  explicit FdSink(int fd, size_t capacity = kDefaultCapacity);

 private:
  void WriteAll(std::string_view bytes) override;

  int fd_;
};

}  // namespace tav
