#include "platform/win32/standard_output.h"

#include "console/stream_renderer.h"
#include "platform/win32/console_renderer.h"

namespace tav {

StandardOutput::StandardOutput(bool color) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(output)) {
    screen_ = std::make_unique<Win32Screen>(output);
    renderer_ = std::make_unique<ConsoleApiRenderer>(*screen_, color);
  } else {
    sink_ = std::make_unique<HandleSink>(output);
    renderer_ = std::make_unique<StreamRenderer>(*sink_);
  }
}

StandardOutput::~StandardOutput() = default;

}  // namespace tav
