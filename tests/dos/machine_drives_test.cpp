/*
 * Checks how the simulated DOS machine keeps several drives apart: the current drive, a current
 * directory for each of them, disk space and the failures a drive can raise. Drives are prepared
 * first and the machine is then started in a directory of C:. A letter that names no drive gives
 * an empty or negative result or is ignored, while a drive that cannot be read raises a failure
 * with its code. A failed call has to leave the current directories as they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/absent_drive.h"
#include "support/failure_of.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::FailureOf;
using test::TestMachine;

// C: and D: with a tree each; E: has no medium.
class DosMachineDrivesTest : public testing::Test {
 protected:
  DosMachineDrivesTest() {
    machine_.Drive('C').AddDirectory("\\DOS\\BIN");
    machine_.Drive('C').AddDirectory("\\LOCKED");
    machine_.Drive('C').FailPath("\\LOCKED", PathStatus::kAccessDenied);
    machine_.Drive('C').AddFile("\\AUTOEXEC.BAT", 10);
    // Both sizes are far beyond 32 bits, so a narrower type anywhere on the way would change them.
    machine_.Drive('C').SetFigures({8, 512, 2'000'000'000'000, 123'456'789'012});
    machine_.Drive('D').AddDirectory("\\DATA\\OLD");
    // D: has other figures than C:, which shows that the drive asked for is the one that answers.
    machine_.Drive('D').SetFigures({1, 512, 1'457'664, 512});
    machine_.SetDrive('E', std::make_unique<AbsentDrive>());
    machine_.Start('C', "\\DOS");
  }

  DosMachine& dos() { return machine_.Machine(); }

  TestMachine machine_;
};

TEST_F(DosMachineDrivesTest, EachDriveKeepsItsOwnCurrentDirectory) {
  EXPECT_EQ(dos().GetCurrentDrive(), "C:");
  // "@" stands for the current drive, which is C: here and D: after the drive is selected further
  // down.
  EXPECT_EQ(dos().GetCurrentDirectory("@"), "\\DOS");
  dos().ChangeDirectory("D:\\DATA\\OLD");
  EXPECT_EQ(dos().GetCurrentDrive(), "C:");  // a drive's directory changes, the drive stays
  EXPECT_EQ(dos().GetCurrentDirectory("c"), "\\DOS");
  EXPECT_EQ(dos().GetCurrentDirectory("D:"), "\\DATA\\OLD");
  // The two dots start from D:'s own directory \DATA\OLD, although C: is the current drive. Small
  // letters and a missing colon are accepted as well.
  dos().ChangeDirectory("d:..");
  EXPECT_EQ(dos().GetCurrentDirectory("D"), "\\DATA");
  dos().ChangeDirectory("BIN");
  EXPECT_EQ(dos().GetCurrentDirectory("@"), "\\DOS\\BIN");
  dos().SelectDrive("d:");
  EXPECT_EQ(dos().GetCurrentDrive(), "D:");
  EXPECT_EQ(dos().GetCurrentDirectory("@"), "\\DATA");
  dos().ChangeDirectory("OLD");
  EXPECT_EQ(dos().GetCurrentDirectory("D"), "\\DATA\\OLD");
  EXPECT_EQ(dos().GetCurrentDirectory("C"), "\\DOS\\BIN");
  EXPECT_EQ(dos().FindFirst("C:*.*", 0x10),
            SearchStatus::kFound);  // "C:" searches C:'s own directory
  // The search in \DOS\BIN finds the directory's own entry "." first. The call returns the length
  // 1, and the text keeps its 12 characters, filled up with blanks.
  std::string name(12, ' ');
  EXPECT_EQ(dos().FoundName(name), 1);
  EXPECT_EQ(name, ".           ");
}

TEST_F(DosMachineDrivesTest, SelectDriveIgnoresWhatNamesNoDrive) {
  // F: is not among the machine's drives, and "[" is the character right after Z, which a careless
  // range check would take for a letter.
  for (const char* text : {"", "@", "F:", "[", "1"}) {
    SCOPED_TRACE(text);
    dos().SelectDrive(text);
    EXPECT_EQ(dos().GetCurrentDrive(), "C:");
  }
  dos().SelectDrive("e");  // a drive without medium is still a drive
  EXPECT_EQ(dos().GetCurrentDrive(), "E:");
  // Only the first character counts, and the rest of the text is ignored.
  dos().SelectDrive("Dxyz");
  EXPECT_EQ(dos().GetCurrentDrive(), "D:");
}

TEST_F(DosMachineDrivesTest, GetCurrentDirectoryOfNoDriveIsEmpty) {
  for (const char* text : {"", "F", "Z:", "["}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(dos().GetCurrentDirectory(text), "");
  }
  // D: exists but was never entered, so it is in its root directory.
  EXPECT_EQ(dos().GetCurrentDirectory("d"), "\\");
}

TEST_F(DosMachineDrivesTest, DiskSpaceIsSixtyFourBitAndUntouchedForNoDrive) {
  // -7 is a value that no drive reports. If it is still there after a call, the call did not touch
  // the variable.
  int64_t total = -7, free = -7;
  EXPECT_EQ(dos().GetDiskSpace("@", total, free), 0);
  EXPECT_EQ(total, 2'000'000'000'000);
  EXPECT_EQ(free, 123'456'789'012);
  EXPECT_EQ(dos().GetDiskSpace("d", total, free), 0);
  EXPECT_EQ(total, 1'457'664);
  EXPECT_EQ(free, 512);
  total = free = -7;
  for (const char* text : {"F:", "", "["}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(dos().GetDiskSpace(text, total, free), -1);
    EXPECT_EQ(total, -7);
    EXPECT_EQ(free, -7);
  }
  // E: is a drive, only without a medium, so the result is a failure and not the -1 for an unknown
  // letter.
  EXPECT_EQ(FailureOf([&] { dos().GetDiskSpace("E", total, free); }), failure::kNotReady);
}

TEST_F(DosMachineDrivesTest, FailedChangesGiveTheirCodeAndChangeNothing) {
  struct Case {
    const char* path;
    int code;
  };
  // From \DOS the path "..\.." would lead above the root and is not found. A file, an empty path
  // and a bare "D:" name no directory to enter and give the same code.
  const std::vector<Case> cases = {
      {"\\LOCKED", failure::kAccessError},   {"C:\\LOCKED", failure::kAccessError},
      {"\\NOWHERE", failure::kPathNotFound}, {"\\AUTOEXEC.BAT", failure::kPathNotFound},
      {"", failure::kPathNotFound},          {"D:", failure::kPathNotFound},
      {"F:\\", failure::kPathNotFound},      {"1:\\", failure::kPathNotFound},
      {"..\\..", failure::kPathNotFound},    {"E:\\", failure::kNotReady},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FailureOf([&] { dos().ChangeDirectory(c.path); }), c.code);
    // Both drives are looked at, because a path with a drive letter must not change the other
    // one's directory either.
    EXPECT_EQ(dos().GetCurrentDirectory("C"), "\\DOS");
    EXPECT_EQ(dos().GetCurrentDirectory("D"), "\\");
  }
}

TEST_F(DosMachineDrivesTest, CriticalErrorsOfADriveReachTheCaller) {
  for (int code : {failure::kNotReady, failure::kUnknownMedia, failure::kGeneralFailure}) {
    SCOPED_TRACE(code);
    // Each round replaces the code of the round before, so that every access below is tried with
    // all three.
    machine_.Drive('D').FailAll(code);
    int64_t total = 0, free = 0;
    EXPECT_EQ(FailureOf([&] { dos().ChangeDirectory("D:\\DATA"); }), code);
    EXPECT_EQ(FailureOf([&] { dos().FindFirst("D:*.*", 0x3F); }), code);
    // Attribute 08h asks for the volume label alone, which a drive supplies apart from its
    // directories. That way has to pass the failure on too.
    EXPECT_EQ(FailureOf([&] { dos().FindFirst("D:*.*", 0x08); }), code);
    EXPECT_EQ(FailureOf([&] { dos().GetDiskSpace("D", total, free); }), code);
  }
}

TEST_F(DosMachineDrivesTest, AbsentMediumIsNotReadyOnEveryAccess) {
  AbsentDrive drive;
  std::shared_ptr<const DirectoryListing> listing;
  DosPath dir = {"X"};
  // The drive is called directly here, without the machine, and each access must fail by itself.
  // The search through the machine follows below.
  const std::vector<std::function<void()>> accesses = {
      [&] { drive.ReadDirectory({}, listing); }, [&] { drive.FindDirectory(dir); },
      [&] { drive.DiskSpace(); }, [&] { drive.VolumeLabelEntry(); }};
  for (const auto& access : accesses) EXPECT_EQ(FailureOf(access), failure::kNotReady);
  EXPECT_EQ(FailureOf([&] { dos().FindFirst("E:\\*.*", 0x00); }), failure::kNotReady);
  EXPECT_TRUE(drive.Traits().removable);  // as an empty floppy drive, known without a medium
}

TEST_F(DosMachineDrivesTest, LongPathsAreKeptWhole) {
  std::string path;
  // Ten parts of eight characters and two of nine make a path of 98 characters.
  for (int i = 0; i < 12; ++i) path += "\\SUBDIR" + std::to_string(i);
  machine_.Drive('D').AddDirectory(path);
  dos().ChangeDirectory("D:" + path);
  EXPECT_EQ(dos().GetCurrentDirectory("D"), path);
  EXPECT_GT(path.size(), 63u);
  dos().SelectDrive("D");
  // A search with a relative pattern has to work from the long directory as well, not just report
  // its name.
  EXPECT_EQ(dos().FindFirst("*.*", 0x10), SearchStatus::kFound);
}

}  // namespace
}  // namespace tav
