#include "drive_mapping/posix/posix_mapping_host.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "drives/host/drive.h"
#include "drives/host/paths.h"

namespace tav {
namespace {

constexpr int kDriveC = 2;

}  // namespace

PathLook PosixMappingHost::LookAt(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    const bool refused = error == EACCES || error == EPERM;
    return {refused ? PathKind::kRefused : PathKind::kMissing, path, std::strerror(error)};
  }
  if (S_ISDIR(info.st_mode)) return {PathKind::kDirectory, path, {}};
  if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return {PathKind::kImage, path, {}};
  return {PathKind::kOther, path, {}};
}

// A drive whose directory is not the root of its file system stands for that directory.
HostDirectory PosixMappingHost::OpenDirectory(const std::string& path) {
  std::unique_ptr<HostDrive> drive = OpenHostDrive(path);
  DirectoryPlace place{drive->RealDirectory(), std::nullopt, std::nullopt};
  if (!drive->IsFileSystemRoot()) place.standsFor = place.directory;
  return {std::move(drive), std::move(place)};
}

std::optional<HostDirectory> PosixMappingHost::UnmappedDrive(int drive) {
  if (drive != kDriveC) return std::nullopt;
  return OpenDirectory("/");
}

size_t PosixMappingHost::HeldLength(const std::string& directory, const std::string& path) const {
  return PathBelow(directory, path) ? directory.size() : 0;
}

// A working directory that was removed has no real path, and is named as the kernel gave it.
std::string PosixMappingHost::WorkingPlace(const std::string& workingDirectory) const {
  std::string real = RealPathOf(workingDirectory);
  return real.empty() ? workingDirectory : real;
}

}  // namespace tav
