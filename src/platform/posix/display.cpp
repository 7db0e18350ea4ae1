/*
 * Classifies a terminal by its TERM name alone, without asking the terminal; an unset or empty
 * name counts as colour for the display code yet as dumb.
 */
#include "platform/posix/display.h"

namespace tav {
namespace {

bool HasMonochromePart(std::string_view term) {
  size_t start = term.find('-');
  while (start != std::string_view::npos) {
    const size_t end = term.find('-', start + 1);
    const std::string_view part = term.substr(
        start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
    if (part == "m" || part == "mono") return true;
    // The dash ending this part opens the next: "linux-16color-m" tries "16color", then "m".
    start = end;
  }
  return false;
}

}  // namespace

int DisplayCodeForTerm(std::optional<std::string_view> term) {
  if (!term.has_value()) return kColourDisplay;
  if (*term == "dumb" || HasMonochromePart(*term)) return kMonochromeDisplay;
  return kColourDisplay;
}

bool IsDumbTerminal(std::optional<std::string_view> term) {
  return !term.has_value() || term->empty() || *term == "dumb";
}

}  // namespace tav
