#include "machine_setup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "drives/absent_drive.h"
#include "drives/fat/image_drive.h"
#include "drives/host/drive.h"
#include "drives/host/paths.h"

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

// A directory is a host drive, a regular file or a block device a FAT image; a path that does
// not lead anywhere is a drive without medium, whose failures name the mapping.
std::unique_ptr<Drive> OpenDrive(const std::string& path, int drive,
                                 std::vector<HostMapping>& hosts) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    const int code = error == EACCES || error == EPERM ? failure::kAccessError : failure::kNotReady;
    return std::make_unique<AbsentDrive>(
        FailureDetail{MappingName(drive, path), std::strerror(error)}, code);
  }
  if (S_ISDIR(info.st_mode)) {
    std::unique_ptr<HostDrive> host = OpenHostDrive(path);
    hosts.push_back({drive, host.get()});
    return host;
  }
  if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) return OpenFatImageDrive(path);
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
