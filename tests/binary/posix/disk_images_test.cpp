// The built binary on the disk images that users hold: partitions of MBR and GPT disks, a CD
// image, fixed and dynamic VHD files, each mapped as drive A: (by path, or "path#N"); whole
// listings in a pipe, the drive's kind as "-N" and "-F" see it, and what a missing partition
// or a refused image tells on both outputs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fat_image_file.h"
#include "support/posix/tav_process.h"
#include "support/run_tav.h"

namespace tav::test {
namespace {

// An MBR has four primary slots, numbered 1 to 4, so 5 is the first logical drive in the extended
// partition. The file's 500 bytes fill one cluster of 512, which is also all that is missing from
// the free space: 1,025,536 - 512 = 1,025,024.
TEST(ImageBinaryTest, ALogicalDriveOfAnMbrDisk) {
  FatImageFile image("mbrdisk");
  const ProcessResult run = RunTavOnDriveA(image.path() + "#5", {"A:\\", "/E"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(
      run.out,
      Lines({"                     Volume label of drive A: is : LOGICAL5                    ",
             "                                Directory of A:\\                               ",
             "FIVE     TXT       500   5-05-95  05:05   ARC             ",
             "500 (512) Bytes               1,025,536 disk bytes total  640K total DOS memory",
             "       1  File                1,025,024 disk bytes free   589,824 bytes free "}));
}

// The number is given because the choice matters here: partition 2 of the same image holds no FAT
// volume, as a test below shows. The 3,000 bytes take six clusters of 512, or 3,072, and 4,144,640
// - 3,072 leaves the 4,141,568 bytes free.
TEST(ImageBinaryTest, TheDataPartitionOfAGptDisk) {
  FatImageFile image("gpt");
  const ProcessResult run = RunTavOnDriveA(image.path() + "#3", {"A:\\"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      Lines({"                     Volume label of drive A: is : GPTDATA                     ",
             "                                Directory of A:\\                               ",
             "DATA     BIN     3,000   3-03-13  03:03   ARC             ",
             "3,000 (3,072) Bytes           4,144,640 disk bytes total  640K total DOS memory",
             "       1  File                4,141,568 disk bytes free   589,824 bytes free "}));
}

// The first FAT partition by default; sectors and clusters of 4,096 bytes.
TEST(ImageBinaryTest, AGptDiskOf4096ByteSectors) {
  FatImageFile image("gpt4k");
  const ProcessResult run = RunTavOnDriveA(image.path(), {"A:\\", "/E"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The space in parentheses is that of the files alone, one cluster of 4,096. The free space is
  // two clusters below the total, 2,068,480 - 2,060,288 = 8,192, because the directory SUB
  // occupies one as well.
  EXPECT_EQ(
      run.out,
      Lines({"                      Volume label of drive A: is : GPT4K                      ",
             "                                Directory of A:\\                               ",
             "FOUR     K       4,096   4-04-20  04:04   ARC             ",
             "SUB           {DIR}      6-15-93  10:40 *     DIR         ",
             "                              Directory of A:\\SUB                              ",
             ".             {DIR}      6-15-93  10:40 *     DIR         ",
             "..            {DIR}      6-15-93  10:40 *     DIR         ",
             "4,096 (4,096) Bytes           2,068,480 disk bytes total  640K total DOS memory",
             "       1  File                2,060,288 disk bytes free   589,824 bytes free "}));
}

// The level-2 names get aliases, the version and a lone dot go, every entry is read-only and not
// archived, the hidden file shows with +H; a cluster is a block of 2,048 bytes, none free.
TEST(ImageBinaryTest, ACdImageAsACdRomExtensionShowsIt) {
  FatImageFile image("cdrom");
  const ProcessResult run = RunTavOnDriveA(image.path(), {"A:\\", "/E", "+H"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Each file is rounded up to whole blocks: the 70,000 bytes of HIDDEN.TXT take 35 blocks, or
  // 71,680 bytes, and the other five files one block each, 10,240 together, which gives 81,920.
  // The hidden file is part of both sums and of the count of six, so leaving out "+H" would change
  // the last lines too. EMPTY still gets its heading and its two dot entries.
  EXPECT_EQ(
      run.out,
      Lines({"                   Volume label of drive A: is : DOSCDROM199                   ",
             "                                Directory of A:\\                               ",
             "DOCS          {DIR}      6-16-96  16:16 *     DIR         R-O",
             "EMPTY         {DIR}      6-16-96  16:16 *     DIR         R-O",
             "HIDDEN   TXT    70,000  12-31-99  23:59 *             HID R-O",
             "README           1,234   5-05-95  15:15 *                 R-O",
             "SETUP    EXE         5   5-05-95  15:15 *                 R-O",
             "                              Directory of A:\\DOCS                             ",
             ".             {DIR}      6-16-96  16:16 *     DIR         R-O",
             "..            {DIR}      6-16-96  16:16 *     DIR         R-O",
             "DEEPER        {DIR}      6-16-96  16:16 *     DIR         R-O",
             "LONG_D~1 TEX        42   2-29-04  04:44 *                 R-O",
             "LONG_D~2 TEX        43   2-29-04  04:44 *                 R-O",
             "                          Directory of A:\\DOCS\\DEEPER                          ",
             ".             {DIR}      6-16-96  16:16 *     DIR         R-O",
             "..            {DIR}      6-16-96  16:16 *     DIR         R-O",
             "DEEPEST       {DIR}      6-16-96  16:16 *     DIR         R-O",
             "                      Directory of A:\\DOCS\\DEEPER\\DEEPEST                      ",
             ".             {DIR}      6-16-96  16:16 *     DIR         R-O",
             "..            {DIR}      6-16-96  16:16 *     DIR         R-O",
             "LAST     DAT     2,048   2-29-04  04:44 *                 R-O",
             "                             Directory of A:\\EMPTY                             ",
             ".             {DIR}      6-16-96  16:16 *     DIR         R-O",
             "..            {DIR}      6-16-96  16:16 *     DIR         R-O",
             "73,372 (81,920) Bytes           153,600 disk bytes total  640K total DOS memory",
             "       6  Files                       0 disk bytes free   589,824 bytes free "}));
}

// Both VHD kinds hold the same MBR disk; the dynamic one has blocks that were never written.
TEST(ImageBinaryTest, FixedAndDynamicVhdFilesListTheDiskTheyHold) {
  // The files take 512 and 2,048 bytes, 2,560 in all. The free space is 3,072 below the total,
  // since the directory WINDOWS uses one more cluster of 512.
  const std::string expected =
      Lines({"                    Volume label of drive A: is : VIRTUALPC                    ",
             "                                Directory of A:\\                               ",
             "AUTOEXEC BAT       128   3-03-97  13:13   ARC             ",
             "WINDOWS       {DIR}      6-15-93  10:40 *     DIR         ",
             "                            Directory of A:\\WINDOWS                            ",
             ".             {DIR}      6-15-93  10:40 *     DIR         ",
             "..            {DIR}      6-15-93  10:40 *     DIR         ",
             "WIN      INI     2,048   3-03-97  13:13   ARC             ",
             "2,176 (2,560) Bytes           5,185,024 disk bytes total  640K total DOS memory",
             "       2  Files               5,181,952 disk bytes free   589,824 bytes free "});
  // One expected text serves both fixtures, so the listing may not depend on how the container
  // stores its sectors. A fixed VHD is the plain disk followed by a footer; a dynamic one finds
  // its blocks through a table, and a block without an entry there has to read as zeros.
  for (const char* fixture : {"fixedvhd", "dynamicvhd"}) {
    FatImageFile image(fixture);
    const ProcessResult run = RunTavOnDriveA(image.path(), {"A:\\", "/E"});
    EXPECT_EQ(run.status, 0) << fixture << run.err;
    EXPECT_EQ(run.out, expected) << fixture;
  }
}

// One image, one exclusion option, and whether that option keeps the drive from being listed.
struct KindCase {
  std::string fixture;
  std::string exclusion;
  // True if the run must print nothing at all. That is still a success: the status is 0 either
  // way.
  bool stops;
};

// The CD drive is remote and not removable, as under a DOS CD-ROM extension; a fixed disk's
// partitions are neither.
TEST(ImageBinaryTest, NetworkAndRemovableExclusionsByTheKindOfImage) {
  // The vector names its element type because nested braces alone give the loop no type to deduce.
  // It is a temporary, but the range-based for keeps it alive until the loop ends, so the
  // reference stays valid.
  for (const KindCase& c : std::vector<KindCase>{{"cdrom", "-N", true},
                                                 {"cdrom", "-F", false},
                                                 {"fixedvhd", "-N", false},
                                                 {"mbrdisk", "-F", false}}) {
    FatImageFile image(c.fixture);
    const ProcessResult run = RunTavOnDriveA(image.path(), {"A:", c.exclusion});
    EXPECT_EQ(run.status, 0) << c.fixture << " " << c.exclusion;
    // Comparing emptiness with the flag checks both directions at once: an excluded drive must
    // print nothing, and a drive that is not excluded must print something. What it prints is left
    // to the tests above.
    EXPECT_EQ(run.out.empty(), c.stops) << c.fixture << " " << c.exclusion << "\n" << run.out;
  }
}

// The same image does have a partition 5, so a number names a slot and not a position in a list:
// slot 4 can be empty although a higher number exists.
TEST(ImageBinaryTest, AMissingPartitionIsAMediaErrorNamingImageAndNumber) {
  FatImageFile image("mbrdisk");
  const ProcessResult run = RunTavOnDriveA(image.path() + "#4", {"A:"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Check your disk!!!!  Media Error reported!\r\n");
  EXPECT_EQ(run.err, "tav: Check your disk!!!!  Media Error reported!: " + image.path() +
                         "#4: no such partition\n");
}

// Unlike the missing partition above, this one is in the table but holds something else, and the
// reason has to tell the two apart.
TEST(ImageBinaryTest, APartitionWithoutAFatVolumeSaysSo) {
  FatImageFile image("gpt");
  const ProcessResult run = RunTavOnDriveA(image.path() + "#2", {"A:"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tav: Check your disk!!!!  Media Error reported!: " + image.path() +
                         "#2: no FAT volume in the partition\n");
}

// A differencing disk: the dynamic disk's footers given type 4, their checksums made to hold.
TEST(ImageBinaryTest, ADifferencingVhdIsRefusedWithItsReason) {
  FatImageFile image("dynamicvhd");
  // A dynamic VHD keeps its 512-byte footer at the end of the file and a copy at the start. Both
  // are changed, so it does not matter which of them is read. The zero is spelled as uint64_t
  // because the elements of a braced list in a range-based for must have one type.
  for (const uint64_t footer : {uint64_t{0}, image.Bytes().size() - 512}) {
    // The disk type is a big-endian 32-bit field at offset 60, so its low byte is at 63. This
    // comes before the footer is read back, so that the new type is part of the checksum.
    image.Patch(footer + 63, {4});
    std::vector<uint8_t> bytes = image.Read(footer, 512);
    uint32_t sum = 0;
    // Bytes 64 to 67 are the checksum field itself and count as zero. The other 508 bytes add up
    // to 129,540 at most, so the sum cannot overflow.
    for (size_t i = 0; i < bytes.size(); ++i) sum += (i < 64 || i >= 68) ? bytes[i] : 0;
    sum = ~sum;
    // The field holds the one's complement of the sum, high byte first: a sum of 0x00001234 is
    // stored as FF FF ED CB.
    image.Patch(footer + 64, {static_cast<uint8_t>(sum >> 24), static_cast<uint8_t>(sum >> 16),
                              static_cast<uint8_t>(sum >> 8), static_cast<uint8_t>(sum)});
  }
  const ProcessResult run = RunTavOnDriveA(image.path(), {"A:"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Check your disk!!!!  Media Error reported!\r\n");
  // The whole line is compared, so a refusal for another reason, such as a checksum that does not
  // hold, would fail the test even with the same status and the same text on standard output.
  EXPECT_EQ(run.err, "tav: Check your disk!!!!  Media Error reported!: " + image.path() +
                         ": a differencing VHD: its parent disk holds the data, and is not read\n");
}

}  // namespace
}  // namespace tav::test
