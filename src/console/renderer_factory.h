#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/output_sink.h"
#include "console/renderer.h"
#include "console/terminal_renderer.h"

namespace tav {

// What the host tells about standard output and the terminal the user looks at.
struct TerminalFacts {
  bool stdoutIsTerminal = false;
  std::string_view codeset;     // the locale's character set, as nl_langinfo names it
  std::string_view localeName;  // the locale variable in force
  bool dumb = false;            // a terminal of text alone: TERM unset, empty or "dumb"
  bool monochrome = false;      // a monochrome display (display code 0)
};

// The colour conventions of command-line tools, as the environment sets them.
struct ColorRequests {
  std::optional<std::string> noColor;        // NO_COLOR
  std::optional<std::string> cliColorForce;  // CLICOLOR_FORCE
  std::optional<std::string> forceColor;     // FORCE_COLOR
};

struct RenderingChoice {
  bool terminal = false;  // the terminal rendering, else the DOS byte stream
  TerminalOptions options;
};

// The terminal rendering on a terminal, and also into a file or a pipe where colour is forced
// (CLICOLOR_FORCE set to other than "" or "0", or FORCE_COLOR set to other than "0"); the DOS
// byte stream otherwise. UTF-8 when the locale's character set is UTF-8, or when the locale
// variable in force names UTF-8 (a locale that is not installed still tells what the terminal
// shows). Colour unless NO_COLOR is set to a non-empty value; forced colour is colour, and
// otherwise a dumb terminal gets none and a monochrome display its renditions. A dumb terminal
// gets no cursor movement. Into a file or a pipe every line sets its colour anew, as a pager
// such as less -R shows each line from the terminal's own colour.
RenderingChoice ChooseRendering(const TerminalFacts& facts, const ColorRequests& requests);

std::unique_ptr<ConsoleRenderer> MakeRenderer(OutputSink& sink, const RenderingChoice& choice);

}  // namespace tav
