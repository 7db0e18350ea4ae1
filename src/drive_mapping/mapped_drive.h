#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/drive.h"
#include "drive_mapping/holding_drive.h"
#include "drive_mapping/mapping_host.h"

namespace tav {

// The drive of a letter (0 = A) from its variable's `value`: a directory is a host drive, an
// image file a disk image, "PATH#N" (when nothing has that very name) partition N of the image
// PATH, "PATH#MEMBER" and "PATH#MEMBER#N" the disk image in the archive PATH's member, a path that
// leads nowhere a drive without medium whose failures name the mapping. Without a value the letter
// is what the host has for it; none when it has nothing, and for an empty value. A drive over a
// directory is added to `directories`.
std::unique_ptr<Drive> OpenLetter(MappingHost& host, int letter,
                                  const std::optional<std::string>& value,
                                  std::vector<LetterDirectory>& directories);

}  // namespace tav
