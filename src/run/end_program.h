#pragma once

namespace tav {

// Unwinds the run to its entry, which ends the process with this status.
struct ProgramEnd {
  int status;
};

[[noreturn]] inline void EndProgram(int status) {
  throw ProgramEnd{status};
}

}  // namespace tav
