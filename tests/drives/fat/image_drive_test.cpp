/*
 * Checks the drive that OpenFatImageDrive makes from a disk image, purely through what Drive
 * answers: listings, path lookups, volume label, space figures, traits and failures. Each test
 * builds its own FatImageFile from a named fixture and opens a drive on its path, so no state
 * passes between tests. Tests that need a changed, damaged or absent image alter it before opening
 * the drive. The parameterized suites hold expected values per fixture, and the single tests at
 * the end cover caching, untouched images and a missing medium.
 */
#include "drives/fat/image_drive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "dos/types.h"
#include "support/case_name.h"
#include "support/entry_lines.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

// Tail of a listing line for an ordinary directory: attributes in hex (10 is the directory bit),
// size 0, then date and time. The leading blank lets it be appended straight to a name, so "DOCS"
// + kMadeDir gives "DOCS 10 0 1993-06-15 10:40:30".
const std::string kMadeDir = " 10 0 1993-06-15 10:40:30";

struct ListingCase {
  const char* name;
  std::string fixture;
  // Components from the root down, without drive letter or backslashes; empty means the root.
  DosPath dir;
  // One line per entry in the order the directory holds them, so a drive that sorted its entries
  // would fail.
  std::vector<std::string> lines;
};
// The text never ends in a backslash: CMake's test discovery would take it for a line continuation.
void PrintTo(const ListingCase& c, std::ostream* os) {
  *os << c.fixture << (c.dir.empty() ? ", the root" : " ");
  // The backslash goes before each component, so {"DOCS", "INNER"} on floppy12 prints as "floppy12
  // \DOCS\INNER".
  for (const std::string& name : c.dir) *os << '\\' << name;
}

class FatImageListingTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(FatImageListingTest, EntriesInDiskOrderWithStoredFields) {
  // Declared before the drive and therefore destroyed after it, so the image object outlives its
  // reader.
  test::FatImageFile image(GetParam().fixture);
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  EXPECT_EQ(test::ListingLines(*drive, GetParam().dir), GetParam().lines);
}

// Attributes add up in hex: HIDDEN.SYS has 26, which is archive 20, system 04 and hidden 02, and
// INNER has 12, a hidden directory. The dates reach both ends of what FAT can store, 1980 and
// 2107, and seconds are even because FAT keeps them in steps of two. The floppy's root lines leave
// out its label FLOPPY12, which FatImageLabelTest asks for separately.
INSTANTIATE_TEST_SUITE_P(
    Images, FatImageListingTest,
    ::testing::Values(
        ListingCase{"Floppy12Root",
                    "floppy12",
                    {},
                    {"README.TXT 20 6 1991-03-04 05:06:08", "HIDDEN.SYS 26 512 1990-12-31 23:59:58",
                     "RDONLY.DAT 21 1000 2000-02-29 12:00:00",
                     "LONGFI~1.TEX 20 33 2024-07-01 08:30:00", "PLAIN 00 0 1980-01-01 00:00:00",
                     "LOWER.TXT 20 7 2107-12-31 23:58:58", "DOCS" + kMadeDir}},
        ListingCase{"Floppy12Docs",
                    "floppy12",
                    {"DOCS"},
                    {"." + kMadeDir, ".." + kMadeDir, "INNER 12 0 1993-06-15 10:40:30",
                     "NOTE.TXT 20 1500 1995-05-05 15:15:14"}},
        ListingCase{"Floppy12EmptySubdirectory",
                    "floppy12",
                    {"DOCS", "INNER"},
                    {"." + kMadeDir, ".." + kMadeDir}},
        ListingCase{"Hd16Root",
                    "hd16",
                    {},
                    {"COMMAND.COM 20 54645 1991-11-11 05:00:00",
                     "BIG.BIN 20 70000 1999-09-09 09:09:08", "DOS" + kMadeDir}},
        ListingCase{"Hd16Dos",
                    "hd16",
                    {"DOS"},
                    {"." + kMadeDir, ".." + kMadeDir, "EDIT.COM 20 413 1991-11-11 05:00:00"}},
        ListingCase{
            "Fat32Root", "fat32", {}, {"ONE" + kMadeDir, "WIDE" + kMadeDir, "OTHER" + kMadeDir}},
        ListingCase{"Fat32TwelveLevelsDown",
                    "fat32",
                    {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
                     "ELEVEN", "TWELVE"},
                    {"." + kMadeDir, ".." + kMadeDir, "TWELVE.TXT 20 63 2001-01-01 01:01:02"}},
        ListingCase{"Fat32ThreeLevelsDown",
                    "fat32",
                    {"ONE", "TWO", "THREE"},
                    {"." + kMadeDir, ".." + kMadeDir, "THREE.TXT 20 14 2001-01-01 01:01:02",
                     "FOUR" + kMadeDir}},
        ListingCase{"Fat32SmallEmptyRoot", "fat32small", {}, {}},
        ListingCase{"Sector4kRoot",
                    "sector4k",
                    {},
                    {"FOUR.K 20 4096 2020-04-04 04:04:04", "SUB" + kMadeDir}},
        ListingCase{"Sector4kSub",
                    "sector4k",
                    {"SUB"},
                    {"." + kMadeDir, ".." + kMadeDir, "FIVE.K 20 5000 2020-05-05 05:05:04"}},
        ListingCase{"LongnamesRoot",
                    "longnames",
                    {},
                    {"DOCUME~1" + kMadeDir, "MYMUSI~1" + kMadeDir, "LETTERS" + kMadeDir}},
        ListingCase{"LongnamesDirectoryByItsLongName",
                    "longnames",
                    {"Documents"},
                    {"." + kMadeDir, ".." + kMadeDir, "PROJEC~1" + kMadeDir,
                     "REPORT~1.TEX 20 7 2024-01-02 03:04:06"}}),
    test::CaseName());

