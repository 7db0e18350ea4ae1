// Entry point on Windows: builds the platform, the machine over the drive letters and the screen,
// then runs the program on them.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/renderer_factory.h"
#include "machine_setup_win32.h"
#include "platform/win32/platform.h"
#include "platform/win32/standard_output.h"
#include "run/exit_status.h"
#include "run/run_program.h"

int main() {
  try {
    tav::Win32Platform platform;
    auto machine = tav::MakeWin32Machine(platform, tav::EnvironmentVariable);
    const std::optional<std::string> noColor = tav::EnvironmentVariable("NO_COLOR");
    const tav::TerminalOptions options = tav::ChooseTerminalOptions(
        {}, {}, noColor ? std::optional<std::string_view>(*noColor) : std::nullopt);
    tav::StandardOutput output(options.color);
    tav::Console console(output.renderer());
    return tav::RunProgram(*machine, console);
  } catch (const std::exception& failed) {
    std::cerr << "tav: " << failed.what() << '\n';
    return tav::exit_status::kFailure;
  }
}
