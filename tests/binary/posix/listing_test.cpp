// The built binary on a host tree and on the committed floppy image, its output in a pipe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drives/host/drive.h"
#include "support/fat_image_file.h"
#include "support/listing_fixture.h"
#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

// The binary with `args`, C: the tree and A: the image, from the tree's root; stdout a pipe. The
// tree's times are the tests' local times: the binary reads them in the same zone.
ProcessResult RunBinary(const HostTree& tree, const FatImageFile& image,
                        const std::vector<std::string>& args) {
  ProcessRun run;
  run.arguments = args;
  run.environment = {{"TAVDRIVE_C", tree.root()},
                     {"TAVDRIVE_A", image.path()},
                     {"LC_ALL", "C"}};  // month-day-year and the 24-hour clock
  if (const char* zone = std::getenv("TZ")) run.environment["TZ"] = zone;
  run.workingDirectory = tree.root();
  return RunTavBinary(run);
}

TEST(BinaryListingTest, ImageRootAndTreeWithTheImageAsTarget) {
  HostTree tree;
  tree.Dir("DOCS");
  tree.File("DOCS/README.TXT", 1234);
  const time_t docsTime = LocalTimeOf(1992, 5, 7, 9, 5);
  for (const char* entry : {"DOCS/README.TXT", "DOCS", ""}) tree.Time(entry, docsTime);
  FatImageFile image("floppy12");
  const ProcessResult onImage = RunBinary(tree, image, {"A:", "-D"});
  EXPECT_EQ(onImage.status, 0);
  EXPECT_EQ(onImage.out,
            "                     Volume label of drive A: is : FLOPPY12                    \r\n"
            "                                Directory of A:\\                               \r\n"
            "README   TXT         6   3-04-91  05:06   ARC             \r\n"
            "RDONLY   DAT     1,000   2-29-00  12:00 * ARC             R-O\r\n"
            "LONGFI~1 TEX        33   7-01-24  08:30   ARC             \r\n"
            "PLAIN                0   1-01-80  00:00 *                 \r\n"
            "LOWER    TXT         7  12-31-07  23:58   ARC             \r\n"
            "1,046 (2,560) Bytes           1,457,664 disk bytes total  640K total DOS memory\r\n"
            "       5  Files               1,452,032 disk bytes free   589,824 bytes free \r\n");

  const ProcessResult onTree = RunBinary(tree, image, {"C:\\DOCS", "}A:"});
  EXPECT_EQ(onTree.status, 0);
  if (OpenHostDrive(tree.root())->VolumeLabelEntry()) GTEST_SKIP() << "the host disk has a label";
  EXPECT_EQ(onTree.out,
            "                          Drive C: has no volume name                          \r\n"
            "                              Directory of C:\\DOCS                             \r\n"
            ".             {DIR}      5-07-92  09:05 *     DIR         \r\n"
            "..            {DIR}      5-07-92  09:05 *     DIR         \r\n"
            "README   TXT     1,234   5-07-92  09:05   ARC             \r\n"
            "1,234 (1,536) Bytes           1,457,664 disk bytes total  640K total DOS memory\r\n"
            "       3  Files               1,452,032 disk bytes free   589,824 bytes free \r\n");
}

}  // namespace
}  // namespace tav::test
