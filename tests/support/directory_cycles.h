#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dos/drive.h"
#include "support/fat_image_file.h"

namespace tav::test {

// Image drives whose subdirectory entries (FAT) or records (CD) are made to lead back into their
// own path: a subdirectory that starts where its own directory, a directory above it or the root
// starts.
struct CycleCase {
  const char* name;
  std::string fixture;  // a FAT image or a CD image ("cdrom")
  DosPath dir;          // where the damaged entry lies
  std::string entry;    // made a subdirectory
  DosPath target;       // where it starts
};
// The text never ends in a backslash: CMake's test discovery would take it for a line continuation.
void PrintTo(const CycleCase& c, std::ostream* os);

// "A:\DOCS\INNER" for {"DOCS", "INNER"}.
std::string DrivePathText(const DosPath& path);

// What a walk prints on entering `dir`: its heading under /E, its row under /DT.
std::string EnteredText(const std::string& option, const DosPath& dir);

// Points the entry `name` of `dir` of a FAT or CD image at where the directory `target` starts.
void Relink(FatImageFile& image, const DosPath& dir, const std::string& name,
            const DosPath& target);

// Each case's fixture decompressed and damaged.
class DirectoryCycleTest : public testing::TestWithParam<CycleCase> {
 protected:
  DirectoryCycleTest();
  DosPath CyclePath() const;

  FatImageFile image_;
};

// The cases on FAT12, FAT16, FAT32 and CD images.
std::vector<CycleCase> DirectoryCycleCases();

}  // namespace tav::test
