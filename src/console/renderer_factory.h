#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "console/output_sink.h"
#include "console/renderer.h"
#include "console/terminal_renderer.h"

namespace tav {

// The terminal rendering when standard output is a terminal, the DOS byte stream otherwise.
std::unique_ptr<ConsoleRenderer> MakeRenderer(OutputSink& sink, bool stdoutIsTerminal,
                                              TerminalOptions options);

// UTF-8 when the locale's character set is UTF-8, or when the locale variable in force names
// UTF-8 (a locale that is not installed still tells what the terminal shows); colour unless
// NO_COLOR is set to a non-empty value.
TerminalOptions ChooseTerminalOptions(std::string_view codeset, std::string_view localeName,
                                      std::optional<std::string_view> noColor);

}  // namespace tav
