// The full-path form, decorated on a device and bare in a file.
#include <gtest/gtest.h>

#include <string>

#include "support/listing_fixture.h"

namespace tav::test {
namespace {

const std::string kVolumeLine = Sp(22) + "Volume label of drive C: is : MYDISK" + Sp(21) + kCrLf;

class FullPathFormTest : public testing::Test {
 protected:
  void SetUp() override {
    AddDocsTree(machine_);
    machine_.Drive('C').AddFile("\\DOCS\\SUB\\NOTE.TXT", 77);
    machine_.Drive('C').AddFile("\\LONGNAME\\LONGNAME\\LONGNAME\\X.TXT", 5);
  }
  TestMachine machine_;
};

// No directories, no heading; the date and size from column 40 on a device.
TEST_F(FullPathFormTest, DecoratedOnADevice) {
  machine_.platform.stdoutIsDevice = true;
  const RunResult run = RunTav(machine_, "/B");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes, kVolumeLine + "C:\\DOCS\\README.TXT  " + Sp(19) + "   5-07-92     1,234" +
                           kCrLf + "C:\\DOCS\\A.C         " + Sp(19) + "  12-31-00         0" +
                           kCrLf + "C:\\DOCS\\RO.DAT      " + Sp(19) + "   3-04-99     4,096" +
                           kCrLf + "5,330 (8,192) Bytes" + Sp(10) + DocsDriveTotal() + Sp(6) +
                           " 3  Files" + Sp(14) + DocsDriveFree());
}

TEST_F(FullPathFormTest, BareNamesInAFile) {
  const RunResult run = RunTav(machine_, "/B");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.bytes,
            "C:\\DOCS\\README.TXT  \r\nC:\\DOCS\\A.C         \r\n"
            "C:\\DOCS\\RO.DAT      \r\n");
  // In the walk the directory is the subdirectory being listed.
  EXPECT_EQ(RunTav(machine_, "/B /E").bytes,
            "C:\\DOCS\\README.TXT  \r\nC:\\DOCS\\A.C         \r\nC:\\DOCS\\RO.DAT      \r\n"
            "C:\\DOCS\\SUB\\NOTE.TXT    \r\n");
}

// Wins over the four columns; a path past column 39 pushes date and size to the next line.
TEST_F(FullPathFormTest, LongPathPushesTheDecorationDown) {
  machine_.platform.stdoutIsDevice = true;
  const RunResult run = RunTav(machine_, "/B /4 \\LONGNAME\\LONGNAME\\LONGNAME\\");
  EXPECT_EQ(run.bytes, kVolumeLine + "C:\\LONGNAME\\LONGNAME\\LONGNAME\\X.TXT       " + kCrLf +
                           Sp(39) + "   3-07-94         5" + kCrLf + "5 (4,096) Bytes" + Sp(14) +
                           DocsDriveTotal() + Sp(6) + " 1  File" + Sp(15) + DocsDriveFree());
}

}  // namespace
}  // namespace tav::test
