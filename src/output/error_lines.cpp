/*
 * Puts each message together as one whole line and only then writes it to run.errors, which is
 * flushed at once. The two directory messages share TellDirectory and differ only in their opening
 * words; unmapped characters go through TellError, one call each.
 */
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
  if (detail) {
    // An empty where adds no colon of its own; the reason follows whenever there is a detail.
    if (!detail->where.empty()) line += ": " + detail->where;
    line += ": " + detail->reason;
  }
  line += '\n';
  run.console.Flush();
  run.errors << line << std::flush;
}

namespace {

void TellDirectory(RunState& run, std::string_view what, std::string_view dosPath,
                   const DosFailure& failed) {
  std::string line = "tav: ";
  line += what;
  line += dosPath;
  const std::optional<FailureDetail>& detail = failed.detail();
  if (detail && !detail->where.empty()) line += " (" + detail->where + ")";
  line += ": ";
  // The host's reason wins over the failure's own name, which serves only when there is no detail.
  line += detail ? std::string_view(detail->reason) : FailureName(failed.code());
  line += '\n';
  run.console.Flush();
  run.errors << line << std::flush;
}

}  // namespace

void TellDirectoryLeftOut(RunState& run, std::string_view dosPath, const DosFailure& failed) {
  TellDirectory(run, "cannot list ", dosPath, failed);
}

void TellDirectoryLost(RunState& run, std::string_view dosPath, const DosFailure& failed) {
  TellDirectory(run, "cannot go on in ", dosPath, failed);
}

void TellUnmappedCharacters(RunState& run, const std::u32string& unmapped) {
  for (const char32_t c : unmapped) {
    char number[16];
    // %04X pads to four digits but never cuts: 0x20AC gives U+20AC, and even eight digits fit the
    // 16 bytes.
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
