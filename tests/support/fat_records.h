#pragma once

#include <string>

#include "dos/drive.h"
#include "support/fat_image_file.h"

namespace tav::test {

// Makes the entry `name` of the directory `dir` of a FAT image a plain subdirectory that starts
// where the directory `target` starts (FAT32's root at its cluster, the others' root at none),
// as a damaged disk does. Each directory of the paths must fit in its first cluster.
void RelinkFatDirectory(FatImageFile& image, const DosPath& dir, const std::string& name,
                        const DosPath& target);

}  // namespace tav::test
