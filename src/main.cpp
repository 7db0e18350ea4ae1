// Entry point: the host machine, standard output and the screen, then the program on them.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "run/entry.h"
#include "sys/console.h"
#include "sys/fd_sink.h"
#include "sys/host_machine.h"
#include "sys/host_platform.h"
#include "sys/renderer_factory.h"

namespace {

// An unset variable gives no value, an empty one an empty string, and for a drive mapping the two
// differ. The name is copied because std::getenv needs a terminating null, which a string_view
// does not promise.
std::optional<std::string> Getenv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string WorkingDirectory() {
  std::error_code failed;
  const std::filesystem::path path = std::filesystem::current_path(failed);
  return failed ? std::string("/") : path.string();
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is an error of the write, answered there
  std::setlocale(LC_ALL, "");
  tav::HostPlatform platform(argc, argv);
  try {
    auto machine = tav::MakeHostMachine(platform, tav::HostEnvironment{Getenv, WorkingDirectory()});
    tav::FdSink sink(STDOUT_FILENO);
    auto renderer =
        tav::MakeRenderer(sink, isatty(STDOUT_FILENO) != 0, tav::TerminalOptionsFromEnvironment());
    tav::Console console(*renderer);
    return tav::RunProgram(*machine, console);
  } catch (const std::exception& failed) {
    // Unwinding gives the terminal its modes back.
    std::fprintf(stderr, "tav: %s\n", failed.what());
    return 1;
  }
}
