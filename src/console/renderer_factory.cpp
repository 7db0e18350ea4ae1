/*
 * Decides from facts about the terminal and the user's colour requests how output is rendered,
 * then builds the matching renderer. ChooseRendering writes nothing: it fills a RenderingChoice,
 * which MakeRenderer turns into an object. The options in it matter only when the terminal
 * rendering was chosen.
 */
#include "console/renderer_factory.h"

#include "console/stream_renderer.h"

namespace tav {
namespace {

bool NamesUtf8(std::string_view name) {
  std::string lower;
  for (char c : name) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// CLICOLOR_FORCE set to other than "" or "0"; FORCE_COLOR set to anything but "0".
bool ColorForced(const ColorRequests& requests) {
  const std::optional<std::string>& cliColorForce = requests.cliColorForce;
  const std::optional<std::string>& forceColor = requests.forceColor;
  return (cliColorForce && !cliColorForce->empty() && *cliColorForce != "0") ||
         (forceColor && *forceColor != "0");
}

ColorMode ChooseColors(const TerminalFacts& facts, const ColorRequests& requests) {
  // A refusal is tested first, so it wins over forced colour: with NO_COLOR=1 and FORCE_COLOR=1
  // into a pipe, the terminal rendering is still chosen, but with kNone.
  if (requests.noColor.has_value() && !requests.noColor->empty()) return ColorMode::kNone;
  if (ColorForced(requests)) return ColorMode::kColor;
  if (facts.dumb) return ColorMode::kNone;
  return facts.monochrome ? ColorMode::kMonochrome : ColorMode::kColor;
}

}  // namespace

RenderingChoice ChooseRendering(const TerminalFacts& facts, const ColorRequests& requests) {
  RenderingChoice choice;
  choice.terminal = facts.stdoutIsTerminal || ColorForced(requests);
  choice.options.utf8 = NamesUtf8(facts.codeset) || NamesUtf8(facts.localeName);
  choice.options.colors = ChooseColors(facts, requests);
  choice.options.cursorControl = !facts.dumb;
  choice.options.colorEachLine = choice.terminal && !facts.stdoutIsTerminal;
  return choice;
}

// Both renderers keep a reference to the sink, which must outlive them.
std::unique_ptr<ConsoleRenderer> MakeRenderer(OutputSink& sink, const RenderingChoice& choice) {
  if (choice.terminal) return std::make_unique<TerminalRenderer>(sink, choice.options);
  return std::make_unique<StreamRenderer>(sink);
}

}  // namespace tav
