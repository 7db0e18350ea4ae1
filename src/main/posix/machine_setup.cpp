/*
 * Builds the machine through MakeMappedMachine, with a POSIX mapping host that lives only for the
 * call.
 */
#include "main/posix/machine_setup.h"

#include "drive_mapping/posix/posix_mapping_host.h"

namespace tav {

std::unique_ptr<DosMachine> MakeMachine(Platform& platform, const ProcessEnvironment& env) {
  PosixMappingHost host;
  return MakeMappedMachine(platform, host, env);
}

}  // namespace tav
