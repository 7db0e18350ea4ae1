/*
 * Damages a fixture image of a FAT disk, mounts it and checks which DOS failure code the first
 * read raises. A case pairs a damage function with one kind of access; the test applies the
 * damage, opens the drive and captures the failure of that access. In the table, spoilt boot
 * sectors and partitions give the unknown-media code, while broken cluster chains and cut-off FATs
 * or directories give the general failure. The tests after the table check what still works:
 * images cut short before or after mounting, and a volume whose active FAT is not the first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/file_bytes.h"
#include "drives/fat/image_drive.h"
#include "drives/fat/layout.h"
#include "drives/little_endian.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

// Where the parts of a fixture lie, found by the layout reader (whose own results the listing
// tests prove).
FatLayout LayoutOf(const test::FatImageFile& image) {
  // The layout is read from the file again at each call, so a helper that needs an offset must run
  // while the boot sector still makes sense.
  return ReadFatLayout(*OpenFileBytes(image.path()));
}

// A FAT12 entry is a byte and a half long, so cluster 9 lies at byte 9 + 4 = 13 of the FAT, in the
// upper twelve bits of the pair read there. The value must fit twelve bits; on an even cluster a
// larger one would spill into the next entry.
void SetFat12(test::FatImageFile& image, uint32_t cluster, uint16_t value) {
  uint64_t at = LayoutOf(image).fatOffset + cluster + cluster / 2;
  uint16_t pair = Le16(image.Read(at, 2).data());
  // The four bits kept belong to the neighbouring entry: for cluster 9 the low nibble is the end
  // of cluster 8's, which the damage must leave as it was.
  pair = (cluster & 1) != 0 ? static_cast<uint16_t>((pair & 0x000F) | (value << 4))
                            : static_cast<uint16_t>((pair & 0xF000) | value);
  image.PatchLe16(at, pair);
}

// Writes the full 32 bits at the offset the layout gives, so the top four bits, which are not part
// of the entry, are overwritten too.
void SetFat32(test::FatImageFile& image, uint32_t cluster, uint32_t value) {
  image.PatchLe32(LayoutOf(image).fatOffset + uint64_t{cluster} * 4, value);
}

// The mask drops the four reserved bits, so the result can serve as a cluster number. The WIDE
// cases use it to damage the second link of the chain, after one good step.
uint32_t Fat32Entry(const test::FatImageFile& image, uint32_t cluster) {
  return Le32(image.Read(LayoutOf(image).fatOffset + uint64_t{cluster} * 4, 4).data()) & 0x0FFFFFFF;
}

// On the floppy, DOCS starts at cluster 9 and fills one cluster; its entry is the root's eleventh
// slot (after the label, a deleted entry and two long-name slots). On the FAT32 image the root is
// cluster 2, and WIDE starts at cluster 27 whose chain goes on elsewhere.
constexpr uint32_t kDocsCluster = 9;
// The eleventh slot has index 10, so the entry lies at 0x2600 + 320 = 0x2740; the cases patch its
// low cluster word at 0x1A from there.
constexpr uint64_t kFloppyDocsEntry = 0x2600 + 10 * 32;
constexpr uint32_t kWideCluster = 27;

// PrintTo uses these values as indexes into its list of words, so both must keep the same order.
enum class Access { kRoot, kDocs, kWide, kFigures, kLabel };

// `what` becomes part of the test's name and `fixture` picks the image to start from. `damage`
// runs before the drive is opened, and `code` is the failure that `access` must raise.
struct BadCase {
  std::string what;
  std::string fixture;
  std::function<void(test::FatImageFile&)> damage;
  Access access;
  int code;
};
void PrintTo(const BadCase& c, std::ostream* os) {
  const char* const touched[] = {"the root", "DOCS", "WIDE", "the disk space", "the label"};
  *os << c.fixture << " damaged, then reading " << touched[static_cast<int>(c.access)];
}

// The listing and the returned values are dropped, as the caller looks at nothing but the failure
// thrown. An empty path stands for the root.
void Touch(Drive& drive, Access access) {
  std::shared_ptr<const DirectoryListing> listing;
  switch (access) {
    case Access::kRoot:
      drive.ReadDirectory({}, listing);
      return;
    case Access::kDocs:
      drive.ReadDirectory({"DOCS"}, listing);
      return;
    case Access::kWide:
      drive.ReadDirectory({"WIDE"}, listing);
      return;
    case Access::kFigures:
      drive.DiskSpace();
      return;
    case Access::kLabel:
      drive.VolumeLabelEntry();
      return;
  }
}

class FatBadMediaTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(FatBadMediaTest, FailsWithTheCriticalErrorCode) {
  test::FatImageFile image(GetParam().fixture);
  GetParam().damage(image);
  // Opening stands outside the captured call: even an empty file must open without a failure and
  // report its damage at the first access.
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  EXPECT_EQ(test::FailureOf([&] { Touch(*drive, GetParam().access); }), GetParam().code);
}

// googletest accepts letters, digits and underscores in such a name and needs it to be unique
// within the suite.
std::string CaseName(const ::testing::TestParamInfo<BadCase>& info) {
  return info.param.what;
}

// The prefix makes the suite Images/FatBadMediaTest, which keeps it apart from the plain tests
// below that share the base name.
INSTANTIATE_TEST_SUITE_P(
    Images, FatBadMediaTest,
    ::testing::Values(
        BadCase{"ZeroBytesPerSector", "floppy12", [](auto& i) { i.PatchLe16(0x0B, 0); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"SectorOf8192Bytes", "floppy12", [](auto& i) { i.PatchLe16(0x0B, 8192); },
                Access::kFigures, failure::kUnknownMedia},
        BadCase{"ThreeSectorsPerCluster", "floppy12", [](auto& i) { i.Patch(0x0D, {3}); },
                Access::kLabel, failure::kUnknownMedia},
        BadCase{"NoFat", "floppy12", [](auto& i) { i.Patch(0x10, {0}); }, Access::kRoot,
                failure::kUnknownMedia},
        BadCase{"UnknownMediaByte", "floppy12", [](auto& i) { i.Patch(0x15, {0x12}); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"MoreMetaThanSectors", "floppy12", [](auto& i) { i.PatchLe16(0x13, 20); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"FatTooSmallForItsClusters", "floppy12", [](auto& i) { i.PatchLe16(0x16, 1); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"Fat32RootOutsideTheData", "fat32", [](auto& i) { i.PatchLe32(0x2C, 1); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"Fat32ActiveFatMissing", "fat32", [](auto& i) { i.PatchLe16(0x28, 0x85); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"ShorterThanABootSector", "floppy12", [](auto& i) { i.Truncate(300); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"EmptyFile", "fat32", [](auto& i) { i.Truncate(0); }, Access::kFigures,
                failure::kUnknownMedia},
        // No partition of a FAT type holds a usable volume: the first slot made one of a FAT
        // type over its Linux data, the second's boot sector spoilt.
        BadCase{"NoFatPartitionHoldsAVolume", "hd16",
                [](auto& i) {
                  // The partition table starts at byte 446, and the type is byte 4 of a slot, so
                  // this changes byte 450.
                  i.Patch(446 + 4, {0x0B});
                  // The second partition starts at 1 MiB; zeroes from 0x0B on wipe its sector size
                  // and the fields after it.
                  i.Patch((1 << 20) + 0x0B, std::vector<uint8_t>(0x20, 0));
                },
                Access::kRoot, failure::kUnknownMedia},
        // A sector that only a larger sector size would put at the partition's start is
        // taken only when it claims that size.
        BadCase{"BootSectorWhereOnlyLargerSectorsPutIt", "hd16",
                [](auto& i) {
                  // A start at 1 MiB is sector 2048 of 512 bytes; counted in 1024-byte sectors it
                  // would be 2 MiB, where the copy goes. The copy must come before the next patch,
                  // or it would carry the zeroed sector size as well.
                  i.Patch(2 << 20, i.Read(1 << 20, 512));
                  i.PatchLe16((1 << 20) + 0x0B, 0);
                },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"PartitionPastTheEnd", "hd16", [](auto& i) { i.PatchLe32(446 + 16 + 8, 1 << 30); },
                Access::kRoot, failure::kUnknownMedia},
        BadCase{"Fat12ChainLoopsOnItself", "floppy12",
                [](auto& i) { SetFat12(i, kDocsCluster, kDocsCluster); }, Access::kDocs,
                failure::kGeneralFailure},
        BadCase{"Fat12ChainIntoAFreeCluster", "floppy12",
                [](auto& i) { SetFat12(i, kDocsCluster, 0); }, Access::kDocs,
                failure::kGeneralFailure},
        BadCase{"Fat12ChainIntoABadCluster", "floppy12",
                [](auto& i) { SetFat12(i, kDocsCluster, 0xFF7); }, Access::kDocs,
                failure::kGeneralFailure},
        BadCase{"Fat12ChainPastTheLastCluster", "floppy12",
                [](auto& i) { SetFat12(i, kDocsCluster, 2847 + 2); }, Access::kDocs,
                failure::kGeneralFailure},
        BadCase{"DirectoryStartsPastTheData", "floppy12",
                [](auto& i) { i.PatchLe16(kFloppyDocsEntry + 0x1A, 0xFF0); }, Access::kDocs,
                failure::kGeneralFailure},
        BadCase{"DirectoryStartsAtClusterZero", "floppy12",
                [](auto& i) { i.PatchLe16(kFloppyDocsEntry + 0x1A, 0); }, Access::kDocs,
                failure::kGeneralFailure},
        BadCase{"Fat32RootLoopsOnItself", "fat32", [](auto& i) { SetFat32(i, 2, 2); },
                Access::kLabel, failure::kGeneralFailure},
        BadCase{"Fat32ChainLoopsBack", "fat32",
                [](auto& i) { SetFat32(i, Fat32Entry(i, kWideCluster), kWideCluster); },
                Access::kWide, failure::kGeneralFailure},
        BadCase{"Fat32ChainLeavesTheData", "fat32",
                [](auto& i) { SetFat32(i, Fat32Entry(i, kWideCluster), 0x0FFFFFF0); },
                Access::kWide, failure::kGeneralFailure},
        BadCase{"FatCutOff", "fat32", [](auto& i) { i.Truncate(0x4000 + 1000); }, Access::kFigures,
                failure::kGeneralFailure},
        BadCase{"FixedRootCutOff", "floppy12", [](auto& i) { i.Truncate(0x2600 + 100); },
                Access::kRoot, failure::kGeneralFailure},
        BadCase{"ChainRunsPastTheEnd", "fat32",
                [](auto& i) { i.Truncate(LayoutOf(i).ClusterOffset(kWideCluster) + 100); },
                Access::kWide, failure::kGeneralFailure}),
    CaseName);

// A cut image still lists what it holds; what lies past its end is bad media.
TEST(FatBadMediaTest, ACutImageListsWhatItStillHolds) {
  test::FatImageFile image("fat32");
  // The cut falls on the first byte of WIDE's cluster, so the FAT and the clusters below 27 stay
  // whole.
  image.Truncate(LayoutOf(image).ClusterOffset(kWideCluster));
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive->ReadDirectory({"ONE"}, listing), PathStatus::kOk);
  // The FAT lies ahead of the data, so the cut does not change the free figure.
  EXPECT_EQ(drive->DiskSpace().freeBytes, 34155008);
  EXPECT_THROW(drive->ReadDirectory({"WIDE"}, listing), DosFailure);
}

TEST(FatBadMediaTest, AnImageThatShrinksAfterMountingFails) {
  test::FatImageFile image("fat32");
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  // Reading the label first shows that the mount worked, so the later failure comes from the cut.
  // WIDE has not been read yet at that point.
  EXPECT_EQ(drive->VolumeLabelEntry()->name, "VOLUMELA.BEL");
  image.Truncate(LayoutOf(image).ClusterOffset(kWideCluster));
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(test::FailureOf([&] { drive->ReadDirectory({"WIDE"}, listing); }),
            failure::kGeneralFailure);
}

// With mirroring off, a FAT32 volume is read through the FAT its flags name.
TEST(FatBadMediaTest, Fat32ReadsTheActiveFat) {
  test::FatImageFile image("fat32");
  // Through this FAT the root would loop on itself and fail, as in Fat32RootLoopsOnItself. The
  // loop is written before the flags change, while the layout is still that of the untouched
  // fixture.
  SetFat32(image, 2, 2);
  // In 0x81 bit 7 turns mirroring off and the low bits name FAT 1, the second one, counted from
  // zero.
  image.PatchLe16(0x28, 0x81);
  std::unique_ptr<Drive> drive = OpenFatImageDrive(image.path());
  EXPECT_EQ(drive->VolumeLabelEntry()->name, "VOLUMELA.BEL");
}

}  // namespace
}  // namespace tav