struct LongPathCase {
  const char* name;
  DosPath path;
  // When set, FindDirectory must succeed and rewrite the path to this; when empty, it must fail
  // and leave the path as asked.
  std::optional<DosPath> shortPath;  // none: no directory
};
void PrintTo(const LongPathCase& c, std::ostream* os) {
  for (const std::string& component : c.path) *os << '\\' << component;
  *os << (c.shortPath ? " found" : " not found");
}

class FatImageLongPathTest : public ::testing::TestWithParam<LongPathCase> {};

// The drive keeps what it found by the 8.3 path, so each case is asked twice.
TEST_P(FatImageLongPathTest, LongNamesLeadToTheDirectoryAndItsEightDotThreePath) {
  test::FatImageFile image("longnames");
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  for (int time = 0; time < 2; ++time) {
    // A fresh copy for each round, because FindDirectory rewrites its argument; reusing it would
    // ask the second time by the 8.3 path and no longer test the long name.
    DosPath path = GetParam().path;
    const PathStatus status = drive->FindDirectory(path);
    EXPECT_EQ(status, GetParam().shortPath ? PathStatus::kOk : PathStatus::kNotFound);
    // For a path not found, value_or falls back to the path as asked, which checks that a failed
    // lookup changes nothing.
    EXPECT_EQ(path, GetParam().shortPath.value_or(GetParam().path));
  }
}

// Long and short names may be mixed within one path and case is ignored, but blanks count: "My
// Music" is found and "MyMusic" is not. A path that ends in a file is not found, even though its
// long name is right.
INSTANTIATE_TEST_SUITE_P(
    Paths, FatImageLongPathTest,
    ::testing::Values(
        // clang-format off
        LongPathCase{"LongName", {"Documents"}, DosPath{"DOCUME~1"}},
        LongPathCase{"LongNameInAnyCase", {"DOCUMENTS"}, DosPath{"DOCUME~1"}},
        LongPathCase{"LongNamesAllTheWay", {"documents", "PROJECTS2024"}, DosPath{"DOCUME~1", "PROJEC~1"}},
        LongPathCase{"ShortNameThenLongName", {"DOCUME~1", "Projects2024"}, DosPath{"DOCUME~1", "PROJEC~1"}},
        LongPathCase{"LongNameWithABlank", {"My Music"}, DosPath{"MYMUSI~1"}},
        LongPathCase{"LongNameThatIsTheShortNameInAnotherCase", {"Letters"}, DosPath{"LETTERS"}},
        LongPathCase{"RemovedDirectory", {"Old Stuff"}, std::nullopt},
        LongPathCase{"AFileByItsLongName", {"Documents", "Report for 2023.text"}, std::nullopt},
        LongPathCase{"WithoutTheBlank", {"MyMusic"}, std::nullopt}),
    // clang-format on
    test::CaseName());

