#pragma once

#include <string>
#include <string_view>

#include "console/output_sink.h"

namespace tav {

// Collects the bytes in memory, for tests and for texts built before they are shown.
class StringSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override { text_.append(bytes); }
  void Flush() override { ++flushes_; }

  const std::string& text() const { return text_; }
  int flushes() const { return flushes_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
  int flushes_ = 0;
};

}  // namespace tav
