/*
 * Tests the helpers that ask DOS about a drive, try a change of directory and read the screen size
 * from the BIOS data area. Each test first prepares a TestMachine with canned interrupt answers,
 * directories, failures or planted bytes, then calls the helper through DosServices and checks its
 * result. The drive tests also look at the recorded request, to see that the right drive was asked
 * about.
 */
#include "dos/calls.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <string_view>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::FailureOf;
using test::TestMachine;

using DriveTest = bool (*)(DosServices&, std::string_view);

// One drive test, the request it is expected to make, the answer it gets and what it must conclude
// from it.
struct DriveTypeCase {
  const char* name;
  DriveTest test;
  uint16_t request;  // AX of the request
  InterruptRegistersEx answer;
  bool expected;
};
// GoogleTest finds this by its name and uses it to show a failing case. The stream belongs to the
// caller, so base, case and fill are set back at the end.
void PrintTo(const DriveTypeCase& c, std::ostream* os) {
  *os << std::hex << std::uppercase << std::setfill('0') << "request " << std::setw(4) << c.request
      << "h answered with AX=" << std::setw(4) << c.answer.ax << "h DX=" << std::setw(4)
      << c.answer.dx << 'h' << ((c.answer.flags & kCarryFlag) ? " and carry" : "") << std::dec
      << std::nouppercase << std::setfill(' ');
}

// DS:BX is 2000:0010, where the tests put the first byte of a drive parameter block. Requests that
// return no block carry the address too, to no effect on the expected results.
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
bool AskAboutC(DosServices& dos, DriveTest test) {
  return test(dos, "C:");
}

class DriveTypeTest : public testing::TestWithParam<DriveTypeCase> {};

// The carry flag is never looked at.
TEST_P(DriveTypeTest, ReadsTheAnswerOfItsRequest) {
  TestMachine machine;
  // The answer is filed under the AX of the request, and must be there before the drive test runs.
  machine.interruptAnswers[GetParam().request] = GetParam().answer;
  DosServices& dos = machine.Machine();
  // The block counts drives from 0, so C: is 2 here, while the requests count from 1 and ask for
  // 3.
  dos.WriteByte(0x2000, 0x0010, 2);  // the parameter block of C:
  EXPECT_EQ(AskAboutC(dos, GetParam().test), GetParam().expected);
  // at() throws if the request was never made, so a drive test that asked something else fails
  // here.
  const InterruptRegistersEx& asked = machine.asked.at(GetParam().request);
  // Request 32h takes the drive in DX, the 44h requests take it in BX.
  EXPECT_EQ(GetParam().request == 0x3200 ? asked.dx : asked.bx, 3);
}

// A drive is remote by bit 12 of DX: 1000h has that bit alone, EFFFh has all the others. For the
// logical test AL = FFh means that there is no block, and the answer is then false whatever the
// block's first byte holds.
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
        DriveTypeCase{"NoBlock", IsLogicalDrive, 0x3200, Answer(0xFF), false}),
    test::CaseName());

TEST(DriveTypeTest, BlockOfAnotherDriveIsLogical) {
  TestMachine machine;
  machine.interruptAnswers[0x3200] = Answer(0);
  DosServices& dos = machine.Machine();
  // C: would be 2 in the block; any other number means that the letter stands for another drive.
  dos.WriteByte(0x2000, 0x0010, 0);  // the block of A:
  EXPECT_TRUE(AskAboutC(dos, IsLogicalDrive));
}

// Drive C: with two directories below \DOS, one of which refuses access. The run starts in \DOS,
// so the tests can use relative names, and a failed change must leave the current directory there.
class TryChangeDirTest : public testing::Test {
 protected:
  TryChangeDirTest() {
    machine_.Drive('C').AddDirectory("\\DOS\\UTIL");
    machine_.Drive('C').AddDirectory("\\DOS\\LOCKED");
    machine_.Drive('C').FailPath("\\DOS\\LOCKED", PathStatus::kAccessDenied);
    machine_.Start('C', "\\DOS");
  }

  DosServices& dos() { return machine_.Machine(); }

  TestMachine machine_;
};

TEST_F(TryChangeDirTest, AnExistingPathIsEntered) {
  EXPECT_TRUE(TryChangeDir(dos(), "UTIL"));
  EXPECT_EQ(machine_.Machine().GetCurrentDirectory("C:"), "\\DOS\\UTIL");
}

TEST_F(TryChangeDirTest, AMissingPathOnlyGivesFalse) {
  // The missing directory is an expected outcome: the helper returns false and no failure leaves
  // it.
  EXPECT_FALSE(TryChangeDir(dos(), "\\NODIR\\*.*"));
  EXPECT_EQ(machine_.Machine().GetCurrentDirectory("C:"), "\\DOS");
}

TEST_F(TryChangeDirTest, AnyOtherFailureGoesOnToTheTrap) {
  // FailureOf runs the call and gives the number of the failure that came out of it, so a plain
  // false would not pass.
  EXPECT_EQ(FailureOf([&] { TryChangeDir(dos(), "LOCKED"); }), failure::kAccessError)
      << "the probe swallowed an access failure";
  EXPECT_EQ(machine_.Machine().GetCurrentDirectory("C:"), "\\DOS");
}

TEST(TryChangeDirNotReadyTest, ANotReadyDriveEndsTheRunWithItsMessage) {
  TestMachine machine;
  machine.Drive('C');
  machine.Drive('A').FailAll(failure::kNotReady);
  machine.Start('C', "\\");
  // The path below names no drive, so A: must be the current one for the failing drive to be
  // reached.
  machine.Machine().SelectDrive("A:");
  EXPECT_EQ(FailureOf([&] { TryChangeDir(machine.Machine(), "\\DATA"); }), failure::kNotReady)
      << "the probe swallowed a not-ready drive";
}

// An adapter older than the EGA leaves the byte 0: the PC's 25 rows.
TEST(ScreenRowsTest, ReadsTheBiosLastRowByte) {
  // The byte holds the number of the last row counted from 0, so 24 means 25 rows. 255 must give
  // 256, which needs the sum in something wider than a byte; 0 is taken as 25 rows, not as 1.
  const struct {
    uint8_t lastRow;
    int rows;
  } cases[] = {{0, 25}, {24, 25}, {19, 20}, {42, 43}, {255, 256}};
  for (const auto& c : cases) {
    TestMachine machine;
    machine.PlantByte(0x0040, 0x0084, c.lastRow);
    EXPECT_EQ(ScreenRows(machine.Machine()), c.rows) << int{c.lastRow};
  }
}

// A word, low byte first; 0 is the PC's 80 columns.
TEST(ScreenColumnsTest, ReadsTheBiosColumnsWord) {
  // The high byte counts 256 each: 44 + 1 * 256 = 300. Reading the low byte alone would give 44.
  const struct {
    uint8_t low, high;
    int columns;
  } cases[] = {{0, 0, 80}, {80, 0, 80}, {60, 0, 60}, {44, 1, 300}};
  for (const auto& c : cases) {
    TestMachine machine;
    // The word lies at 0040:004A, its high byte one address further on.
    machine.PlantByte(0x0040, 0x004A, c.low);
    machine.PlantByte(0x0040, 0x004B, c.high);
    EXPECT_EQ(ScreenColumns(machine.Machine()), c.columns) << c.columns;
  }
}

}  // namespace
}  // namespace tav
