#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "drives/directory_drive.h"

namespace tav {

// What the path of a mapping leads to on the host.
enum class PathKind {
  kDirectory,
  kImage,    // a file that can hold a disk image (on POSIX a regular file or a block device)
  kMissing,  // nothing by that name
  kRefused,  // the host will not say
  kOther,    // something that is neither (a socket, a character device)
};
struct PathLook {
  PathKind kind = PathKind::kMissing;
  std::string path;    // what the drive opens: the path as given, or the platform's full form of it
  std::string reason;  // why it is no directory or image, in the system's words
};

// Where a drive over a host directory stands, in the form the platform compares its paths in.
struct DirectoryPlace {
  std::string directory;
  // When the drive is not the root of its file system (a mapped subdirectory, a SUBST drive):
  // the directory it stands for, which the drive that holds it names in its parameter block.
  std::optional<std::string> standsFor;
  // Where the drive starts when the run does not start on it: the directory the host keeps
  // current for its letter; none for its root.
  std::optional<std::string> keptDirectory;
};

struct HostDirectory {
  std::unique_ptr<DirectoryDrive> drive;
  DirectoryPlace place;
};

// The platform below the mapping rules: how it looks at a path, opens a directory as a drive and
// compares its paths.
class MappingHost {
 public:
  virtual ~MappingHost() = default;

  virtual PathLook LookAt(const std::string& path) = 0;
  // The drive of a directory that LookAt found, by the path it gave.
  virtual HostDirectory OpenDirectory(const std::string& path) = 0;
  // The drive of a letter no variable maps; none when the letter has none.
  virtual std::optional<HostDirectory> UnmappedDrive(int drive) = 0;
  // How much of `path` the directory `directory` covers when it holds `path` (both in the form of
  // DirectoryPlace), else 0; a deeper directory covers more.
  virtual size_t HeldLength(const std::string& directory, const std::string& path) const = 0;
  // The process's working directory, as the host named it, in the form of DirectoryPlace.
  virtual std::string WorkingPlace(const std::string& workingDirectory) const = 0;
};

}  // namespace tav
