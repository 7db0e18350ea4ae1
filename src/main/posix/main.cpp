// Entry point: builds the platform, the machine over the mapped drives and the screen, then runs
// the program on them.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/renderer_factory.h"
#include "drive_mapping/posix/working_directory.h"
#include "main/posix/machine_setup.h"
#include "platform/posix/display.h"
#include "platform/posix/fd_sink.h"
#include "platform/posix/locale_charset.h"
#include "platform/posix/platform.h"
#include "run/run_program.h"
#include "state/exit_status.h"

namespace {

std::optional<std::string> Getenv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe shows as EPIPE on the write, which ends the run quietly.
  std::signal(SIGPIPE, SIG_IGN);
  std::setlocale(LC_ALL, "");

  try {
    tav::PosixPlatform platform(argc, argv);
    auto machine = tav::MakeMachine(platform, {Getenv, tav::WorkingDirectory()});
    tav::FdSink sink(STDOUT_FILENO);
    const std::optional<std::string> term = Getenv("TERM");
    const tav::TerminalFacts facts{::isatty(STDOUT_FILENO) == 1, tav::LocaleCodeset(),
                                   tav::LocaleVariableInForce(), tav::IsDumbTerminal(term),
                                   platform.DisplayCode() == tav::kMonochromeDisplay};
    const tav::RenderingChoice rendering = tav::ChooseRendering(
        facts, {Getenv("NO_COLOR"), Getenv("CLICOLOR_FORCE"), Getenv("FORCE_COLOR")});
    auto renderer = tav::MakeRenderer(sink, rendering);
    tav::Console console(*renderer);
    return tav::RunProgram(*machine, console);
  } catch (const std::exception& failed) {
    std::cerr << "tav: " << failed.what() << '\n';
    return tav::exit_status::kFailure;
  }
}
