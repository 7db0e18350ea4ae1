/*
 * Builds each error line whole, flushes the console, then writes the line to the error stream and
 * flushes that too, which keeps the two outputs in order when they share a terminal.
 */
#include "output/error_lines.h"

#include <string>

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
  // The parentheses are left out when the detail names no place.
  if (!detail.where.empty()) line += " (" + detail.where + ")";
  line += ": " + detail.reason + "\n";
  run.console.Flush();
  run.errors << line << std::flush;
}

}  // namespace tav
