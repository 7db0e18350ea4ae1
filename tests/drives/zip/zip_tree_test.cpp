#include "drives/zip/zip_tree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dos/name_lookup.h"
#include "dos/types.h"
#include "drives/zip/zip_drive.h"
#include "support/case_name.h"

namespace tav {
namespace {

ZipEntry File(std::string name, uint64_t size = 10, uint64_t packed = 4) {
  ZipEntry entry;
  entry.name = std::move(name);
  entry.madeOn = 3;
  entry.externalAttributes = 0100644u << 16;
  entry.size = size;
  entry.packedBytes = packed;
  entry.date = PackDosDate(1999, 9, 9);
  entry.time = PackDosTime(9, 9, 8);
  return entry;
}

// A directory's entries as "NAME:attributes" in their order.
std::vector<std::string> Names(const ZipListing& listing) {
  std::vector<std::string> names;
  for (const DirEntry& entry : listing.entries) {
    names.push_back(entry.name + ":" + std::to_string(entry.attributes));
  }
  return names;
}

// The listing of the directory at `path` (8.3 names from the root), found as the drive finds it.
const ZipListing& At(const std::vector<ZipListing>& tree, const std::vector<std::string>& path) {
  size_t directory = 0;
  for (const std::string& component : path) {
    const size_t found = tree[directory].FindSubdirectory(component);
    EXPECT_NE(found, kNoEntry) << component;
    if (found == kNoEntry) return tree[0];
    directory = tree[directory].subdirectories[found].directory;
  }
  return tree[directory];
}

// Directories come from the paths of the files as from directory entries; the entries of each are
// in the archive's order, after "." and "..".
TEST(ZipTreeTest, DirectoriesComeFromEntriesAndFromPaths) {
  ZipEntry docs = File("DOCS/", 0, 0);
  docs.externalAttributes = 0040755u << 16;
  docs.date = PackDosDate(2000, 1, 2);
  const std::vector<ZipListing> tree = BuildZipTree(
      {File("SRC/MAIN.C"), docs, File("README.TXT"), File("SRC/LIB/UTIL.C"), File("DOCS/A.TXT")});
  ASSERT_EQ(tree.size(), 4u);
  EXPECT_EQ(Names(tree[0]), (std::vector<std::string>{"SRC:16", "DOCS:16", "README.TXT:32"}));
  EXPECT_EQ(Names(At(tree, {"SRC"})),
            (std::vector<std::string>{".:16", "..:16", "MAIN.C:32", "LIB:16"}));
  EXPECT_EQ(Names(At(tree, {"SRC", "LIB"})),
            (std::vector<std::string>{".:16", "..:16", "UTIL.C:32"}));
  // A directory named only by a path takes the stamp of the entry that named it first; one with
  // an entry of its own, that entry's.
  EXPECT_EQ(tree[0].entries[0].date, PackDosDate(1999, 9, 9));
  EXPECT_EQ(tree[0].entries[1].date, PackDosDate(2000, 1, 2));
  EXPECT_EQ(At(tree, {"DOCS"}).entries[0].date, PackDosDate(2000, 1, 2));
  // The space of a file is what it takes in the archive.
  EXPECT_EQ(tree[0].storedBytes, (std::vector<uint64_t>{0, 0, 4}));
  EXPECT_EQ(tree[0].entries[2].size, 10u);
}

// Nothing lies outside the archive's tree: a path that climbs, starts at the root or names a drive
// is its last component in the root; empty and "." components are passed over.
struct PathCase {
  const char* name;
  std::string stored;
  std::vector<std::string> directory;  // where the file is listed
  std::string listedAs;
};
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.stored;
}

class ZipPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ZipPathTest, ListsTheEntryInsideTheArchive) {
  const std::vector<ZipListing> tree = BuildZipTree({File(GetParam().stored)});
  const ZipListing& listing = At(tree, GetParam().directory);
  ASSERT_FALSE(listing.entries.empty());
  EXPECT_EQ(listing.entries.back().name, GetParam().listedAs);
  EXPECT_EQ(tree.size(), GetParam().directory.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ZipPathTest,
    testing::Values(PathCase{"Climbing", "../../etc/PASSWD", {}, "PASSWD"},
                    PathCase{"ClimbingInside", "A/../../B/X.TXT", {}, "X.TXT"},
                    PathCase{"Absolute", "/usr/bin/TOOL", {}, "TOOL"},
                    PathCase{"DriveLetter", "C:/DOS/EDIT.COM", {}, "EDIT.COM"},
                    PathCase{"DriveLetterOnly", "C:EDIT.COM", {}, "EDIT.COM"},
                    PathCase{"DoubledSlash", "A//B.TXT", {"A"}, "B.TXT"},
                    PathCase{"DotComponent", "./A/./B.TXT", {"A"}, "B.TXT"},
                    PathCase{"BackslashIsNoSeparator", "A\\B.TXT", {}, "A_B~1.TXT"}),
    test::CaseName());

// Names beyond 8.3 get aliases as host names do, in the archive's order; a directory is found by
// its alias and by its name in the archive.
TEST(ZipTreeTest, NamesGetAliasesAndDirectoriesAreFoundByEither) {
  const std::vector<ZipListing> tree =
      BuildZipTree({File("Long File Name.txt"), File("Long File Name 2.txt"), File("readme.txt"),
                    File("Café Menu/x.txt")});
  EXPECT_EQ(Names(tree[0]), (std::vector<std::string>{"LONGFI~1.TXT:32", "LONGFI~2.TXT:32",
                                                      "README.TXT:32", "CAF\x90ME~1:16"}));
  EXPECT_EQ(tree[0].FindSubdirectory("CAF\x90ME~1"), 0u);
  EXPECT_EQ(tree[0].FindSubdirectory("Caf\x82 Menu"), 0u);  // é in code page 437
  EXPECT_EQ(tree[0].FindSubdirectory("CAF\x90 MENU"), 0u);  // and in upper case
  EXPECT_EQ(tree[0].FindSubdirectory("README.TXT"), kNoEntry);
}

// The attributes: the DOS byte of an archive made on DOS, OS/2 or Windows; the Unix mode's as on
// a host drive from anywhere else.
struct AttributeCase {
  const char* name;
  uint8_t madeOn;
  uint32_t external;
  std::string stored;
  uint8_t attributes;
};
void PrintTo(const AttributeCase& c, std::ostream* os) {
  *os << c.name;
}

class ZipAttributeTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(ZipAttributeTest, ComeFromTheHostThatMadeTheArchive) {
  ZipEntry entry = File(GetParam().stored);
  entry.madeOn = GetParam().madeOn;
  entry.externalAttributes = GetParam().external;
  const std::vector<ZipListing> tree = BuildZipTree({entry});
  ASSERT_EQ(tree[0].entries.size(), 1u);
  EXPECT_EQ(tree[0].entries[0].attributes, GetParam().attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, ZipAttributeTest,
    testing::Values(AttributeCase{"DosEveryBit", 0, 0x27, "IO.SYS", 0x27},
                    AttributeCase{"DosNoBit", 0, 0x00, "A.TXT", 0x00},
                    AttributeCase{"DosLabelBitDropped", 0, 0x28, "A.TXT", 0x20},
                    AttributeCase{"DosDirectoryBitMakesADirectory", 0, 0x10, "SUB", 0x10},
                    AttributeCase{"DosDirectoryBySlash", 0, 0x02, "SUB/", 0x12},
                    AttributeCase{"Os2Hpfs", 6, 0x21, "A.TXT", 0x21},
                    AttributeCase{"WindowsNtfs", 10, 0x23, "A.TXT", 0x23},
                    AttributeCase{"Vfat", 14, 0x20, "A.TXT", 0x20},
                    AttributeCase{"UnixWritableFile", 3, 0100644u << 16, "A.TXT", 0x20},
                    AttributeCase{"UnixReadOnlyFile", 3, 0100444u << 16, "A.TXT", 0x21},
                    AttributeCase{"UnixHighBitsAreNoDosByte", 3, (0100644u << 16) | 0x07, "A.TXT",
                                  0x20},
                    AttributeCase{"UnixDirectory", 3, 0040755u << 16, "SUB/", 0x10},
                    AttributeCase{"UnixReadOnlyDirectory", 3, 0040555u << 16, "SUB/", 0x11},
                    AttributeCase{"UnixLink", 3, 0120777u << 16, "LINK", 0x04},
                    AttributeCase{"UnixDotName", 3, 0100644u << 16, ".profile", 0x22},
                    AttributeCase{"NoModeGiven", 3, 0, "A.TXT", 0x20},
                    AttributeCase{"MacintoshWithMode", 19, 0100444u << 16, "A.TXT", 0x21}),
    test::CaseName());

struct LabelCase {
  const char* name;
  std::string comment;
  std::string label;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.name;
}

class ZipLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ZipLabelTest, IsTheCommentsFirstLineCutToElevenCharacters) {
  EXPECT_EQ(ZipLabelText(GetParam().comment), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Comments, ZipLabelTest,
    testing::Values(LabelCase{"None", "", ""}, LabelCase{"Short", "GAMES", "GAMES"},
                    LabelCase{"Long", "DOS SOFTWARE COLLECTION", "DOS SOFTWAR"},
                    LabelCase{"CrLf", "DISK 1\r\nof 3", "DISK 1"}, LabelCase{"Lf", "A\nB", "A"},
                    LabelCase{"FirstLineEmpty", "\r\nsecond", ""}),
    test::CaseName());

}  // namespace
}  // namespace tav
