#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tav {

// Standard output went away: the reader of a pipe closed it. The run ends quietly.
struct OutputClosed {};

// Any other failure to write standard output. The run ends with one line on standard error.
class OutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where rendered bytes go: buffered, written in large blocks.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
};

}  // namespace tav
