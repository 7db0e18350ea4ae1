#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dos/machine.h"
#include "dos/platform.h"
#include "drive_mapping/mapping_host.h"

namespace tav {

// What the host tells about the process: its environment and working directory (in the form of
// DirectoryPlace).
struct ProcessEnvironment {
  std::function<std::optional<std::string>(std::string_view)> getenv;
  std::string workingDirectory;
};

// The machine over the host's drives: every letter as TAVDRIVE_<letter> maps it (OpenLetter),
// the drives that stand for a directory of another drive naming it (NameHoldingDrives), and the
// start state taken from the working directory (EnterStartState).
std::unique_ptr<DosMachine> MakeMappedMachine(Platform& platform, MappingHost& host,
                                              const ProcessEnvironment& env);

}  // namespace tav
