#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/locate_run.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using testing_cmdline::BuildTree;

struct RestorationCase {
  const char* name;
  const char* text;
  std::function<void(test::TestMachine&)> breakIt;  // after the tree is built
  int status;
  // Compared with the start of the output only, so a row can leave out what follows; an empty text
  // would match whatever is printed.
  const char* bytesStart;
  const char* currentDrive;
  // There is no such field for C:, because the test expects \WORK there for each row.
  const char* driveADir;
};
void PrintTo(const RestorationCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

// For rows without a fault. An empty std::function would throw when the test calls it.
void Nothing(test::TestMachine&) {}

class RestorationTest : public testing::TestWithParam<RestorationCase> {};

// Started on C:\WORK with A: in \OLD; each way out leaves drive and directories as its rule says.
TEST_P(RestorationTest, LeavesTheDrivesAsTheWayOutRequires) {
  test::TestMachine machine;
  BuildTree(machine);
  GetParam().breakIt(machine);
  const auto result = test::RunTav(machine, GetParam().text);
  EXPECT_EQ(result.status, GetParam().status);
  // substr stops at the end of the output, so a run that prints less than bytesStart fails the
  // comparison instead of throwing.
  EXPECT_EQ(result.bytes.substr(0, std::string(GetParam().bytesStart).size()),
            GetParam().bytesStart);
  DosMachine& dos = machine.Machine();
  EXPECT_EQ(dos.GetCurrentDrive(), GetParam().currentDrive);
  EXPECT_EQ(dos.GetCurrentDirectory("C:"), "\\WORK");
  EXPECT_EQ(dos.GetCurrentDirectory("A:"), GetParam().driveADir);
}

// The printed text, not to be confused with failure::kNotReady, the code that makes the drive
// fail.
const char* const kNotReady = "Disk Drive not ready!\r\n";
const char* const kMediaError = "Check your disk!!!!  Media Error reported!\r\n";

// The part the failing drive plays decides where the run ends. With the same media fault, "*.*
// }A:" ends on C:, while "A:\DATA }C:", which lists A:, ends there.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, RestorationTest,
    testing::Values(
        RestorationCase{"ListingOfAnotherDrive", "A:\\DATA /B", Nothing, 0, "A:\\DATA\\D.TXT",
                        "C:", "\\OLD"},
        RestorationCase{"EscDuringTheListing", "A:\\DATA",
                        [](test::TestMachine& m) { m.platform.keys = {27}; }, 130, "",
                        "C:", "\\OLD"},
        RestorationCase{"MissingDirectory", "A:\\NODIR\\", Nothing, 1,
                        "Invalided Pathway.......\a\r\n", "C:", "\\OLD"},
        RestorationCase{"TrialRefused", "A:\\DATA\\SECRET",
                        [](test::TestMachine& m) {
                          m.Drive('A').FailPath("\\DATA\\SECRET", PathStatus::kAccessDenied);
                        },
                        1, "Disk Access Error\a\r\n", "C:", "\\OLD"},
        // Not ready: nothing is restored, so the listing drive stays current.
        RestorationCase{"TrialNotReady", "A:\\DATA\\X /L }C:",
                        [](test::TestMachine& m) { m.Drive('A').FailAll(failure::kNotReady); }, 1,
                        kNotReady, "A:", "\\OLD"},
        RestorationCase{"TargetNotReady", "*.* }A:",
                        [](test::TestMachine& m) { m.Drive('A').FailAll(failure::kNotReady); }, 1,
                        kNotReady, "C:", "\\OLD"},
        RestorationCase{"TargetMediaError", "*.* }A:",
                        [](test::TestMachine& m) { m.Drive('A').FailAll(failure::kUnknownMedia); },
                        1, kMediaError, "C:", "\\OLD"},
        // The restoration itself fails on the bad medium: the trap does not run again.
        RestorationCase{"LabelMediaError", "A:\\DATA }C:",
                        [](test::TestMachine& m) { m.Drive('A').FailAll(failure::kUnknownMedia); },
                        1, kMediaError, "A:", "\\OLD"}),
    test::CaseName());

// "Path not found" puts back the start drive and directory but not the listing drive's; a walk
// that meets it as the drive's own failure ends there.
TEST(RestorationTest, PathNotFoundLeavesTheListingDrivesDirectory) {
  test::TestMachine machine;
  BuildTree(machine);
  machine.Drive('A').ThrowAt("\\DATA\\SECRET", DosFailure(failure::kPathNotFound));
  const auto result = test::RunTav(machine, "A:\\DATA /E");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.bytes.find("Invalided Pathway.......\a\r\n"), std::string::npos);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("A:"), "\\DATA");
}

}  // namespace
}  // namespace tav
