/*
 * Picks the renderer for standard output and reads the terminal's options from the environment;
 * the options have no effect on the byte stream.
 */
#include "sys/renderer_factory.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "sys/stream_renderer.h"

namespace tav {
namespace {

// The locale's character set without setlocale, which would change the process's byte
// classification for every caller.
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first non-empty one decides alone, so LC_ALL=C gives
    // false even when LANG names UTF-8.
    if (value == nullptr || *value == '\0') continue;
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Both usual spellings match after lower-casing: "en_US.UTF-8" and "en_US.utf8".
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

std::unique_ptr<ConsoleRenderer> MakeRenderer(OutputSink& sink, bool stdoutIsTerminal,
                                              TerminalOptions options) {
  if (stdoutIsTerminal) return std::make_unique<TerminalRenderer>(sink, options);
  return std::make_unique<StreamRenderer>(sink);
}

TerminalOptions TerminalOptionsFromEnvironment() {
  const char* noColor = std::getenv("NO_COLOR");
  return TerminalOptions{LocaleIsUtf8(), noColor == nullptr || *noColor == '\0'};
}

}  // namespace tav
