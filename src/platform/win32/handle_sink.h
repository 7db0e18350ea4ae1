#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string_view>

#include "console/output_sink.h"

namespace tav {

// Buffers bytes for a file or pipe handle and writes them as they are (WriteFile adds no CR
// before LF), in large blocks. A reader that closed the pipe throws OutputClosed, any other error
// OutputFailed. The destructor does not flush: the owner calls Flush, where a failure can still be
// answered.
class HandleSink : public OutputSink {
 public:
  static constexpr size_t kDefaultCapacity = 64 * 1024;

  explicit HandleSink(HANDLE handle, size_t capacity = kDefaultCapacity);

  void Write(std::string_view bytes) override;
  void Flush() override;

 private:
  void WriteAll(std::string_view bytes);

  HANDLE handle_;
  size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

}  // namespace tav
