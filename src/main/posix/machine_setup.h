#pragma once

#include <memory>

#include "dos/machine.h"
#include "dos/platform.h"
#include "drive_mapping/mapped_machine.h"

namespace tav {

// The machine over the host: drives from TAVDRIVE_<letter> (a directory is a host drive, a regular
// file or block device a disk image, "PATH#N" partition N of the image PATH when no file has that
// name, a missing path a drive without medium, an empty value no drive; C: is "/" unless mapped),
// and the start state taken from the working directory: the deepest mapped directory that holds it,
// else C: (or the lowest mapped letter) at its root.
std::unique_ptr<DosMachine> MakeMachine(Platform& platform, const ProcessEnvironment& env);

}  // namespace tav
