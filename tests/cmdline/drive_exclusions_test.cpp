#include "cmdline/drive_exclusions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dos/failure.h"
#include "support/fake_dos.h"
#include "support/locate_run.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using testing_cmdline::BuildTree;
using testing_cmdline::FakeDos;

using DriveTest = bool (*)(Run&, std::string_view);

struct DriveTypeCase {
  const char* name;
  DriveTest test;
  uint16_t request;  // AX of the request
  InterruptRegistersEx answer;
  bool expected;
};
void PrintTo(const DriveTypeCase& c, std::ostream* os) {
  *os << c.name;
}

InterruptRegistersEx Answer(uint16_t ax, uint16_t dx = 0, uint16_t flags = 0) {
  InterruptRegistersEx r;
  r.ax = ax;
  r.dx = dx;
  r.flags = flags;
  r.ds = 0x2000;
  r.bx = 0x0010;
  return r;
}

// The test on drive C:, which asks with drive number 3.
bool AskAboutC(FakeDos& dos, DriveTest test) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  tav::Run run(dos, console);
  return test(run, "C:");
}

class DriveTypeTest : public testing::TestWithParam<DriveTypeCase> {};

// The carry flag is never looked at.
TEST_P(DriveTypeTest, ReadsTheAnswerOfItsRequest) {
  FakeDos dos;
  dos.answers[GetParam().request] = GetParam().answer;
  dos.WriteByte(0x2000, 0x0010, 2);  // the parameter block of C:
  EXPECT_EQ(AskAboutC(dos, GetParam().test), GetParam().expected);
  const InterruptRegistersEx& asked = dos.asked.at(GetParam().request);
  EXPECT_EQ(GetParam().request == 0x3200 ? asked.dx : asked.bx, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DriveTypeTest,
    testing::Values(
        DriveTypeCase{"Removable", IsRemovableDrive, 0x4408, Answer(0), true},
        DriveTypeCase{"Fixed", IsRemovableDrive, 0x4408, Answer(1), false},
        // After a failing call AX holds the error: only "not supported" reads fixed.
        DriveTypeCase{"InvalidDrive", IsRemovableDrive, 0x4408, Answer(15, 0, kCarryFlag), true},
        DriveTypeCase{"NotSupported", IsRemovableDrive, 0x4408, Answer(1, 0, kCarryFlag), false},
        DriveTypeCase{"Remote", IsRemoteDrive, 0x4409, Answer(0, 0x1000), true},
        DriveTypeCase{"Local", IsRemoteDrive, 0x4409, Answer(0, 0xEFFF), false},
        DriveTypeCase{"RemoteFails", IsRemoteDrive, 0x4409, Answer(15, 0, kCarryFlag), false},
        DriveTypeCase{"OwnBlock", IsLogicalDrive, 0x3200, Answer(0), false},
        DriveTypeCase{"NoBlock", IsLogicalDrive, 0x3200, Answer(0xFF), false}));

TEST(DriveTypeTest, BlockOfAnotherDriveIsLogical) {
  FakeDos dos;
  dos.answers[0x3200] = Answer(0);
  dos.WriteByte(0x2000, 0x0010, 0);  // the block of A:
  EXPECT_TRUE(AskAboutC(dos, IsLogicalDrive));
}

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
    testing::Values(ExclusionCase{"A:\\DATA", false}, ExclusionCase{"-F A:\\DATA", true},
                    ExclusionCase{"-F *.* }A:", true}, ExclusionCase{"-F", false},
                    // The removable test of a drive that does not exist reads as removable.
                    ExclusionCase{"-F Q: }C:", true}, ExclusionCase{"-N N:", true},
                    ExclusionCase{"N:", false}, ExclusionCase{"-N A:\\DATA", false},
                    ExclusionCase{"-N *.* }N:", false}, ExclusionCase{"-J J:", true},
                    ExclusionCase{"J:", false}, ExclusionCase{"-J N:", false},
                    ExclusionCase{"-J -N -F", false},
                    // A name holding a switch's characters counts as that switch.
                    ExclusionCase{"N:\\MY-NOTES", true}));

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
