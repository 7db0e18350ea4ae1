#include "output/error_lines.h"

#include <cstdio>
#include <string>

#include "text/utf16.h"

namespace tav {

void TellError(RunState& run, std::string_view message,
               const std::optional<FailureDetail>& detail) {
  std::string line = "tav: ";
  for (const char c : message) {
    if (c != '\a') line += c;
  }
  if (detail) line += ": " + detail->where + ": " + detail->reason;
  line += '\n';
  run.console.Flush();
  run.errors << line << std::flush;
}

void TellRefused(RunState& run, std::string_view dosPath, const FailureDetail& detail) {
  std::string line = "tav: cannot list ";
  line += dosPath;
  if (!detail.where.empty()) line += " (" + detail.where + ")";
  line += ": " + detail.reason + "\n";
  run.console.Flush();
  run.errors << line << std::flush;
}

void TellUnmappedCharacters(RunState& run, const std::u32string& unmapped) {
  for (const char32_t c : unmapped) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    std::string message = number;
    // The C1 controls would drive a terminal; every other character is shown as it is.
    if (c < 0x80 || c > 0x9F) {
      message += " \"";
      AppendUtf8(c, message);
      message += '"';
    }
    TellError(run, message + " has no code page 437 form: read as \"?\"");
  }
}

}  // namespace tav
