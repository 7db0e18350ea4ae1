#include "run/fatal_trap.h"

#include <new>
#include <string>

#include "dos/failure.h"
#include "output/error_lines.h"
#include "output/palette.h"
#include "run/start_state.h"
#include "state/end_program.h"
#include "state/exit_status.h"

namespace tav {

namespace {

constexpr int kTrapColor = color::kRed;

std::string FailureWords(int code) {
  if (code == own_failure::kOutOfMemory) return "out of memory";
  return std::string(FailureName(code));
}

[[noreturn]] void GenericReport(RunState& run, int code,
                                const std::optional<FailureDetail>& detail) {
  run.console.SetColor(kTrapColor);
  const std::string line =
      "Fatal error: " + FailureWords(code) + " (code " + std::to_string(code) + ")";
  run.console.PrintLine(line);
  TellError(run, line, detail);
  EndProgram(exit_status::kFailure);
}

// A message of the trap's own, with the bell directly after its text when it rings.
void TrapMessage(RunState& run, std::string_view text, bool bell,
                 const std::optional<FailureDetail>& detail) {
  std::string line(text);
  // The bell goes to the screen only; TellError gets the text without it.
  if (bell) line += '\a';
  run.console.PrintLine(line);
  TellError(run, text, detail);
}

[[noreturn]] void AnswerCode(RunState& run, int code, const std::optional<FailureDetail>& detail) {
  run.console.SetColor(kTrapColor);
  if (code == failure::kDeviceFault) {
    // The message goes out before the restoration, so it is already shown if restoring throws and
    // a generic report follows.
    TrapMessage(run, "Disk Drive Error", true, detail);
    RestoreStartState(run);
  } else if (code == failure::kAccessError) {
    TrapMessage(run, "Disk Access Error", true, detail);
    RestoreStartState(run);
  } else if (code == failure::kPathNotFound) {
    // The listing drive's directory stays as the failed change left it.
    TrapMessage(run, "Invalided Pathway.......", true, detail);
    ReturnToStartDrive(run);
  } else if (code == failure::kDeviceTimeout || code == failure::kNotReady) {
    // A drive that is not ready cannot be trusted with the restoration either.
    TrapMessage(run, "Disk Drive not ready!", false, detail);
  } else if (code == failure::kUnknownMedia) {
    TrapMessage(run, "Check your disk!!!!  Media Error reported!", false, detail);
    RestoreStartState(run);
  } else {
    // Here the restoration comes first: if it throws, only the new failure is reported, by
    // FatalTrap.
    RestoreStartState(run);
    GenericReport(run, code, detail);
  }
  EndProgram(exit_status::kFailure);
}

}  // namespace

void FatalTrap(RunState& run, int code, const std::optional<FailureDetail>& detail) {
  // A failure while the trap itself restores is not trapped again.
  try {
    AnswerCode(run, code, detail);
  } catch (const DosFailure& again) {
    GenericReport(run, again.code(), again.detail());
  } catch (const std::bad_alloc&) {
    GenericReport(run, own_failure::kOutOfMemory, std::nullopt);
  }
}

}  // namespace tav
