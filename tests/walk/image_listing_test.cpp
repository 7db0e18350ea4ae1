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
  machine.SetDrive('A', OpenFatImageDrive(image.path()));
  const RunResult run = RunTav(machine, "A: +S +H");
  const std::string expected =
      Sp(21) + "Volume label of drive A: is : FLOPPY12" + Sp(20) + kCrLf + Sp(32) +
      "Directory of A:\\" + Sp(31) + kCrLf + "README   TXT         6   3-04-91  5:06a" + kArcWords +
      kCrLf + "HIDDEN   SYS       512  12-31-90 11:59p * ARC" + Sp(5) + "SYS HID " + kCrLf +
      "RDONLY   DAT     1,000   2-29-00 12:00p" + kRoWords + kCrLf +
      "LONGFI~1 TEX        33   7-01-24  8:30a" + kArcWords + kCrLf +
      "PLAIN                0   1-01-80 12:00a" + kNoWords + kCrLf +
      "LOWER    TXT         7  12-31-07 11:58p" + kArcWords + kCrLf +
      "DOCS          {DIR}      6-15-93 10:40a" + kDirWords + kCrLf + "1,558 (3,072) Bytes" +
      Sp(10) + " 1,457,664 disk bytes total  640K total DOS memory\r\n" + Sp(6) + " 7  Files" +
      Sp(14) + " 1,452,032 disk bytes free   582,624 bytes free \r\n";
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes, expected);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
}

}  // namespace
}  // namespace tav::test
