#include "run/start_state.h"

namespace tav {

void RestoreStartState(RunState& run) {
  if (!run.location.listDriveStartDir.empty()) {
    run.dos.ChangeDirectory(run.location.listDriveStartDir);
  }
  ReturnToStartDrive(run);
}

// Nothing recorded means nothing was changed yet, so there is nothing to put back.
void ReturnToStartDrive(RunState& run) {
  if (!run.location.startDrive.empty()) run.dos.SelectDrive(run.location.startDrive);
  if (!run.location.startDir.empty()) run.dos.ChangeDirectory(run.location.startDir);
}

}  // namespace tav
