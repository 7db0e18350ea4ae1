/*
 * Reads CD fixtures through an IsoDrive built straight on bytes in memory, so that no image file
 * or choice of image kind comes into play. Each test makes its own drive and asks it for
 * directories, figures or the label. Entries are turned into text lines of name, attributes in
 * hexadecimal, size and time, and whole lists are compared, so a missing, extra or misplaced entry
 * fails as surely as a wrong field.
 */
#include "drives/iso/iso_drive.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drives/bytes/memory_bytes.h"
#include "support/case_name.h"
#include "support/entry_lines.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

// The drive owns the volume, which is built from the fixture's bytes. A new one for each call
// keeps anything read in one test out of the next.
std::unique_ptr<IsoDrive> CdromDrive() {
  return std::make_unique<IsoDrive>(
      std::make_unique<IsoVolume>(MemoryBytes(test::FatFixtureBytes("cdrom"))));
}

// Follows a directory's name in its line, hence the leading space. The attributes 11 are directory
// (10) and read-only (01), and the size of a directory shows as 0.
const std::string kDirectory = " 11 0 1996-06-16 16:16:16";

// `dir` names the directories from the root down, and is empty for the root itself.
struct IsoListingCase {
  const char* name;
  DosPath dir;
  std::vector<std::string> lines;
};
void PrintTo(const IsoListingCase& c, std::ostream* os) {
  *os << "cdrom" << (c.dir.empty() ? ", the root" : " ");
  for (const std::string& name : c.dir) *os << '\\' << name;
}

class IsoListingTest : public testing::TestWithParam<IsoListingCase> {};

// Names without ";1" and a trailing dot, level-2 names as aliases, every entry read-only, the
// existence bit as hidden, the recording times as stored; "." and ".." but in the root.
TEST_P(IsoListingTest, EntriesInRecordOrderAsACdRomExtensionShowsThem) {
  std::unique_ptr<IsoDrive> drive = CdromDrive();
  std::shared_ptr<const DirectoryListing> listing;
  // The status is asserted because the listing is dereferenced next.
  ASSERT_EQ(drive->ReadDirectory(GetParam().dir, listing), PathStatus::kOk);
  std::vector<std::string> lines;
  for (const DirEntry& entry : listing->entries) lines.push_back(test::DescribeEntry(entry));
  EXPECT_EQ(lines, GetParam().lines);
}

// HIDDEN.TXT shows 03, read-only (01) with hidden (02). The two long names in DOCS would shorten
// to the same alias, so they are told apart as ~1 and ~2.
INSTANTIATE_TEST_SUITE_P(
    Cdrom, IsoListingTest,
    testing::Values(IsoListingCase{"Root",
                                   {},
                                   {"DOCS" + kDirectory, "EMPTY" + kDirectory,
                                    "HIDDEN.TXT 03 70000 1999-12-31 23:59:58",
                                    "README 01 1234 1995-05-05 15:15:14",
                                    "SETUP.EXE 01 5 1995-05-05 15:15:14"}},
                    IsoListingCase{"Docs",
                                   {"DOCS"},
                                   {"." + kDirectory, ".." + kDirectory, "DEEPER" + kDirectory,
                                    "LONG_D~1.TEX 01 42 2004-02-29 04:44:44",
                                    "LONG_D~2.TEX 01 43 2004-02-29 04:44:44"}},
                    IsoListingCase{"Deepest",
                                   {"DOCS", "DEEPER", "DEEPEST"},
                                   {"." + kDirectory, ".." + kDirectory,
                                    "LAST.DAT 01 2048 2004-02-29 04:44:44"}},
                    IsoListingCase{"Empty", {"EMPTY"}, {"." + kDirectory, ".." + kDirectory}}),
    test::CaseName());

// FILE1.TXT's two records (the first claiming 4,294,965,248 bytes, the second 256) are one file
// of their sum, under its own name rather than two aliases.
TEST(IsoDriveTest, AFileOfSeveralExtentsIsOneEntryOfTheirSizes) {
  // 4,294,965,248 + 256 = 4,294,965,504, which is 1,792 short of 4 GiB and so still fits in 32
  // bits.
  IsoDrive drive(std::make_unique<IsoVolume>(MemoryBytes(test::FatFixtureBytes("cdextents"))));
  EXPECT_EQ(test::ListingLines(drive, {}),
            (std::vector<std::string>{"FILE1.TXT 01 4294965504 2010-10-10 10:10:10",
                                      "SMALL.TXT 01 10 2010-10-10 10:10:10"}));
}

// A name that does not exist, a file in the root and a file further down all give a status, not an
// exception; the listing is not looked at.
TEST(IsoDriveTest, PathsThatAreNoDirectoryAreNotFound) {
  std::unique_ptr<IsoDrive> drive = CdromDrive();
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive->ReadDirectory({"NOWHERE"}, listing), PathStatus::kNotFound);
  EXPECT_EQ(drive->ReadDirectory({"README"}, listing), PathStatus::kNotFound);
  EXPECT_EQ(drive->ReadDirectory({"DOCS", "LONG_D~1.TEX"}, listing), PathStatus::kNotFound);
}

// 75 blocks of 2,048 bytes, none free; the identifier DOSCDROM1995 cut to eleven characters.
TEST(IsoDriveTest, FiguresLabelAndKindOfTheDrive) {
  std::unique_ptr<IsoDrive> drive = CdromDrive();
  const DiskFigures figures = drive->DiskSpace();
  // One sector to the cluster makes the cluster the CD's own block, so the total is 75 * 2,048 =
  // 153,600 bytes.
  EXPECT_EQ(figures.sectorsPerCluster, 1u);
  EXPECT_EQ(figures.bytesPerSector, 2048u);
  EXPECT_EQ(figures.totalBytes, 75 * 2048);
  EXPECT_EQ(figures.freeBytes, 0);
  const std::optional<DirEntry> label = drive->VolumeLabelEntry();
  ASSERT_TRUE(label);
  // The eleven characters DOSCDROM199 are split like a file name, eight and three, which puts the
  // dot before 199. Attribute 08 marks a volume label.
  EXPECT_EQ(test::DescribeEntry(*label), "DOSCDROM.199 08 0 1993-06-15 10:40:30");
  // A CD counts as a remote drive, not a removable one.
  EXPECT_TRUE(drive->Traits().remote);
  EXPECT_FALSE(drive->Traits().removable);
}

}  // namespace
}  // namespace tav
