// The built binary on each kind of virtual machine's disk file, mapped as drive A: (by path, or
// "path#N"): the whole listing is the raw disk's, byte for byte; an overlay adds what it holds to
// its backing file's; what a missing backing file tells on both outputs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/fat_image_file.h"
#include "support/posix/tav_process.h"
#include "support/run_tav.h"

namespace tav::test {
namespace {

// Names one disk file for the comparison with the raw disk. The suffix is added to the path of the
// fixture and to that of the raw disk alike, so a "#1" case sets partition 1 against partition 1.
// Two further tests list an overlay, once with its backing file in reach and once without.
struct ListingCase {
  const char* name;
  const char* fixture;
  std::string suffix;  // "" or "#N"
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListingCase; a failure then shows, say, qcow2#1 instead of raw bytes.
void PrintTo(const ListingCase& c, std::ostream* os) {
  *os << c.fixture << c.suffix;
}

class VmBinaryTest : public testing::TestWithParam<ListingCase> {};

TEST_P(VmBinaryTest, ListsTheRawDiskItHolds) {
  const ProcessResult raw =
      RunTavOnDriveA(FixtureImagePath("vmdisk") + GetParam().suffix, {"A:\\", "/E"});
  ASSERT_EQ(raw.status, 0) << raw.err;
  // Guards the comparison below, which two listings without any files would pass as well. DOOM.WAD
  // lies in GAMES, so finding it also shows that /E went into the subdirectory.
  ASSERT_NE(raw.out.find("DOOM     WAD   150,000  12-10-94  10:00"), std::string::npos) << raw.out;
  const ProcessResult run =
      RunTavOnDriveA(FixtureImagePath(GetParam().fixture) + GetParam().suffix, {"A:\\", "/E"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, raw.out);
}

INSTANTIATE_TEST_SUITE_P(Formats, VmBinaryTest,
                         testing::Values(ListingCase{"Qcow2", "qcow2", ""},
                                         ListingCase{"Qcow2Version2", "qcow2v2", ""},
                                         ListingCase{"Qcow2Compressed", "qcow2zlib", ""},
                                         ListingCase{"Qcow2Partition1", "qcow2", "#1"},
                                         ListingCase{"VdiDynamic", "vdi", ""},
                                         ListingCase{"VdiFixed", "vdifixed", ""},
                                         ListingCase{"VmdkSparse", "vmdk", ""},
                                         ListingCase{"VmdkStreamOptimized", "vmdkstream", ""},
                                         ListingCase{"VmdkMonolithicFlat", "vmdkflat", ""},
                                         ListingCase{"VmdkSplitSparse", "vmdksplit", ""},
                                         ListingCase{"VmdkPartition1", "vmdksplit", "#1"},
                                         ListingCase{"VhdxDynamic", "vhdx", ""},
                                         ListingCase{"VhdxFixed", "vhdxfixed", ""},
                                         ListingCase{"VhdxPartition1", "vhdx", "#1"}),
                         CaseName());

// The overlay was made from the raw disk with one file more.
TEST(VmBinaryTest, AQcow2OverlayListsItsBackingFileWithWhatItAdds) {
  const ProcessResult run = RunTavOnDriveA(FixtureImagePath("qcow2backed"), {"A:\\", "/E"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The totals follow from the entries: 300 + 5,000 + 9,000 + 150,000 + 70 = 164,370 bytes. In
  // clusters of 2,048 bytes the five files take 1 + 3 + 5 + 74 + 1 = 84, which is 172,032 bytes;
  // total less free is 174,080, one cluster more, for the GAMES directory.
  EXPECT_EQ(
      run.out,
      Lines({"                      Volume label of drive A: is : VMDISK                     ",
             "                                Directory of A:\\                               ",
             "AUTOEXEC BAT       300   8-08-98  08:08   ARC             ",
             "CONFIG   SYS     5,000   8-08-98  08:08   ARC             ",
             "GAMES         {DIR}      6-15-93  10:40 *     DIR         ",
             "ADDED    TXT     9,000   3-03-03  03:03   ARC             ",
             "                             Directory of A:\\GAMES                             ",
             ".             {DIR}      6-15-93  10:40 *     DIR         ",
             "..            {DIR}      6-15-93  10:40 *     DIR         ",
             "DOOM     WAD   150,000  12-10-94  10:00   ARC             ",
             "README   TXT        70  12-10-94  10:00   ARC             ",
             "164,370 (172,032) Bytes       3,123,200 disk bytes total  640K total DOS memory",
             "       5  Files               2,949,120 disk bytes free   589,824 bytes free "}));
}

// The overlay copied alone: its backing file is not beside it.
TEST(VmBinaryTest, AQcow2OverlayWithoutItsBackingFileNamesIt) {
  // FixtureImagePath would name the place where the test above finds the backing file too, so this
  // test needs a copy.
  FatImageFile image("qcow2backed");
  const ProcessResult run = RunTavOnDriveA(image.path(), {"A:"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Check your disk!!!!  Media Error reported!\r\n");
  // Only standard error names the overlay and the file it wants; standard output keeps to the bare
  // message.
  EXPECT_EQ(run.err, "tav: Check your disk!!!!  Media Error reported!: " + image.path() +
                         ": its backing file vmdisk.img is missing\n");
}

}  // namespace
}  // namespace tav::test
