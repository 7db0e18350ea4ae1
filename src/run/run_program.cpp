#include "run/run_program.h"

#include <new>

#include "console/output_sink.h"
#include "dos/failure.h"
#include "run/fatal_trap.h"
#include "run/main_driver.h"
#include "run/start_state.h"
#include "state/end_program.h"
#include "state/exit_status.h"
#include "state/run_state.h"

namespace tav {

namespace {

// The driver, then the restoration of the start state, which a break of the listing gets too.
[[noreturn]] void DriveAndRestore(RunState& run, OptionState& options) {
  try {
    MainDriver(run, options);
  } catch (const ListingBroken&) {
    RestoreStartState(run);
    EndProgram(exit_status::kBroken);
  }
  RestoreStartState(run);
  // An argument stop skips the listing with a status of its own; a listing ends with 0, or with
  // a failure when the host refused some of it.
  if (run.location.skipListing) EndProgram(run.location.skipStatus);
  EndProgram(run.totals.leftOutDirectories == 0 ? exit_status::kOk : exit_status::kFailure);
}

// Runs the driver and the restoration under the trap; every way out arrives as a ProgramEnd.
int RunUnderTrap(RunState& run, OptionState& options) {
  try {
    try {
      DriveAndRestore(run, options);
    } catch (const DosFailure& failed) {
      FatalTrap(run, failed.code(), failed.detail());
    } catch (const std::bad_alloc&) {
      FatalTrap(run, own_failure::kOutOfMemory);
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

// After a failure that no trap answers; an output that fails as well has nothing more to take.
void FlushWhatWasListed(Console& console) {
  try {
    console.Finish();
  } catch (const OutputClosed&) {
  } catch (const OutputFailed&) {
  }
}

}  // namespace

int RunProgram(DosServices& dos, Console& console, std::ostream& errors) {
  try {
    OptionState options;
    RunState run(dos, console, options, errors);
    const int status = RunUnderTrap(run, options);
    console.Finish();
    return status;
  } catch (const OutputClosed&) {
    return exit_status::kOutputClosed;
  } catch (const OutputFailed& failed) {
    errors << "tav: cannot write standard output: " << failed.what() << '\n' << std::flush;
    return exit_status::kFailure;
  } catch (const std::exception& unforeseen) {
    // A fault of the program's own: what was listed still goes out, and the failure is told once.
    FlushWhatWasListed(console);
    errors << "tav: " << unforeseen.what() << '\n' << std::flush;
    return exit_status::kFailure;
  }
}

}  // namespace tav
