/*
 * Ends the run with status kOk when a drive matches a skip option that is set: the target drive is
 * held against skipRemovable alone, the listing drive against the network and logical options too.
 */
#include "cmdline/drive_exclusions.h"

#include "dos/calls.h"
#include "state/end_program.h"
#include "state/exit_status.h"

namespace tav {

void ExcludeTargetDrive(RunState& run) {
  if (run.options.skipRemovable && IsRemovableDrive(run.dos, run.location.targetDrive)) {
    EndProgram(exit_status::kOk);
  }
}

void ExcludeListingDrive(RunState& run) {
  const OptionState& o = run.options;
  const std::string& drive = run.location.listDrive;
  // Each option is tested before its query, so an unset one asks nothing of the drive.
  if ((o.skipRemovable && IsRemovableDrive(run.dos, drive)) ||
      (o.skipNetwork && IsRemoteDrive(run.dos, drive)) ||
      (o.skipLogical && IsLogicalDrive(run.dos, drive))) {
    EndProgram(exit_status::kOk);
  }
}

}  // namespace tav
