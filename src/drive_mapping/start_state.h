#pragma once

#include <string>
#include <vector>

#include "dos/machine.h"
#include "drive_mapping/holding_drive.h"
#include "drive_mapping/mapping_host.h"

namespace tav {

// The machine's start state: the drive whose directory holds the working directory (the deepest
// one) at the DOS form of it; when none holds it, C: (else the lowest letter there is) at its
// root. Every other drive starts at the directory the host keeps for its letter, if any.
void EnterStartState(DosMachine& machine, const MappingHost& host,
                     const std::vector<LetterDirectory>& directories,
                     const std::string& workingDirectory);

}  // namespace tav
