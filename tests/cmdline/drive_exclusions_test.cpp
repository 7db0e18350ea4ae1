#include "cmdline/drive_exclusions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/locate_run.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using testing_cmdline::BuildTree;

// A: a floppy drive, N: a network drive, J: a letter standing for a directory of C:.
void BuildDrives(test::TestMachine& machine) {
  machine.Drive('A').SetTraits({.removable = true});
  machine.Drive('N').SetTraits({.remote = true});
  machine.Drive('N').AddFile("\\N.TXT", 1);
  machine.Drive('J').SetTraits({.parameterBlockDrive = 2});
  machine.Drive('J').AddFile("\\J.TXT", 1);
  BuildTree(machine);
}

struct ExclusionCase {
  const char* name;
  const char* text;
  bool ends;  // silently, before anything is changed
};
void PrintTo(const ExclusionCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ExclusionTest : public testing::TestWithParam<ExclusionCase> {};

TEST_P(ExclusionTest, EndsSilentlyOnlyWhenItsDriveTypeApplies) {
  test::TestMachine machine;
  BuildDrives(machine);
  const auto result = test::RunTav(machine, std::string(GetParam().text) + " /B");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.bytes.empty(), GetParam().ends);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("A:"), "\\OLD");
}

INSTANTIATE_TEST_SUITE_P(
    Drives, ExclusionTest,
    testing::Values(ExclusionCase{"FloppyListed", "A:\\DATA", false},
                    ExclusionCase{"MinusFSkipsFloppy", "-F A:\\DATA", true},
                    ExclusionCase{"MinusFSkipsFloppyTarget", "-F *.* }A:", true},
                    ExclusionCase{"MinusFListsFixedDrive", "-F", false},
                    // The removable test of a drive that does not exist reads as removable.
                    ExclusionCase{"MinusFSkipsMissingDrive", "-F Q: }C:", true},
                    ExclusionCase{"MinusNSkipsNetworkDrive", "-N N:", true},
                    ExclusionCase{"NetworkDriveListed", "N:", false},
                    ExclusionCase{"MinusNListsFloppy", "-N A:\\DATA", false},
                    ExclusionCase{"MinusNListsDespiteNetworkTarget", "-N *.* }N:", false},
                    ExclusionCase{"MinusJSkipsLogicalDrive", "-J J:", true},
                    ExclusionCase{"LogicalDriveListed", "J:", false},
                    ExclusionCase{"MinusJListsNetworkDrive", "-J N:", false},
                    ExclusionCase{"AllThreeListFixedDrive", "-J -N -F", false},
                    // A "-" inside a name begins no switch.
                    ExclusionCase{"DashNInAPathListsNetworkDrive", "N:\\MY-NOTES", false}),
    test::CaseName());

// The drive's kind is asked for without touching its medium.
TEST(ExclusionTest, RemovableDriveEndsBeforeItsEmptyMediumIsRead) {
  test::TestMachine machine;
  BuildDrives(machine);
  machine.Drive('A').FailAll(failure::kNotReady);
  const auto excluded = test::RunTav(machine, "-F A:");
  EXPECT_EQ(excluded.status, 0);
  EXPECT_EQ(excluded.bytes, "");
  const auto listed = test::RunTav(machine, "A:");
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.bytes, "Disk Drive not ready!\r\n");
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
}

// A drive without a parameter block has no other drive behind it: "-J" lets it through, and the
// missing listing drive is reported.
TEST(ExclusionTest, DriveWithoutParameterBlockIsNotLogical) {
  test::TestMachine machine;
  BuildDrives(machine);
  const auto result = test::RunTav(machine, "-J Q: }C:");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.bytes, "Invalided Driveway\a\r\n");
}

}  // namespace
}  // namespace tav
