#pragma once

#include <memory>

#include "console/renderer.h"
#include "console/renderer_factory.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/handle_sink.h"

namespace tav {

// Standard output as the run draws on it: a console through the console API, or else (a file, a
// pipe, the NUL device) the exact DOS byte stream, or the terminal rendering where colour is
// forced.
class StandardOutput {
 public:
  explicit StandardOutput(const RenderingChoice& rendering);
  ~StandardOutput();

  ConsoleRenderer& renderer() { return *renderer_; }

 private:
  std::unique_ptr<Win32Screen> screen_;
  std::unique_ptr<HandleSink> sink_;
  std::unique_ptr<ConsoleRenderer> renderer_;
};

}  // namespace tav
