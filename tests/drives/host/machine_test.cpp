/*
 * Mounts a temporary host directory tree as drive D of a test machine and checks which DOS code or
 * search status comes back when the host refuses or lacks something. Each test builds its tree
 * before the drive is opened, then asks through DosServices. Failures arrive in two ways: as a
 * SearchStatus that FindFirst returns, or as a thrown failure that FailureOf turns into a number.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "dos/failure.h"
#include "drives/host/drive.h"
#include "support/failure_of.h"
#include "support/posix/host_tree.h"
#include "support/test_machine.h"

namespace tav {
namespace {

// Gives 0 when the directory change succeeds, so one comparison covers success and failure.
int ChangeFailure(DosServices& dos, const std::string& path) {
  return test::FailureOf([&] { dos.ChangeDirectory(path); });
}

// The machine over a host drive: what the host refuses reaches the program as DOS codes.
TEST(HostDriveMachineTest, RefusalsAndMissingPathsAsDosCodes) {
  test::HostTree tree;
  tree.Dir("closed");
  tree.Dir("Long Name Dir");
  tree.File("Long Name Dir/inside.txt");
  tree.Mode("closed", 0);
  test::TestMachine machine;
  machine.SetDrive('D', OpenHostDrive(tree.root()));
  DosServices& dos = machine.Machine();
  EXPECT_EQ(ChangeFailure(dos, "D:\\LONGNA~1"), 0);
  EXPECT_EQ(dos.GetCurrentDirectory("D"), "\\LONGNA~1");
  // Without a backslash after the colon the name is looked up in the current directory, so this
  // depends on the change made above.
  EXPECT_EQ(dos.FindFirst("D:INSIDE.TXT", 0x3F), SearchStatus::kFound);
  EXPECT_EQ(ChangeFailure(dos, "D:\\NOPE"), failure::kPathNotFound);
  EXPECT_EQ(dos.FindFirst("D:\\NOPE\\*.*", 0x3F), SearchStatus::kPathNotFound);
  // Mode 0 does not stop root, so the checks that need a refusal come last and the others still
  // run.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: the host refuses root nothing";
  EXPECT_EQ(ChangeFailure(dos, "D:\\CLOSED"), failure::kAccessError);
  EXPECT_EQ(test::FailureOf([&] { dos.FindFirst("D:\\CLOSED\\*.*", 0x3F); }),
            failure::kAccessError);
}

TEST(HostDriveMachineTest, VanishedDriveDirectoryIsNotReadyEverywhere) {
  test::HostTree tree;
  tree.Dir("drive");
  test::TestMachine machine;
  machine.SetDrive('D', OpenHostDrive(tree.Path("drive")));
  DosServices& dos = machine.Machine();
  ASSERT_EQ(dos.FindFirst("D:*.*", 0x3F), SearchStatus::kFileNotFound);  // empty: no file found
  ASSERT_EQ(::rmdir(tree.Path("drive").c_str()), 0);
  EXPECT_EQ(ChangeFailure(dos, "D:\\"), failure::kNotReady);
  int64_t total = 0, free = 0;
  EXPECT_EQ(test::FailureOf([&] { dos.GetDiskSpace("D", total, free); }), failure::kNotReady);
}

}  // namespace
}  // namespace tav
