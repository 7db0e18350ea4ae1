/*
 * Runs tav against drives that fail and checks what is left behind: the output, the exit status
 * and the current drive and directories. Drives fail in three ways here: on every access, at one
 * directory during a walk, and with an exception that is not a DosFailure. The first two are
 * answered by a message in the normal output, the third by one on standard error. Each run has its
 * own TestMachine, whose state is read again after RunTav to see that it was restored.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "state/exit_status.h"
#include "support/memory_drive.h"
#include "support/run_tav.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::RunTav;
using test::TestMachine;

// A failure code and the complete output expected for it. Different codes may share a text, as not
// ready and device timeout do.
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
    // Drive A: holds nothing, since no access to it gets as far as its contents.
    machine.Drive('A').FailAll(c.code);
    machine.Start('C', "\\WORK");

    const test::RunResult result = RunTav(machine, "A:\\DATA");

    EXPECT_EQ(result.bytes, c.bytes) << c.code;
    EXPECT_EQ(result.status, exit_status::kFailure) << c.code;
    EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:") << c.code;
    EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK") << c.code;
  }
}

// The drive failing during the walk (not in a trial change): everything is put back.
TEST(TrapRunTest, ADriveFailureInTheWalkRestoresEverything) {
  TestMachine machine;
  machine.Drive('C').AddDirectory("\\WORK");
  machine.Drive('A').AddDirectory("\\OLD");
  machine.Drive('A').AddFile("\\DATA\\A.TXT", 10);
  machine.Drive('A').AddDirectory("\\DATA\\SUB");
  machine.Drive('A').ThrowAt("\\DATA\\SUB", DosFailure(failure::kAccessError));
  // Gives both drives a current directory that the run has to preserve: \OLD on A: first, then
  // \WORK on C:, which ends up as the current drive. The run lists A:\DATA, so a directory change
  // left standing on A: would show in the last check.
  machine.Start('A', "\\OLD");
  machine.Machine().SelectDrive("C:");
  machine.Machine().ChangeDirectory("\\WORK");

  const test::RunResult result = RunTav(machine, "A:\\DATA\\ /E");

  const std::string end = "Disk Access Error\a\r\n";
  ASSERT_GE(result.bytes.size(), end.size());
  // Only the end is compared, because the part of the listing made before the failure comes first.
  // The next check finds A.TXT in it.
  EXPECT_EQ(result.bytes.substr(result.bytes.size() - end.size()), end);
  EXPECT_NE(result.bytes.find("A        TXT"), std::string::npos) << result.bytes;
  EXPECT_EQ(result.status, exit_status::kFailure);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("A:"), "\\OLD");
}

// A drive whose directory \BAD breaks with a fault of the program's own, no DOS failure: the
// failure that no trap answers.
class BrokenDrive final : public tav::Drive {
 public:
  BrokenDrive() {
    inner_.AddFile("\\A.TXT", 1);
    inner_.AddDirectory("\\BAD");
  }
  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    // Testing the first component covers \BAD and everything below it. The empty check comes first
    // because the root is an empty path and has no dir[0].
    if (!dir.empty() && dir[0] == "BAD") throw std::logic_error("the drive broke");
    return inner_.ReadDirectory(dir, listing);
  }
  PathStatus FindDirectory(DosPath& dir) override {
    if (!dir.empty() && dir[0] == "BAD") throw std::logic_error("the drive broke");
    return inner_.FindDirectory(dir);
  }
  DiskFigures DiskSpace() override { return inner_.DiskSpace(); }
  std::optional<DirEntry> VolumeLabelEntry() override { return inner_.VolumeLabelEntry(); }
  DriveTraits Traits() override { return inner_.Traits(); }

 private:
  test::MemoryDrive inner_;
};

// What was listed before it still goes out, and the failure is told once, on standard error.
TEST(TrapRunTest, AnUnforeseenFailureKeepsWhatWasListedAndIsToldOnce) {
  TestMachine machine;
  machine.SetDrive('C', std::make_unique<BrokenDrive>());
  machine.Start('C', "\\");

  const test::RunResult result = RunTav(machine, "/E /B");

  // A.TXT is printed before the walk reaches \BAD, so its line must survive the exception. The
  // error text belongs in `errors` and must not appear among these bytes.
  EXPECT_EQ(result.bytes, test::Lines({"C:\\A.TXT       "}));
  EXPECT_EQ(result.errors, "tav: the drive broke\n");
  EXPECT_EQ(result.status, exit_status::kFailure);
}

}  // namespace
}  // namespace tav
