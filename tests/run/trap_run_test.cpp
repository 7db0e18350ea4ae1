#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/exit_status.h"
#include "support/run_tav.h"
#include "support/test_machine.h"
#include "sys/dos_failure.h"

namespace tav {
namespace {

using test::RunTav;
using test::TestMachine;

struct FailingDriveCase {
  int code;
  std::string bytes;
};

// A: fails at its first access, the free-space query, before it is ever selected.
TEST(TrapRunTest, AFailingDriveEndsWithItsMessageAndStatusOne) {
  const std::vector<FailingDriveCase> cases = {
      {failure::kNotReady, "Disk Drive not ready!\r\n"},
      {failure::kDeviceTimeout, "Disk Drive not ready!\r\n"},
      {failure::kDeviceFault, "Disk Drive Error\a\r\n"},
      {failure::kUnknownMedia, "Check your disk!!!!  Media Error reported!\r\n"},
      {failure::kGeneralFailure, "Fatal error: general failure (code 57)\r\n"},
  };
  for (const FailingDriveCase& c : cases) {
    TestMachine machine;
    machine.Drive('C').AddDirectory("\\WORK");
    machine.Drive('A').FailAll(c.code);
    machine.Start('C', "\\WORK");

    const test::RunResult result = RunTav(machine, "A:\\DATA");

    EXPECT_EQ(result.bytes, c.bytes) << c.code;
    EXPECT_EQ(result.status, exit_status::kFailure) << c.code;
    EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:") << c.code;
    EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK") << c.code;
  }
}

TEST(TrapRunTest, SkippingRemovableDrivesEndsSilentlyBeforeTheQuery) {
  TestMachine machine;
  machine.Drive('C');
  machine.Drive('A').SetTraits({.removable = true});
  machine.Drive('A').FailAll(failure::kNotReady);
  machine.Start('C', "\\");
  const test::RunResult result = RunTav(machine, "A: -F");
  EXPECT_EQ(result.bytes, "");
  EXPECT_EQ(result.status, exit_status::kOk);
}

// Started on C: in \WORK; A: was in \OLD before the run.
class ListingFailureTest : public testing::Test {
 protected:
  ListingFailureTest() {
    machine_.Drive('C').AddDirectory("\\WORK");
    machine_.Drive('A').AddDirectory("\\OLD");
    machine_.Drive('A').AddFile("\\DATA\\A.TXT", 10);
    machine_.Drive('A').AddDirectory("\\DATA\\SUB");
  }

  test::RunResult ListFrom(const std::string& commandLine) {
    machine_.Start('A', "\\OLD");
    machine_.Machine().SelectDrive("C:");
    machine_.Machine().ChangeDirectory("\\WORK");
    return RunTav(machine_, commandLine);
  }

  std::string CurrentDir(const char* drive) {
    return machine_.Machine().GetCurrentDirectory(drive);
  }

  static bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  TestMachine machine_;
};

TEST_F(ListingFailureTest, AMissingPathIsAnInvalidPathway) {
  const test::RunResult result = ListFrom("A:\\NODIR\\*.*");
  EXPECT_EQ(result.bytes, "Invalided Pathway.......\a\r\n");
  EXPECT_EQ(result.status, exit_status::kFailure);
  EXPECT_EQ(machine_.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(CurrentDir("C:"), "\\WORK");
  EXPECT_EQ(CurrentDir("A:"), "\\OLD");
}

// A subdirectory that vanishes during the walk: the start drive and directory come back, but the
// listing drive stays where the failed change left it.
TEST_F(ListingFailureTest, APathLostDuringTheWalkLeavesTheListingDriveWhereItWas) {
  machine_.Drive('A').FailPath("\\DATA\\SUB", PathStatus::kNotFound);
  const test::RunResult result = ListFrom("A:\\DATA\\ /E");
  EXPECT_TRUE(EndsWith(result.bytes, "Invalided Pathway.......\a\r\n")) << result.bytes;
  EXPECT_EQ(result.status, exit_status::kFailure);
  EXPECT_EQ(machine_.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(CurrentDir("C:"), "\\WORK");
  EXPECT_EQ(CurrentDir("A:"), "\\DATA");
}

TEST_F(ListingFailureTest, ARefusedSubdirectoryRestoresEverything) {
  machine_.Drive('A').FailPath("\\DATA\\SUB", PathStatus::kAccessDenied);
  const test::RunResult result = ListFrom("A:\\DATA\\ /E");
  EXPECT_TRUE(EndsWith(result.bytes, "Disk Access Error\a\r\n")) << result.bytes;
  EXPECT_EQ(result.status, exit_status::kFailure);
  EXPECT_EQ(machine_.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(CurrentDir("C:"), "\\WORK");
  EXPECT_EQ(CurrentDir("A:"), "\\OLD");
}

}  // namespace
}  // namespace tav
