#pragma once

#include <optional>
#include <string>

#include "dos/drive.h"

namespace tav {

// A drive that shows a host directory, on POSIX or on Windows: what the drive mapping sets up on
// it once every letter is known.
class DirectoryDrive : public Drive {
 public:
  // Makes this drive's parameter block name another drive (0 = A): the one that holds the
  // directory it stands for.
  virtual void NameParameterBlockDrive(int drive) = 0;
  // The DOS path of a host directory at or below the drive's directory; none when it lies
  // elsewhere or the way to it cannot be read. The directory itself is named as its parent lists
  // it, and need not be readable: a working directory the host refuses stays the current one, and
  // fails when it is listed, as any refused directory does. One its parent no longer lists (removed
  // since) keeps its host name, which an access meets as any directory gone.
  virtual std::optional<DosPath> DosPathOf(const std::string& hostPath) = 0;
};

}  // namespace tav
