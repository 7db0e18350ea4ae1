/*
 * Damages FAT and CD images so that a subdirectory leads back into its own path, and supplies the
 * cases and texts for tests that walk them. Each DirectoryCycleTest builds its image from the
 * case's fixture and then relinks one entry, so the cycle is in place before the test body runs.
 */
#include "support/directory_cycles.h"

#include "drives/bytes/file_bytes.h"
#include "drives/iso/iso_volume.h"
#include "support/fat_records.h"
#include "support/iso_records.h"

namespace tav::test {

void PrintTo(const CycleCase& c, std::ostream* os) {
  DosPath entry = c.dir;
  entry.push_back(c.entry);
  *os << c.fixture << ": " << DrivePathText(entry) << " led back to " << DrivePathText(c.target);
}

// The prefix already ends in a backslash, so the first component gets none before it. An empty
// path, the root, gives "A:\".
std::string DrivePathText(const DosPath& path) {
  std::string text = "A:\\";
  for (size_t i = 0; i < path.size(); ++i) text += (i == 0 ? "" : "\\") + path[i];
  return text;
}

// Any option but "/E" gets the row form. Its line end keeps the text for A:\ONE from matching
// inside the row for A:\ONE\TWO.
std::string EnteredText(const std::string& option, const DosPath& dir) {
  return option == "/E" ? "Directory of " + DrivePathText(dir) : DrivePathText(dir) + "\r\n";
}

void Relink(FatImageFile& image, const DosPath& dir, const std::string& name,
            const DosPath& target) {
  // The image's content decides the format, not the fixture's name. A CD record is given the
  // target's extent, while the FAT helper takes the target's path.
  if (IsIso9660(*OpenFileBytes(image.path()))) {
    RelinkIsoDirectory(image, dir, name, IsoDirectoryExtent(image, target));
  } else {
    RelinkFatDirectory(image, dir, name, target);
  }
}

DirectoryCycleTest::DirectoryCycleTest() : image_(GetParam().fixture) {
  Relink(image_, GetParam().dir, GetParam().entry, GetParam().target);
}

// The path of the relinked entry itself, not of the directory it leads to.
DosPath DirectoryCycleTest::CyclePath() const {
  DosPath path = GetParam().dir;
  path.push_back(GetParam().entry);
  return path;
}

std::vector<CycleCase> DirectoryCycleCases() {
  return {
      CycleCase{"Fat12SubdirectoryIntoItsOwnDirectory", "floppy12", {"DOCS"}, "INNER", {"DOCS"}},
      CycleCase{"Fat16EntryIntoItsOwnDirectory", "hd16", {"DOS"}, "EDIT.COM", {"DOS"}},
      CycleCase{
          "Fat32SubdirectoryIntoItsOwnDirectory", "fat32", {"ONE", "TWO"}, "THREE", {"ONE", "TWO"}},
      CycleCase{"Fat32SubdirectoryIntoADirectoryAboveIt",
                "fat32",
                {"ONE", "TWO", "THREE"},
                "FOUR",
                {"ONE"}},
      CycleCase{"Fat32SubdirectoryIntoTheRoot", "fat32", {"ONE"}, "TWO", {}},
      CycleCase{"Fat32RootEntryIntoTheRoot", "fat32", {}, "ONE", {}},
      CycleCase{"CdSubdirectoryIntoItsOwnDirectory", "cdrom", {"DOCS"}, "DEEPER", {"DOCS"}},
      CycleCase{
          "CdSubdirectoryIntoADirectoryAboveIt", "cdrom", {"DOCS", "DEEPER"}, "DEEPEST", {"DOCS"}},
      CycleCase{"CdSubdirectoryIntoTheRoot", "cdrom", {"DOCS"}, "DEEPER", {}},
      CycleCase{"CdRootEntryIntoTheRoot", "cdrom", {}, "EMPTY", {}},
  };
}

}  // namespace tav::test
