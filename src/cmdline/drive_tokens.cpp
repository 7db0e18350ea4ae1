#include "cmdline/drive_tokens.h"

#include "output/error_lines.h"
#include "state/exit_status.h"
#include "text/cp437_to_utf8.h"
#include "text/dos_case.h"

namespace tav {

namespace {

void SkipListing(RunState& run) {
  run.location.skipListing = true;
  run.location.skipStatus = exit_status::kBadArgument;
}

}  // namespace

bool ParseTargetDrive(RunState& run) {
  const std::string& token = run.location.targetToken;
  if (token.empty()) return false;
  if (token.size() == 1) {
    run.console.PrintLine("Target drive unspecified");
    TellError(run, "Target drive unspecified");
    SkipListing(run);
    return false;
  }
  const char letter = DosUpper(token[1]);
  if (letter < 'A' || letter > 'Z') {
    // The screen says nothing here; standard error at least tells why nothing was listed.
    TellError(run, "Target drive \"" + Cp437TextToUtf8(std::string(1, letter)) +
                       "\" is not a drive letter");
    SkipListing(run);
    return false;
  }
  run.location.targetDrive = std::string{letter, ':'};
  return true;
}

// The letter before the first colon is not checked here: the free-space query rejects a drive
// that does not exist when it is also the target drive.
void ParseDriveLetter(RunState& run) {
  std::string& pattern = run.location.pattern;
  const size_t p = pattern.find(':');
  if (p == std::string::npos) return;
  if (p == 0) {
    run.console.PrintLine("No drive specified !");
    return;
  }
  run.location.listDrive = std::string{DosUpper(pattern[p - 1]), ':'};
  pattern.erase(p - 1, 2);
}

}  // namespace tav
