#pragma once

#include <memory>

#include "sys/console_renderer.h"
#include "sys/output_sink.h"
#include "sys/terminal_renderer.h"

namespace tav {

// The terminal rendering when standard output is a terminal, the DOS byte stream otherwise.
std::unique_ptr<ConsoleRenderer> MakeRenderer(OutputSink& sink, bool stdoutIsTerminal,
                                              TerminalOptions options);

// UTF-8 when the locale variables (LC_ALL, LC_CTYPE, LANG, the first one set) name it;
// colour unless NO_COLOR is set to a non-empty value.
TerminalOptions TerminalOptionsFromEnvironment();

}  // namespace tav
