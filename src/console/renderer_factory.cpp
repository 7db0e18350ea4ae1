#include "console/renderer_factory.h"

#include <string>

#include "console/stream_renderer.h"

namespace tav {
namespace {

bool NamesUtf8(std::string_view name) {
  std::string lower;
  for (char c : name) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

std::unique_ptr<ConsoleRenderer> MakeRenderer(OutputSink& sink, bool stdoutIsTerminal,
                                              TerminalOptions options) {
  if (stdoutIsTerminal) return std::make_unique<TerminalRenderer>(sink, options);
  return std::make_unique<StreamRenderer>(sink);
}

TerminalOptions ChooseTerminalOptions(std::string_view codeset, std::string_view localeName,
                                      std::optional<std::string_view> noColor) {
  TerminalOptions options;
  options.utf8 = NamesUtf8(codeset) || NamesUtf8(localeName);
  options.color = !noColor.has_value() || noColor->empty();
  return options;
}

}  // namespace tav
