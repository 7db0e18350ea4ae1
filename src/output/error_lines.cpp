#include "output/error_lines.h"

#include <string>

namespace tav {

void TellError(RunState& run, std::string_view message,
               const std::optional<FailureDetail>& detail) {
  std::string line = "tav: ";
  for (const char c : message) {
    if (c != '\a') line += c;
  }
  if (detail) {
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

}  // namespace tav
