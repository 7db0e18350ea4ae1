#include "machine_setup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "drives/absent_drive.h"
#include "drives/host/drive.h"
#include "drives/host/paths.h"
#include "drives/image/disk_image_drive.h"

namespace tav {
namespace {

constexpr int kDriveC = 2;

// A letter mapped onto a host directory.
struct HostMapping {
  int drive = 0;
  HostDrive* host = nullptr;
};

// How many characters of `path` the directory `root` covers when it holds `path`, else 0.
size_t HeldLength(const std::string& root, const std::string& path) {
  return PathBelow(root, path) ? root.size() : 0;
}

// An unset letter is not mapped, and neither is one set to ""; C: is the host root by default.
std::optional<std::string> MappedPath(const ProcessEnvironment& env, int drive) {
  std::optional<std::string> path = env.getenv(std::string("TAVDRIVE_") + char('A' + drive));
  if (!path) return drive == kDriveC ? std::optional<std::string>("/") : std::nullopt;
  if (path->empty()) return std::nullopt;
  return path;
}

std::string MappingName(int drive, const std::string& path) {
  return std::string("TAVDRIVE_") + char('A' + drive) + "=" + path;
}

bool IsImage(const struct stat& info) {
  return S_ISREG(info.st_mode) || S_ISBLK(info.st_mode);
}

// A partition of an image: "PATH#N", where PATH is an image and N a number (which saturates, so
// that a number beyond any table is still "no such partition").
struct PartitionMapping {
  std::string image;
  uint32_t number = 0;
};
std::optional<PartitionMapping> PartitionOf(const std::string& path) {
  const size_t hash = path.rfind('#');
  if (hash == std::string::npos || hash + 1 == path.size()) return std::nullopt;
  uint64_t number = 0;
  for (size_t at = hash + 1; at < path.size(); ++at) {
    if (path[at] < '0' || path[at] > '9') return std::nullopt;
    number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(path[at] - '0'), UINT32_MAX);
  }
  struct stat info;
  PartitionMapping mapping{path.substr(0, hash), static_cast<uint32_t>(number)};
  if (stat(mapping.image.c_str(), &info) != 0 || !IsImage(info)) return std::nullopt;
  return mapping;
}

// A directory is a host drive, a regular file or a block device a disk image, "PATH#N" (when no
// file has that name) partition N of the image PATH; a path that does not lead anywhere is a
// drive without medium, whose failures name the mapping.
std::unique_ptr<Drive> OpenDrive(const std::string& path, int drive,
                                 std::vector<HostMapping>& hosts) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    if (std::optional<PartitionMapping> partition = PartitionOf(path)) {
      return OpenDiskImageDrive(partition->image, partition->number);
    }
    const int code = error == EACCES || error == EPERM ? failure::kAccessError : failure::kNotReady;
    return std::make_unique<AbsentDrive>(
        FailureDetail{MappingName(drive, path), std::strerror(error)}, code);
  }
  if (S_ISDIR(info.st_mode)) {
    std::unique_ptr<HostDrive> host = OpenHostDrive(path);
    hosts.push_back({drive, host.get()});
    return host;
  }
  if (IsImage(info)) return OpenDiskImageDrive(path);
  return std::make_unique<AbsentDrive>(
      FailureDetail{MappingName(drive, path), "neither a directory nor a disk image"});
}

// A host drive that stands for a directory within a file system names, as DOS does for such a
// drive, the drive that holds that directory (the deepest other mapping), else C:.
void NameHoldingDrives(const std::vector<HostMapping>& hosts) {
  for (const HostMapping& logical : hosts) {
    if (logical.host->IsFileSystemRoot()) continue;
    int holder = kDriveC;
    size_t deepest = 0;
    for (const HostMapping& other : hosts) {
      const size_t held = HeldLength(other.host->RealDirectory(), logical.host->RealDirectory());
      if (other.drive != logical.drive && held > deepest) {
        deepest = held;
        holder = other.drive;
      }
    }
    logical.host->NameParameterBlockDrive(holder);
  }
}

// The mapping that holds the working directory (the deepest one), or none.
const HostMapping* HoldingMapping(const std::vector<HostMapping>& hosts,
                                  const std::string& workingDirectory) {
  const HostMapping* holding = nullptr;
  size_t deepest = 0;
  for (const HostMapping& mapping : hosts) {
    const size_t held = HeldLength(mapping.host->RealDirectory(), workingDirectory);
    if (held > deepest) {
      deepest = held;
      holding = &mapping;
    }
  }
  return holding;
}

}  // namespace

std::unique_ptr<DosMachine> MakeMachine(Platform& platform, const ProcessEnvironment& env) {
  DriveTable drives;
  std::vector<HostMapping> hosts;
  int lowest = -1;
  for (int drive = 0; drive < 26; ++drive) {
    const std::optional<std::string> path = MappedPath(env, drive);
    if (!path) continue;
    drives[static_cast<size_t>(drive)] = OpenDrive(*path, drive, hosts);
    if (lowest < 0) lowest = drive;
  }
  NameHoldingDrives(hosts);
  int start = (drives[kDriveC] || lowest < 0) ? kDriveC : lowest;
  DosPath directory;
  const std::string workingDirectory = RealPathOf(env.workingDirectory);
  if (const HostMapping* holding = HoldingMapping(hosts, workingDirectory)) {
    start = holding->drive;
    directory = holding->host->DosPathOf(workingDirectory).value_or(DosPath{});
  }
  auto machine = std::make_unique<DosMachine>(platform, std::move(drives));
  machine->SetStartState(start, std::move(directory));
  return machine;
}

}  // namespace tav
