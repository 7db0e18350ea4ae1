#include "support/run_tav.h"

#include <sstream>

#include "run/entry.h"
#include "sys/console.h"
#include "sys/stream_renderer.h"
#include "sys/string_sink.h"

namespace tav::test {

RunResult RunTav(TestMachine& machine, std::string commandLine) {
  machine.platform.commandLine = std::move(commandLine);
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  std::ostringstream errors;
  RunResult result;
  result.status = RunProgram(machine.Machine(), console, errors);
  result.bytes = sink.text();
  result.errors = errors.str();
  return result;
}

}  // namespace tav::test
