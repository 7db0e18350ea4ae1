/*
 * Puts the command line into the scripted platform, runs RunProgram in-process with a console that
 * renders into a memory sink, and returns the status with both captured texts.
 */
#include "support/run_tav.h"

#include <sstream>

#include "console/console.h"
#include "console/stream_renderer.h"
#include "run/run_program.h"
#include "support/string_sink.h"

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
