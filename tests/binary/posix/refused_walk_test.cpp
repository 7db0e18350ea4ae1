// The built binary walking a host tree of which the host refuses some directories to its user:
// each refusal told once on standard error, the walk going on past it, and the listing's own
// directory refused the failure report.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fat_image_file.h"
#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"
#include "support/run_tav.h"

namespace tav::test {
namespace {

// A tree where the host refuses some directories to the built binary's user (nobody, when the
// tests run as root): one it may not enter, one it may enter but not read, one it may read but
// not search. D: is a floppy image, so that the summary's figures are the image's.
class RefusedWalkTest : public ::testing::Test {
 protected:
  RefusedWalkTest() : floppy_("floppy12") {
    for (const char* dir : {"A_OPEN", "B_SHUT", "C_XONLY", "D_RONLY", "E_AFTER"}) {
      tree_.Dir(dir);
      tree_.File(std::string(dir) + "/F.TXT");
    }
    tree_.Mode("B_SHUT", 0);
    tree_.Mode("C_XONLY", 0311);
    tree_.Mode("D_RONLY", 0644);
    ::chmod(tree_.root().c_str(), 0755);
    ::chmod(floppy_.path().c_str(), 0644);
    ::chmod(floppy_.path().substr(0, floppy_.path().rfind('/')).c_str(), 0755);
  }

  ProcessResult Run(const std::vector<std::string>& arguments) {
    ProcessRun run{arguments, {{"TAVDRIVE_C", tree_.root()}, {"TAVDRIVE_D", floppy_.path()}}, "/"};
    run.unprivileged = true;
    return RunTavBinary(run);
  }

  std::string Refused(const std::string& dir) const {
    return "tav: cannot list C:\\" + dir + " (" + tree_.Path(dir) + "): Permission denied\n";
  }
  std::string AllRefused() const {
    return Refused("B_SHUT") + Refused("C_XONLY") + Refused("D_RONLY");
  }

  HostTree tree_;
  FatImageFile floppy_;
};

// Nothing of a refused directory but its entry in the parent; the one that may be entered shows
// its tree line with nothing below it. Each refusal is told once, read ahead or not.
TEST_F(RefusedWalkTest, TreeGoesOnPastWhatTheHostRefuses) {
  const ProcessResult result = Run({"C:\\", "/DT", "}D:"});

  EXPECT_EQ(
      AfterVolumeLine(result.out),
      Lines({"C:\\", "C:\\A_OPEN", "C:\\C_XONLY", "C:\\E_AFTER",
             "                              1,457,664 disk bytes total  640K total DOS memory",
             "       4  Directories         1,452,032 disk bytes free   589,824 bytes free "}));
  EXPECT_EQ(result.err, AllRefused());
  EXPECT_EQ(result.status, 1);
}

TEST_F(RefusedWalkTest, ListingGoesOnPastWhatTheHostRefuses) {
  const ProcessResult result = Run({"C:\\", "/E", "/B"});

  EXPECT_EQ(result.out, Lines({"C:\\A_OPEN\\F.TXT       ", "C:\\E_AFTER\\F.TXT       "}));
  EXPECT_EQ(result.err, AllRefused());
  EXPECT_EQ(result.status, 1);
}

// The listing's own directory refused is the failure report, whether it may be entered or not.
TEST_F(RefusedWalkTest, TheListingsOwnDirectoryRefusedIsTheFailureReport) {
  for (const char* dir : {"B_SHUT", "C_XONLY", "D_RONLY"}) {
    SCOPED_TRACE(dir);
    const ProcessResult result = Run({std::string("C:\\") + dir, "/E"});
    EXPECT_EQ(result.out, "Disk Access Error\a\r\n");
    EXPECT_EQ(result.err, "tav: Disk Access Error: " + tree_.Path(dir) + ": Permission denied\n");
    EXPECT_EQ(result.status, 1);
  }
}

}  // namespace
}  // namespace tav::test
