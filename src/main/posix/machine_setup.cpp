#include "main/posix/machine_setup.h"

#include "drive_mapping/posix/posix_mapping_host.h"
#include "drives/host/paths.h"

namespace tav {

// A working directory that was removed has no real path, and is named as the kernel gave it.
std::unique_ptr<DosMachine> MakeMachine(Platform& platform, const ProcessEnvironment& env) {
  PosixMappingHost host;
  std::string workingDirectory = RealPathOf(env.workingDirectory);
  if (workingDirectory.empty()) workingDirectory = env.workingDirectory;
  return MakeMappedMachine(platform, host, {env.getenv, workingDirectory});
}

}  // namespace tav
