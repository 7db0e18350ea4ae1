#include "run/start_state.h"

#include <string>

#include "dos/failure.h"

namespace tav {
namespace {

// The host may refuse, or have removed, a directory that the drive is at already: the working
// directory the run started in. Going back there puts back nothing, and that refusal is no
// failure of the way out; every other failure is.
void ChangeBackTo(RunState& run, const std::string& directory) {
  if (directory.empty()) return;
  try {
    run.dos.ChangeDirectory(directory);
  } catch (const DosFailure& failed) {
    const bool refused = failed.detail() && (failed.code() == failure::kAccessError ||
                                             failed.code() == failure::kPathNotFound);
    if (!refused || run.dos.GetCurrentDirectory(run.dos.GetCurrentDrive()) != directory) throw;
  }
}

}  // namespace

void RestoreStartState(RunState& run) {
  ChangeBackTo(run, run.location.listDriveStartDir);
  ReturnToStartDrive(run);
}

// Nothing recorded means nothing was changed yet, so there is nothing to put back.
void ReturnToStartDrive(RunState& run) {
  if (!run.location.startDrive.empty()) run.dos.SelectDrive(run.location.startDrive);
  ChangeBackTo(run, run.location.startDir);
}

}  // namespace tav
