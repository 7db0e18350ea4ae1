#include "cmdline/drive_tokens.h"

#include "output/error_lines.h"
#include "run/exit_status.h"

namespace tav {

namespace {

// "}" wins over "]", which wins over ")", wherever each stands.
size_t FindTargetBracket(const std::string& pattern) {
  for (char bracket : {'}', ']', ')'}) {
    const size_t p = pattern.find(bracket);
    if (p != std::string::npos) return p;
  }
  return std::string::npos;
}

void SkipListing(RunState& run) {
  run.location.skipListing = true;
  run.location.skipStatus = exit_status::kBadArgument;
}

}  // namespace

bool ParseTargetDrive(RunState& run) {
  std::string& pattern = run.location.pattern;
  const size_t p = FindTargetBracket(pattern);
  if (p == std::string::npos) return false;
  if (p + 1 == pattern.size()) {
    run.console.PrintLine("Target drive unspecified");
    TellError(run, "Target drive unspecified");
    SkipListing(run);
    return false;
  }
  const char letter = pattern[p + 1];
  if (letter < 'A' || letter > 'Z') {
    // The screen says nothing here; standard error at least tells why nothing was listed.
    TellError(run, std::string("Target drive \"") + letter + "\" is not a drive letter");
    SkipListing(run);
    return false;
  }
  // The bracket, the letter and whatever one character follows it (the colon of "}t:").
  pattern.erase(p, 3);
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
  run.location.listDrive = std::string{pattern[p - 1], ':'};
  pattern.erase(p - 1, 2);
}

}  // namespace tav
