#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "cmdline/file_pattern.h"
#include "cmdline/switches.h"
#include "console/console.h"
#include "console/stream_renderer.h"
#include "dos/services.h"
#include "state/end_program.h"
#include "support/string_sink.h"

namespace tav::testing_cmdline {

// What reading one command text left behind.
struct ParsedCommand {
  OptionState options;
  std::string pattern;
  std::string targetToken;
  std::optional<int> endStatus;  // set when the reading ended the program
  std::string printed;           // the DOS byte stream
  std::string errors;            // standard error
};

// Recognition and extraction of the file pattern, as the main driver runs them.
inline ParsedCommand ParseCommand(DosServices& dos, const std::string& commandText) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  ParsedCommand parsed;
  std::ostringstream errors;
  RunState run(dos, console, parsed.options, errors);
  try {
    const CommandWords words = ReadCommandWords(commandText);
    RecognizeSwitches(dos, words, parsed.options);
    ExtractFileSpec(run, parsed.options, words);
    parsed.pattern = run.location.pattern;
    parsed.targetToken = run.location.targetToken;
  } catch (const ProgramEnd& end) {
    parsed.endStatus = end.status;
  }
  console.Flush();
  parsed.printed = sink.text();
  parsed.errors = errors.str();
  return parsed;
}

}  // namespace tav::testing_cmdline