// WIDE spans several clusters, laid between those of OTHER: a chain of many short runs.
TEST(FatImageDriveTest, ADirectoryOverManyClustersListsWhole) {
  test::FatImageFile image("fat32");
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  std::vector<std::string> wide{"." + kMadeDir, ".." + kMadeDir};
  std::vector<std::string> other = wide;
  // With "." and ".." each directory has 62 entries of 32 bytes, 1984 bytes in all, so at 512
  // bytes per cluster it needs at least four clusters. A drive that stopped at the first cluster
  // would deliver at most 16 entries.
  for (int n = 1; n <= 60; ++n) {
    char line[64];
    std::snprintf(line, sizeof line, "FILE%02d.DAT 20 %d 2010-10-10 10:10:10", n, n);
    wide.push_back(line);
    std::snprintf(line, sizeof line, "F%02d 20 600 2010-10-10 10:10:10", n);
    other.push_back(line);
  }
  EXPECT_EQ(test::ListingLines(*drive, {"WIDE"}), wide);
  EXPECT_EQ(test::ListingLines(*drive, {"OTHER"}), other);
}

struct LabelCase {
  std::string fixture;
  // In the dotted 8.3 form of a file name: the eleven stored characters are split after the
  // eighth, hence VOLUMELA.BEL. Empty means the root has no label entry.
  std::optional<std::string> label;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.fixture;
}

class FatImageLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FatImageLabelTest, TheRootsLabelEntry) {
  test::FatImageFile image(GetParam().fixture);
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  std::optional<DirEntry> label = drive->VolumeLabelEntry();
  // Must be an ASSERT: it ends the test when only one side has a label, so both can be
  // dereferenced below.
  ASSERT_EQ(label.has_value(), GetParam().label.has_value());
  if (label) {
    EXPECT_EQ(label->name, *GetParam().label);
    // Masked, so that other attribute bits beside the volume bit do not matter.
    EXPECT_EQ(label->attributes & attr::kVolume, attr::kVolume);
  }
}

// The fixture's name becomes the test's name, so a fixture can appear only once here and must
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Images, FatImageLabelTest,
                         ::testing::Values(LabelCase{"floppy12", "FLOPPY12"},
                                           LabelCase{"hd16", std::nullopt},
                                           LabelCase{"fat32", "VOLUMELA.BEL"},
                                           LabelCase{"fat32small", "DEEPTREE.9"},
                                           LabelCase{"sector4k", "SECTOR4K"}),
                         [](const auto& info) { return info.param.fixture; });

struct FiguresCase {
  std::string fixture;
  uint32_t sectorsPerCluster;
  uint32_t bytesPerSector;
  int64_t totalBytes;
  int64_t freeBytes;
  bool removable;
};
void PrintTo(const FiguresCase& c, std::ostream* os) {
  *os << c.fixture;
}

class FatImageFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

// Totals are cluster bytes times the data clusters the boot sector gives; free bytes agree with
// what mtools counts in the same FAT.
TEST_P(FatImageFiguresTest, ClusterSizeTotalFreeAndDriveType) {
  const FiguresCase& expected = GetParam();
  test::FatImageFile image(expected.fixture);
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  DiskFigures figures = drive->DiskSpace();
  EXPECT_EQ(figures.sectorsPerCluster, expected.sectorsPerCluster);
  EXPECT_EQ(figures.bytesPerSector, expected.bytesPerSector);
  EXPECT_EQ(figures.totalBytes, expected.totalBytes);
  EXPECT_EQ(figures.freeBytes, expected.freeBytes);
  DriveTraits traits = drive->Traits();
  EXPECT_EQ(traits.removable, expected.removable);
  EXPECT_FALSE(traits.remote);
  EXPECT_EQ(traits.parameterBlockDrive, -1);
}

// Free bytes can be traced from the listings above. On floppy12 the files and directories take 11
// clusters, among them 3 for the 1500 bytes of NOTE.TXT and none for the empty PLAIN, so 1457664 -
// 11 * 512 = 1452032. On fat32small the root directory itself takes the one used cluster.
INSTANTIATE_TEST_SUITE_P(
    Images, FatImageFiguresTest,
    ::testing::Values(FiguresCase{"floppy12", 1, 512, 2847 * 512, 1452032, true},
                      FiguresCase{"hd16", 4, 512, 5101 * 2048, 10315776, false},
                      FiguresCase{"fat32", 1, 512, 66922 * 512, 34155008, false},
                      FiguresCase{"fat32small", 2, 512, 2016 * 1024, 2015 * 1024, false},
                      FiguresCase{"sector4k", 1, 4096, 1017 * 4096, 4149248, false}),
    [](const auto& info) { return info.param.fixture; });

