#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "console/output_sink.h"

namespace tav {

// Buffers bytes for a file descriptor and writes them in large blocks. A reader that closed
// the pipe (EPIPE; SIGPIPE must be ignored) throws OutputClosed, any other error OutputFailed.
// The destructor does not flush: the owner calls Flush, where a failure can still be answered.
class FdSink : public OutputSink {
 public:
  static constexpr size_t kDefaultCapacity = 64 * 1024;

  explicit FdSink(int fd, size_t capacity = kDefaultCapacity);

  void Write(std::string_view bytes) override;
  void Flush() override;

 private:
  void WriteAll(std::string_view bytes);

  int fd_;
  size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

}  // namespace tav
