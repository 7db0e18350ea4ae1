#pragma once

#include "drive_mapping/mapping_host.h"

namespace tav {

// The mapping rules on POSIX: a path as stat(2) sees it, a directory as a host drive, paths
// compared with every link resolved; C: is the host's root "/" unless mapped, and no other letter
// exists unless mapped.
class PosixMappingHost final : public MappingHost {
 public:
  PathLook LookAt(const std::string& path) override;
  HostDirectory OpenDirectory(const std::string& path) override;
  std::optional<HostDirectory> UnmappedDrive(int drive) override;
  size_t HeldLength(const std::string& directory, const std::string& path) const override;
  std::string WorkingPlace(const std::string& workingDirectory) const override;
};

}  // namespace tav
