// Long names in the paths given to the built binary, on a host tree and on a FAT image with VFAT
// long names: its standard output, standard error and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fat_image_file.h"
#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

// C: a tree whose Documents (DOCUME~1) holds report.txt and Projects; Notes and notes differ
// only in case. A: the image, whose Documents (DOCUME~1) holds "Report for 2023.text"
// (REPORT~1.TEX) and Projects2024 (PROJEC~1) with plan.txt.
class BinaryLongNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"Documents", "Documents/Projects", "Notes", "notes"}) tree_.Dir(dir);
    tree_.File("Documents/report.txt", 3);
    tree_.File("Documents/Projects/plan.txt", 2);
  }

  ProcessResult Run(std::vector<std::string> arguments) {
    ProcessRun run;
    run.arguments = std::move(arguments);
    run.environment = {{"TAVDRIVE_C", tree_.root()},
                       {"TAVDRIVE_A", image_.path()},
                       {"TZ", "UTC"},
                       {"LC_ALL", "C"}};
    run.workingDirectory = tree_.root();
    run.stdoutKind = StdoutKind::kFile;
    return RunTavBinary(run);
  }

  HostTree tree_;
  FatImageFile image_{"longnames"};
};

TEST_F(BinaryLongNamesTest, HostNamesOnTheCommandLineListTheirDirectories) {
  const ProcessResult result = Run({"/B", "/E", "C:\\Documents"});
  EXPECT_EQ(result.out,
            "C:\\DOCUME~1\\REPORT.TXT  \r\n"
            "C:\\DOCUME~1\\PROJECTS\\PLAN.TXT    \r\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST_F(BinaryLongNamesTest, TheRelativeNameOfADirectoryIsListedByTheSecondPass) {
  const ProcessResult result = Run({"/B", "documents\\projects"});
  EXPECT_EQ(result.out, "\a\r\nC:\\DOCUME~1\\PROJECTS\\PLAN.TXT    \r\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

// Notes and notes differ only in case: each is found by its name as typed, and "NOTES", which is
// neither exactly, names no directory.
TEST_F(BinaryLongNamesTest, TwoNamesDifferingOnlyInCaseAreEachFoundAsTyped) {
  tree_.File("Notes/upper.txt", 1);
  tree_.File("notes/lower.txt", 1);
  EXPECT_EQ(Run({"/B", "C:\\Notes\\"}).out, "C:\\NOTES~1\\UPPER.TXT   \r\n");
  EXPECT_EQ(Run({"/B", "C:\\notes"}).out, "C:\\NOTES~2\\LOWER.TXT   \r\n");
  const ProcessResult result = Run({"C:\\NOTES\\"});
  EXPECT_EQ(result.out, "Invalided Pathway.......\a\r\n");
  EXPECT_EQ(result.err, "tav: Invalided Pathway.......: " + tree_.Path("NOTES") +
                            ": No such file or directory\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(BinaryLongNamesTest, LongNamesOnAnImageListTheirDirectory) {
  const ProcessResult result = Run({"A:\\Documents\\Projects2024"});
  EXPECT_EQ(result.out,
            "                    Volume label of drive A: is : LONGNAMES                    \r\n"
            "                     Directory of A:\\DOCUMENTS\\PROJECTS2024                    \r\n"
            ".             {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "..            {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "PLAN     TXT         5   1-02-24  03:04   ARC             \r\n"
            "5 (512) Bytes                 1,457,664 disk bytes total  640K total DOS memory\r\n"
            "       3  Files               1,453,568 disk bytes free   589,824 bytes free \r\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

// The heading of the listed directory is the path as typed; the walk's headings and the full path
// names are built from the 8.3 names the machine keeps.
TEST_F(BinaryLongNamesTest, AWalkOnAnImageShowsEightDotThreeNamesBelowTheTypedPath) {
  const ProcessResult walk = Run({"/E", "A:\\DOCUMENTS"});
  EXPECT_EQ(walk.out,
            "                    Volume label of drive A: is : LONGNAMES                    \r\n"
            "                           Directory of A:\\DOCUMENTS                           \r\n"
            ".             {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "..            {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "PROJEC~1      {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "REPORT~1 TEX         7   1-02-24  03:04   ARC             \r\n"
            "                       Directory of A:\\DOCUME~1\\PROJEC~1                       \r\n"
            ".             {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "..            {DIR}      6-15-93  10:40 *     DIR         \r\n"
            "PLAN     TXT         5   1-02-24  03:04   ARC             \r\n"
            "12 (1,024) Bytes              1,457,664 disk bytes total  640K total DOS memory\r\n"
            "       2  Files               1,453,568 disk bytes free   589,824 bytes free \r\n");
  EXPECT_EQ(walk.err, "");
  EXPECT_EQ(walk.status, 0);

  const ProcessResult paths = Run({"/B", "/E", "A:\\documents"});
  EXPECT_EQ(paths.out,
            "A:\\DOCUME~1\\REPORT~1.TEX\r\n"
            "A:\\DOCUME~1\\PROJEC~1\\PLAN.TXT    \r\n");
  EXPECT_EQ(paths.status, 0);
}

}  // namespace
}  // namespace tav::test
