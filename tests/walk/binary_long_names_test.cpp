// Long names in the paths given to the built binary on a host tree: its standard output, standard
// error and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_tree.h"
#include "support/tav_process.h"

namespace tav::test {
namespace {

// C: a tree whose Documents (DOCUME~1) holds report.txt and Projects; Notes and notes differ
// only in case.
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
    run.environment = {{"TAVDRIVE_C", tree_.root()}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
    run.workingDirectory = tree_.root();
    run.stdoutKind = StdoutKind::kFile;
    return RunTavBinary(run);
  }

  HostTree tree_;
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

// "NOTES" is Notes and notes but for case, and neither exactly: no directory.
TEST_F(BinaryLongNamesTest, TwoNamesDifferingOnlyInCaseNameNoDirectory) {
  const ProcessResult result = Run({"C:\\Notes\\"});
  EXPECT_EQ(result.out, "Invalided Pathway.......\a\r\n");
  EXPECT_EQ(result.err, "tav: Invalided Pathway.......\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace tav::test
