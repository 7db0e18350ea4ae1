// A whole listing of the committed FAT12 floppy image, as the DOS machine reads it.
#include <gtest/gtest.h>

#include <string>

#include "drives/fat/image_drive.h"
#include "support/fat_image_file.h"
#include "support/listing_fixture.h"

namespace tav::test {
namespace {

// floppy12: label FLOPPY12, 512-byte clusters, 2,847 clusters of which 11 are in use.
TEST(ImageListingTest, FloppyRootWithHiddenAndSystemEntries) {
  FatImageFile image("floppy12");
  TestMachine machine;
  machine.Drive('C');
  // Only A: is backed by the image. C: stands beside it so that the last check can tell that
  // listing another drive leaves the current one as it was.
  machine.SetDrive('A', OpenFatImageDrive(image.path()));
  const RunResult run = RunTav(machine, "A: +S +H");
  // The sizes add up to 6 + 512 + 1,000 + 33 + 0 + 7 = 1,558. In whole clusters RDONLY.DAT takes
  // two, the empty file none and the other four one each, so 6 x 512 = 3,072. The 11 clusters in
  // use leave 2,836 x 512 = 1,452,032 bytes free. The count of 7 includes the directory DOCS.
  const std::string expected =
      "                     Volume label of drive A: is : FLOPPY12                    \r\n"
      "                                Directory of A:\\                               \r\n"
      "README   TXT         6   3-04-91  5:06a   ARC             \r\n"
      "HIDDEN   SYS       512  12-31-90 11:59p * ARC     SYS HID \r\n"
      "RDONLY   DAT     1,000   2-29-00 12:00p * ARC             R-O\r\n"
      "LONGFI~1 TEX        33   7-01-24  8:30a   ARC             \r\n"
      "PLAIN                0   1-01-80 12:00a *                 \r\n"
      "LOWER    TXT         7  12-31-07 11:58p   ARC             \r\n"
      "DOCS          {DIR}      6-15-93 10:40a *     DIR         \r\n"
      "1,558 (3,072) Bytes           1,457,664 disk bytes total  640K total DOS memory\r\n"
      "       7  Files               1,452,032 disk bytes free   582,624 bytes free \r\n";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes, expected);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
}

}  // namespace
}  // namespace tav::test
