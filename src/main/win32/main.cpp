// Entry point on Windows: builds the platform, the machine over the drive letters and the screen,
// then runs the program on them.
#include <exception>
#include <iostream>

#include "console/console.h"
#include "console/renderer_factory.h"
#include "main/win32/machine_setup.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/platform.h"
#include "platform/win32/standard_output.h"
#include "run/run_program.h"
#include "state/exit_status.h"

int main() {
  try {
    tav::Win32Platform platform;
    auto machine = tav::MakeWin32Machine(platform, tav::EnvironmentVariable);
    // What a console or a pipe's reader shows today is Unicode, whatever the code pages say.
    const tav::TerminalFacts facts{
        tav::IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)), "UTF-8", {}, false, false};
    const tav::RenderingChoice rendering = tav::ChooseRendering(
        facts, {tav::EnvironmentVariable("NO_COLOR"), tav::EnvironmentVariable("CLICOLOR_FORCE"),
                tav::EnvironmentVariable("FORCE_COLOR")});
    tav::StandardOutput output(rendering);
    tav::Console console(output.renderer());
    return tav::RunProgram(*machine, console);
  } catch (const std::exception& failed) {
    std::cerr << "tav: " << failed.what() << '\n';
    return tav::exit_status::kFailure;
  }
}
