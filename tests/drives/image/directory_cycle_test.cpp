// Damaged FAT and CD disks whose subdirectory entries or records lead back into their own path:
// a subdirectory that starts where its own directory, a directory above it, or a root with a
// place among the data (FAT32's, a CD's) starts. The drive refuses to enter it with the general
// failure of any other damaged chain or directory, so that a walk ends there at once; a directory
// that two entries name without a cycle is listed under both.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dos/failure.h"
#include "dos/types.h"
#include "drives/image/disk_image_drive.h"
#include "support/case_name.h"
#include "support/directory_cycles.h"
#include "support/failure_of.h"
#include "support/run_tav.h"

namespace tav::test {
namespace {

const std::string kTrapLine = "Fatal error: general failure (code 57)";

TEST_P(DirectoryCycleTest, TheDriveListsTheEntryButWillNotEnterIt) {
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image_.path());
  std::shared_ptr<const DirectoryListing> listing;
  ASSERT_EQ(drive->ReadDirectory(GetParam().dir, listing), PathStatus::kOk);
  bool listed = false;
  for (const DirEntry& entry : listing->entries) {
    listed = listed || (entry.name == GetParam().entry && (entry.attributes & attr::kDirectory));
  }
  EXPECT_TRUE(listed);
  DosPath cycle = CyclePath();
  EXPECT_EQ(FailureOf([&] { drive->FindDirectory(cycle); }), failure::kGeneralFailure);
  EXPECT_EQ(FailureOf([&] { drive->ReadDirectory(CyclePath(), listing); }),
            failure::kGeneralFailure);
  // Asked for first, before anything above it was listed, it fails the same.
  std::unique_ptr<Drive> fresh = OpenDiskImageDrive(image_.path());
  EXPECT_EQ(FailureOf([&] { fresh->ReadDirectory(CyclePath(), listing); }),
            failure::kGeneralFailure);
  // The directories above it stay as they were.
  EXPECT_EQ(drive->ReadDirectory(GetParam().dir, listing), PathStatus::kOk);
}

// The walk lists everything up to the damaged entry's directory, then ends with the trap.
TEST_P(DirectoryCycleTest, AWalkInProcessEndsWithTheMediaError) {
  for (const std::string option : {"/E", "/DT"}) {
    TestMachine machine;
    machine.SetDrive('A', OpenDiskImageDrive(image_.path()));
    const RunResult run = RunTav(machine, "A:\\ " + option);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_TRUE(run.bytes.ends_with(kTrapLine + "\r\n")) << option << "\n" << run.bytes;
    EXPECT_EQ(run.errors, "tav: " + kTrapLine + "\n") << option;
    EXPECT_EQ(run.bytes.find(EnteredText(option, CyclePath())), std::string::npos) << option << "\n"
                                                                                   << run.bytes;
    if (!GetParam().dir.empty()) {
      EXPECT_NE(run.bytes.find(EnteredText(option, GetParam().dir)), std::string::npos)
          << option << "\n"
          << run.bytes;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Images, DirectoryCycleTest, testing::ValuesIn(DirectoryCycleCases()),
                         CaseName());

// One directory that two root entries start at, neither inside it: `twice` made to start where
// `once` starts. A damaged disk too, but it leads nowhere without end: `below`, a line of the
// directory `last` below `once`, shows under both names.
struct TwoNamesCase {
  const char* name;
  std::string fixture;
  std::string once, twice, last, below;
};
void PrintTo(const TwoNamesCase& c, std::ostream* os) {
  *os << c.fixture << ": " << c.twice << " made to start where " << c.once << " starts";
}

class TwoNamesOfOneDirectoryTest : public testing::TestWithParam<TwoNamesCase> {};

TEST_P(TwoNamesOfOneDirectoryTest, AWalkListsTheDirectoryUnderBoth) {
  FatImageFile image(GetParam().fixture);
  Relink(image, {}, GetParam().twice, {GetParam().once});
  TestMachine machine;
  machine.SetDrive('A', OpenDiskImageDrive(image.path()));
  const RunResult run = RunTav(machine, "A:\\ /E");
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const std::string& name : {GetParam().once, GetParam().twice}) {
    const size_t heading = run.bytes.find("Directory of A:\\" + name + GetParam().last);
    ASSERT_NE(heading, std::string::npos) << name << "\n" << run.bytes;
    const size_t next = run.bytes.find("Directory of", heading + 1);
    EXPECT_LT(run.bytes.find(GetParam().below, heading), next) << name << "\n" << run.bytes;
  }
}

INSTANTIATE_TEST_SUITE_P(Images, TwoNamesOfOneDirectoryTest,
                         testing::Values(TwoNamesCase{"Fat32", "fat32", "OTHER", "WIDE", "", "F60"},
                                         TwoNamesCase{"Cd", "cdrom", "DOCS", "EMPTY",
                                                      "\\DEEPER\\DEEPEST", "LAST     DAT"}),
                         CaseName());

}  // namespace
}  // namespace tav::test
