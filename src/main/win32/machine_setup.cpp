/*
 * Passes the caller's environment lookup and the process's directory to MakeMappedMachine, with a
 * Windows mapping host that lives only for the call.
 */
#include "main/win32/machine_setup.h"

#include "drive_mapping/mapped_machine.h"
#include "drive_mapping/win32/win32_mapping_host.h"
#include "drives/win32/host_paths.h"

namespace tav {

std::unique_ptr<DosMachine> MakeWin32Machine(
    Platform& platform, const std::function<std::optional<std::string>(std::string_view)>& getenv) {
  Win32MappingHost host;
  return MakeMappedMachine(platform, host, {getenv, ProcessDirectory()});
}

}  // namespace tav
