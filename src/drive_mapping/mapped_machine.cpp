/*
 * Builds the machine in a fixed order: open every letter, link the drives over directories to
 * their holders, hand the drives to the machine, then set where it starts. The list of directories
 * filled by the first step serves the second and the last.
 */
#include "drive_mapping/mapped_machine.h"

#include <utility>
#include <vector>

#include "drive_mapping/drive_variable.h"
#include "drive_mapping/holding_drive.h"
#include "drive_mapping/mapped_drive.h"
#include "drive_mapping/start_state.h"

namespace tav {

std::unique_ptr<DosMachine> MakeMappedMachine(Platform& platform, MappingHost& host,
                                              const ProcessEnvironment& env) {
  DriveTable drives;
  std::vector<LetterDirectory> directories;
  for (int letter = 0; letter < static_cast<int>(drives.size()); ++letter) {
    drives[static_cast<size_t>(letter)] =
        OpenLetter(host, letter, env.getenv(DriveVariable(letter)), directories);
  }
  // Waits for the whole loop, as the drive holding a directory may have a later letter.
  NameHoldingDrives(host, directories);
  auto machine = std::make_unique<DosMachine>(platform, std::move(drives));
  EnterStartState(*machine, host, directories, host.WorkingPlace(env.workingDirectory));
  return machine;
}

}  // namespace tav
