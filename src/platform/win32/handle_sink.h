#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "console/buffered_sink.h"

namespace tav {

// Output to a file or pipe handle, the bytes as they are (WriteFile adds no CR before LF). A
// reader that closed the pipe throws OutputClosed, any other error OutputFailed.
class HandleSink final : public BufferedSink {
 public:
  explicit HandleSink(HANDLE handle, size_t capacity = kDefaultCapacity);

 private:
  void WriteAll(std::string_view bytes) override;

  HANDLE handle_;
};

}  // namespace tav
