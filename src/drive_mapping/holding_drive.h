#pragma once

#include <vector>

#include "drive_mapping/mapping_host.h"
#include "drives/directory_drive.h"

namespace tav {

// A letter that shows a host directory.
struct LetterDirectory {
  int letter = 0;  // 0 = A
  DirectoryDrive* drive = nullptr;
  DirectoryPlace place;
};

// The letter whose directory holds `path` most closely (the deepest one), `except` left out; none
// when no letter holds it.
const LetterDirectory* DeepestHolder(const MappingHost& host,
                                     const std::vector<LetterDirectory>& directories,
                                     const std::string& path, int except = -1);

// A drive that stands for a directory within a file system names in its parameter block, as DOS
// does for such a drive, the drive that holds that directory (the deepest other one), else a
// drive that no letter is; either way it is a logical drive, C: as much as any other.
void NameHoldingDrives(const MappingHost& host, const std::vector<LetterDirectory>& directories);

}  // namespace tav
