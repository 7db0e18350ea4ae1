#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "console/output_sink.h"

namespace tav {

// Gathers bytes into large blocks for a host's output, which writes each block whole. The
// destructor does not flush: the owner calls Flush, where a failure can still be answered.
class BufferedSink : public OutputSink {
 public:
  static constexpr size_t kDefaultCapacity = 64 * 1024;

  explicit BufferedSink(size_t capacity = kDefaultCapacity);

  void Write(std::string_view bytes) final;
  void Flush() final;

 protected:
  // Writes all of `bytes` or throws OutputClosed or OutputFailed.
  virtual void WriteAll(std::string_view bytes) = 0;

 private:
  size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

}  // namespace tav
