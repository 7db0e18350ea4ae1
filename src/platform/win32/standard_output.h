#pragma once

#include <memory>

#include "console/renderer.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/handle_sink.h"

namespace tav {

// Standard output as the run draws on it: a console through the console API, or else (a file, a
// pipe, the NUL device) the exact DOS byte stream.
class StandardOutput {
 public:
  // `color`: the console shows the PC colours (NO_COLOR unset or empty).
  explicit StandardOutput(bool color);
  ~StandardOutput();

  ConsoleRenderer& renderer() { return *renderer_; }

 private:
  std::unique_ptr<Win32Screen> screen_;
  std::unique_ptr<HandleSink> sink_;
  std::unique_ptr<ConsoleRenderer> renderer_;
};

}  // namespace tav