// The free count comes from the FAT, not from the FAT32 information sector.
TEST(FatImageDriveTest, FreeSpaceIgnoresTheInformationSector) {
  test::FatImageFile image("fat32");
  // The information sector is sector 1, hence the 512. A drive that believed it would report 7 *
  // 512 = 3584 bytes free.
  image.PatchLe32(512 + 0x1E8, 7);  // FSInfo free-cluster count
  EXPECT_EQ(OpenFatImageDrive(image.path())->DiskSpace().freeBytes, 34155008);
}

TEST(FatImageDriveTest, TheMediaDescriptorAloneMakesADriveRemovable) {
  test::FatImageFile image("hd16");
  // The volume of hd16 starts at sector 2048, which is byte 1 << 20, and 0x15 is the media
  // descriptor's place in its boot sector. Nothing else changes, so the fixture that FiguresCase
  // expects to be fixed must now be removable.
  image.Patch((1 << 20) + 0x15, {0xF0});
  EXPECT_TRUE(OpenFatImageDrive(image.path())->Traits().removable);
}

TEST(FatImageDriveTest, MissingComponentsAndFilesAreNotDirectories) {
  test::FatImageFile image("floppy12");
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  std::shared_ptr<const DirectoryListing> listing;
  // The loop variable is a copy because FindDirectory takes a path it may rewrite.
  for (DosPath dir :
       std::vector<DosPath>{{"NOPE"}, {"README.TXT"}, {"DOCS", "NOTE.TXT"}, {"DOCS", "NOPE"}}) {
    EXPECT_EQ(drive->ReadDirectory(dir, listing), PathStatus::kNotFound) << dir.back();
    EXPECT_EQ(drive->FindDirectory(dir), PathStatus::kNotFound) << dir.back();
  }
  // Names are found in any case, as DOS finds them, and kept in their 8.3 form.
  for (DosPath dir : std::vector<DosPath>{{"DOCS", "INNER"}, {"docs", "Inner"}}) {
    EXPECT_EQ(drive->FindDirectory(dir), PathStatus::kOk);
    EXPECT_EQ(dir, (DosPath{"DOCS", "INNER"}));
  }
}

// A search that is resumed finds its directory as the same object.
TEST(FatImageDriveTest, AHeldListingIsDeliveredAgainAsTheSameObject) {
  test::FatImageFile image("fat32");
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  std::shared_ptr<const DirectoryListing> first;
  drive->ReadDirectory({"ONE", "TWO"}, first);
  DosPath deep{"ONE", "TWO"};
  // Ten other directories are read in between, so the drive must hold more than just the latest
  // listing.
  for (const char* level :
       {"THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "ELEVEN", "TWELVE"}) {
    deep.push_back(level);
    std::shared_ptr<const DirectoryListing> other;
    drive->ReadDirectory(deep, other);
  }
  std::shared_ptr<const DirectoryListing> again;
  drive->ReadDirectory({"ONE", "TWO"}, again);
  // Compares addresses, not contents. As `first` still holds its listing, a newly built one could
  // not have the same address by chance.
  EXPECT_EQ(again, first);
}

TEST(FatImageDriveTest, TheImageIsLeftAsItWas) {
  test::FatImageFile image("floppy12");
  std::vector<uint8_t> before = image.Bytes();
  {
    // The inner scope destroys the drive before the bytes are compared, so a write made on closing
    // would be noticed too.
    std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
    test::ListingLines(*drive, {"DOCS", "INNER"});
    drive->DiskSpace();
    drive->VolumeLabelEntry();
  }
  EXPECT_EQ(image.Bytes(), before);
}

TEST(FatImageDriveTest, AMissingImageIsADriveWithoutMedium) {
  test::FatImageFile image("floppy12");
  image.Remove();
  // Opening must not throw even though the file is gone; the failure belongs to the first use.
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  std::shared_ptr<const DirectoryListing> listing;
  // Asked twice, so that a first failure is not remembered as an empty or valid directory.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(test::FailureOf([&] { drive->ReadDirectory({}, listing); }), failure::kNotReady);
  }
  EXPECT_THROW(drive->DiskSpace(), DosFailure);
  EXPECT_THROW(drive->VolumeLabelEntry(), DosFailure);
  EXPECT_THROW(drive->Traits(), DosFailure);
}

}  // namespace
}  // namespace tav
