/*
 * Chooses once, at construction, how standard output is drawn: console calls for a console, a byte
 * sink for the rest.
 */
#include "platform/win32/standard_output.h"

#include "platform/win32/console_renderer.h"

namespace tav {

StandardOutput::StandardOutput(const RenderingChoice& rendering) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(output)) {
    // The renderer keeps a reference to the screen, so the screen is made first and outlives it.
    screen_ = std::make_unique<Win32Screen>(output);
    renderer_ = std::make_unique<ConsoleApiRenderer>(*screen_,
                                                     rendering.options.colors != ColorMode::kNone);
  } else {
    sink_ = std::make_unique<HandleSink>(output);
    renderer_ = MakeRenderer(*sink_, rendering);
  }
}

StandardOutput::~StandardOutput() = default;

}  // namespace tav
