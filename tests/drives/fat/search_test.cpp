/*
 * Runs the shared drive conformance suite on a FAT drive whose image is in memory, then checks
 * which directory entries a DOS search returns for a given attribute mask. Each mask case opens
 * its fixture from an image file, mounts it as drive A of its own test machine and collects names
 * through FindFirst and FindNext. The mount has to come before the search, since the patterns
 * begin with A:. The names must match the expected list in order as well as content.
 */
#include <gmock/gmock.h>

#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "dos/calls.h"
#include "drives/bytes/byte_source.h"
#include "drives/bytes/memory_bytes.h"
#include "drives/fat/image_drive.h"
#include "support/case_name.h"
#include "support/drive_conformance.h"
#include "support/fat_image_file.h"
#include "support/test_machine.h"

namespace tav::test {
namespace {

// The conformance image is read from memory: the file path is what the other image tests read.
std::unique_ptr<Drive> FatConformanceDrive() {
  // The drive is given a function that makes its bytes, not the bytes themselves, so the fixture
  // is fetched when that function is called.
  return std::make_unique<FatImageDrive>(
      [] { return MemoryBytes(FatFixtureBytes("conformance")); });
}

INSTANTIATE_TEST_SUITE_P(FatImage, DriveConformance,
                         testing::Values(ConformanceDrive{"FatImage", FatConformanceDrive, true}),
                         ConformanceName);

struct MaskCase {
  const char* name;
  std::string fixture;
  std::string pattern;
  int mask;
  std::vector<std::string> names;  // none: the search finds nothing (status 2)
};
// GoogleTest calls this to describe the parameter. Hex, upper case and the fill character stay set
// on the stream, so they are put back for whatever is printed next; the width lasts for one value.
// Mask 8 prints as 08h.
void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.fixture << ' ' << c.pattern << " with mask " << std::hex << std::uppercase
      << std::setfill('0') << std::setw(2) << c.mask << 'h' << std::dec << std::nouppercase
      << std::setfill(' ');
}

class FatImageMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(FatImageMaskTest, TheMaskChoosesTheEntries) {
  const MaskCase& c = GetParam();
  FatImageFile image(c.fixture);
  TestMachine machine;
  machine.SetDrive('A', OpenFatImageDrive(image.path()));
  DosServices& dos = machine.Machine();
  std::vector<std::string> names;
  SearchStatus status = dos.FindFirst(c.pattern, c.mask);
  // An empty list means that the very first search must fail, as for hd16 with mask 0x08.
  EXPECT_EQ(status, c.names.empty() ? SearchStatus::kFileNotFound : SearchStatus::kFound);
  // FindFirst has already found an entry, so its name is taken before FindNext moves on. Any
  // status but kFound ends the loop.
  for (; status == SearchStatus::kFound; status = dos.FindNext())
    names.push_back(FoundNameText(dos));
  EXPECT_THAT(names, testing::ElementsAreArray(c.names));
}

// A mask of exactly 0x08 gives the label alone, even from a subdirectory; with other bits beside
// it, as in 0x09, no label appears. Other masks add to the ordinary files, and an entry needs each
// of its hidden, system and directory bits in the mask: HIDDEN.SYS is missing with 0x02 and
// appears with 0x06, and INNER needs 0x12. RDONLY.DAT appears even with mask 0.
INSTANTIATE_TEST_SUITE_P(
    Images, FatImageMaskTest,
    testing::Values(
        MaskCase{"Floppy12LabelInTheRoot", "floppy12", "A:\\*.*", 0x08, {"FLOPPY12"}},
        MaskCase{"Floppy12LabelFromASubdirectory", "floppy12", "A:\\DOCS\\*.*", 0x08, {"FLOPPY12"}},
        MaskCase{"Floppy12AllAttributes",
                 "floppy12",
                 "A:\\*.*",
                 0x3F,
                 {"README.TXT", "HIDDEN.SYS", "RDONLY.DAT", "LONGFI~1.TEX", "PLAIN", "LOWER.TXT",
                  "DOCS"}},
        MaskCase{"Floppy12NoAttributes",
                 "floppy12",
                 "A:\\*.*",
                 0x00,
                 {"README.TXT", "RDONLY.DAT", "LONGFI~1.TEX", "PLAIN", "LOWER.TXT"}},
        MaskCase{"Floppy12LabelBitAmongOthers",
                 "floppy12",
                 "A:\\*.*",
                 0x09,
                 {"README.TXT", "RDONLY.DAT", "LONGFI~1.TEX", "PLAIN", "LOWER.TXT"}},
        MaskCase{"Floppy12HiddenWithoutSystem",
                 "floppy12",
                 "A:\\*.*",
                 0x02,
                 {"README.TXT", "RDONLY.DAT", "LONGFI~1.TEX", "PLAIN", "LOWER.TXT"}},
        MaskCase{"Floppy12HiddenAndSystem",
                 "floppy12",
                 "A:\\*.*",
                 0x06,
                 {"README.TXT", "HIDDEN.SYS", "RDONLY.DAT", "LONGFI~1.TEX", "PLAIN", "LOWER.TXT"}},
        MaskCase{"Floppy12DirectoriesWithoutHidden",
                 "floppy12",
                 "A:\\DOCS\\*.*",
                 0x10,
                 {".", "..", "NOTE.TXT"}},
        MaskCase{"Floppy12HiddenDirectories",
                 "floppy12",
                 "A:\\DOCS\\*.*",
                 0x12,
                 {".", "..", "INNER", "NOTE.TXT"}},
        MaskCase{"Floppy12ShortFormOfALongName", "floppy12", "A:\\LONG*.*", 0x3F, {"LONGFI~1.TEX"}},
        MaskCase{"Hd16WithoutLabel", "hd16", "A:\\*.*", 0x08, {}},
        MaskCase{"Hd16Pattern", "hd16", "A:\\*.COM", 0x00, {"COMMAND.COM"}},
        MaskCase{"Fat32Label", "fat32", "A:\\*.*", 0x08, {"VOLUMELA.BEL"}},
        MaskCase{"Fat32QuestionMarkInAWideDirectory",
                 "fat32",
                 "A:\\WIDE\\FILE6?.*",
                 0x00,
                 {"FILE60.DAT"}},
        MaskCase{"Fat32SmallLabel", "fat32small", "A:\\*.*", 0x08, {"DEEPTREE.9"}},
        MaskCase{"Fat32SmallEmptyRoot", "fat32small", "A:\\*.*", 0x3F, {}},
        MaskCase{"Sector4kLabel", "sector4k", "A:\\*.*", 0x08, {"SECTOR4K"}},
        MaskCase{"Sector4kSubdirectory", "sector4k", "A:\\SUB\\*.*", 0x3F, {".", "..", "FIVE.K"}}),
    test::CaseName());

}  // namespace
}  // namespace tav::test
