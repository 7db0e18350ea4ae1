#pragma once

#include <cstdint>

#include "drive_mapping/mapping_host.h"

namespace tav {

// The mapping rules on Windows: a path as GetFileAttributesW sees it in its full form, a
// directory as a drive of that directory, paths compared as Windows compares names. Every letter
// Windows has is that letter's drive unless mapped; a SUBST drive stands for the directory it was
// made of, and starts, like every real drive, at the directory Windows keeps current for it.
class Win32MappingHost final : public MappingHost {
 public:
  Win32MappingHost();

  PathLook LookAt(const std::string& path) override;
  HostDirectory OpenDirectory(const std::string& path) override;
  std::optional<HostDirectory> UnmappedDrive(int drive) override;
  size_t HeldLength(const std::string& directory, const std::string& path) const override;
  std::string WorkingPlace(const std::string& workingDirectory) const override;

 private:
  uint32_t letters_;
};

}  // namespace tav
