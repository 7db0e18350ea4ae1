// Images that hold an image of another kind, or whose bytes would pass for one: each is read as
// the kind that its own structures prove. A VHD's footer is believed only when it fits the file;
// a FAT boot sector or partition table in the first sector outweighs a dynamic VHD's footer; a
// CD's descriptor outweighs a partition table (a hybrid CD) but not a FAT boot sector.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/image/disk_image_drive.h"
#include "support/case_name.h"
#include "support/entry_lines.h"
#include "support/fat_image_file.h"

namespace tav::test {
namespace {

struct KindCase {
  const char* name;
  std::string fixture;
  std::optional<uint32_t> partition;
  std::function<void(FatImageFile&)> patch;  // none for the fixture as made
  std::string kind;   // "FAT LABEL" or "CD LABEL", or the reason of the media error
  DosPath dir;        // a directory the drive lists
  std::string entry;  // with this entry among its lines
};
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name << ": " << c.fixture;
  if (c.partition) *os << '#' << *c.partition;
}

// "FAT LABEL" or "CD LABEL" (a CD drive is remote), or the reason the mount gave.
std::string KindOf(Drive& drive) {
  try {
    const std::optional<DirEntry> label = drive.VolumeLabelEntry();
    return (drive.Traits().remote ? "CD " : "FAT ") + (label ? label->name : std::string());
  } catch (const DosFailure& failure) {
    return failure.detail() ? failure.detail()->reason
                            : "failure " + std::to_string(failure.code());
  }
}

class ImageKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ImageKindTest, EachImageIsTheKindItsStructuresProve) {
  FatImageFile image(GetParam().fixture);
  if (GetParam().patch) GetParam().patch(image);
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image.path(), GetParam().partition);
  ASSERT_EQ(KindOf(*drive), GetParam().kind);
  if (GetParam().entry.empty()) return;
  const std::vector<std::string> lines = ListingLines(*drive, GetParam().dir);
  const std::string entry = GetParam().entry + " ";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with(entry);
  })) << testing::PrintToString(lines);
}

// The fixed VHD fixture's footer, at the end of its 6 MiB disk.
constexpr uint64_t kFixedFooter = 6 << 20;

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ImageKindTest,
    testing::Values(
        KindCase{"FloppyEndingInADynamicVhd",
                 "floppyvhd",
                 std::nullopt,
                 nullptr,
                 "FAT FLOPPYVH.D",
                 {"SUB"},
                 "NOTE.TXT"},
        KindCase{"FloppyEndingInAFixedVhd",
                 "floppyfixedvhd",
                 std::nullopt,
                 nullptr,
                 "FAT FLOPPYVH.D",
                 {"SUB"},
                 "NOTE.TXT"},
        KindCase{"MbrDiskWhoseLastPartitionEndsInAVhd",
                 "mbrvhd",
                 std::nullopt,
                 nullptr,
                 "FAT MBRVHD1",
                 {},
                 "ONE.TXT"},
        KindCase{"ThePartitionThatEndsInAVhd", "mbrvhd", 2, nullptr, "FAT MBRVHD2", {}, "DISK.VHD"},
        KindCase{"HybridCdHoldingAFatImage",
                 "hybridcd",
                 std::nullopt,
                 nullptr,
                 "CD HYBRIDCD",
                 {"BOOT"},
                 "FLOPPY.IMG"},
        KindCase{"TheHybridCdsFatPartition", "hybridcd", 2, nullptr, "FAT EFIPART", {}, "EFI.TXT"},
        KindCase{"DynamicVhdHoldingACd",
                 "vhdcd",
                 std::nullopt,
                 nullptr,
                 "CD HYBRIDCD",
                 {"BOOT"},
                 "FLOPPY.IMG"},
        KindCase{"FixedVhdHoldingACd",
                 "fixedvhdcd",
                 std::nullopt,
                 nullptr,
                 "CD HYBRIDCD",
                 {"BOOT"},
                 "FLOPPY.IMG"},
        KindCase{"ThePartitionOfACdInAVhd", "vhdcd", 2, nullptr, "FAT EFIPART", {}, "EFI.TXT"},
        KindCase{"FloppyWithACdDescriptorInItsData",
                 "floppy12",
                 std::nullopt,
                 [](FatImageFile& i) {
                   i.Patch(16 * 2048, {1, 'C', 'D', '0', '0', '1', 1});
                 },
                 "FAT FLOPPY12",
                 {"DOCS"},
                 "NOTE.TXT"},
        // A fixed VHD is its disk's bytes and a footer: with the footer spoilt the disk is read.
        KindCase{"FixedVhdWithItsFooterDamaged",
                 "fixedvhd",
                 std::nullopt,
                 [](FatImageFile& i) { i.Patch(kFixedFooter + 48, {0xFF}); },
                 "FAT VIRTUALP.C",
                 {"WINDOWS"},
                 "WIN.INI"},
        // The dynamic disk's own footer copy in its first sector replaced by the MBR that the
        // disk holds: the partition table wins, and in the file itself it finds no volume.
        KindCase{"DynamicVhdWhoseFirstSectorIsAPartitionTable",
                 "dynamicvhd",
                 std::nullopt,
                 [](FatImageFile& i) {
                   const std::vector<uint8_t> fixedDisk = FatFixtureBytes("fixedvhd");
                   i.Patch(0, std::vector<uint8_t>(fixedDisk.begin(), fixedDisk.begin() + 512));
                 },
                 "no FAT volume found",
                 {},
                 ""}),
    CaseName());

}  // namespace
}  // namespace tav::test
