/*
 * Checks what FatalTrap does with a failure code: the message it prints in red, the line it adds
 * on standard error, how much of the drives and directories it restores, and the status it ends
 * with. The fixture puts a machine in the middle of a listing on A: and records where the run
 * started. FatalTrap leaves by throwing ProgramEnd, so the tests catch that to read the status and
 * then inspect the machine. A separate test makes the restoration itself fail.
 */
#include "run/fatal_trap.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "dos/failure.h"
#include "state/end_program.h"
#include "state/exit_status.h"
#include "support/case_name.h"
#include "support/colored_screen.h"
#include "support/failure_of.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::ColoredScreen;
using test::FailureOf;
using test::TestMachine;

// How much is put back: the start drive with both directories, the start drive and its directory
// but not the listed drive's, or nothing at all.
enum class Restored { kAll, kStartOnly, kNothing };

struct TrapRow {
  const char* name;
  int code;
  std::string line;  // what the stream shows, bell included, without the line end
  Restored restored;
};

void PrintTo(const TrapRow& row, std::ostream* out) {
  *out << "code " << row.code;
}

// Every row of the trap's table, and codes that only the generic report answers.
const std::vector<TrapRow> kTrapRows = {
    {"DeviceFault", failure::kDeviceFault, "Disk Drive Error\a", Restored::kAll},
    {"AccessError", failure::kAccessError, "Disk Access Error\a", Restored::kAll},
    {"PathNotFound", failure::kPathNotFound, "Invalided Pathway.......\a", Restored::kStartOnly},
    {"DeviceTimeout", failure::kDeviceTimeout, "Disk Drive not ready!", Restored::kNothing},
    {"NotReady", failure::kNotReady, "Disk Drive not ready!", Restored::kNothing},
    {"UnknownMedia", failure::kUnknownMedia, "Check your disk!!!!  Media Error reported!",
     Restored::kAll},
    {"WriteProtect", failure::kWriteProtect,
     "Fatal error: write protect or sharing violation (code 70)", Restored::kAll},
    {"UnknownUnit", failure::kUnknownUnit, "Fatal error: unknown unit (code 68)", Restored::kAll},
    {"OutOfPaper", failure::kOutOfPaper, "Fatal error: printer out of paper (code 27)",
     Restored::kAll},
    {"GeneralFailure", failure::kGeneralFailure, "Fatal error: general failure (code 57)",
     Restored::kAll},
    {"OutOfMemory", own_failure::kOutOfMemory, "Fatal error: out of memory (code 7)",
     Restored::kAll},
    {"UnexpectedCode", 999, "Fatal error: unexpected failure (code 999)", Restored::kAll},
};

// The state of a run that failed while listing A:\DATA: started on C: in \WORK, with A: in \OLD
// before the listing and C: since moved to its root.
class FatalTrapTest : public testing::TestWithParam<TrapRow> {
 protected:
  // The directories must exist before a test moves into them or the trap goes back to them.
  FatalTrapTest() {
    machine_.Drive('C').AddDirectory("\\WORK");
    machine_.Drive('A').AddDirectory("\\OLD");
    machine_.Drive('A').AddDirectory("\\DATA");
  }

  // Has to be called before Trap, which uses the run made here.
  void EnterFailedListing() {
    machine_.Start('C', "\\");
    DosMachine& dos = machine_.Machine();
    run_.emplace(dos, console_, options_, errors_);
    // The path carries no drive letter, so A: must be selected first for \DATA to be entered
    // there.
    dos.SelectDrive("A:");
    dos.ChangeDirectory("\\DATA");
    // These places are only recorded: C: really stands in its root and A: in \DATA. Finding C: in
    // \WORK or A: in \OLD afterwards therefore proves that the trap moved them.
    run_->location.startDrive = "C:";
    run_->location.startDir = "\\WORK";
    run_->location.listDrive = "A:";
    run_->location.listDriveStartDir = "\\OLD";
  }

  int Trap(int code) {
    try {
      FatalTrap(*run_, code);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    // Reached only if no ProgramEnd was thrown. The -1 then fails the caller's status check as
    // well.
    ADD_FAILURE() << "the trap returned";
    return -1;
  }

  std::string CurrentDir(const char* drive) {
    return machine_.Machine().GetCurrentDirectory(drive);
  }

  TestMachine machine_;
  ColoredScreen screen_;
  Console console_{screen_};
  OptionState options_;
  std::ostringstream errors_;
  // Empty until EnterFailedListing fills it. As the last member it is destroyed first, before the
  // machine, console and error stream it works with.
  std::optional<tav::RunState> run_;
};

TEST_P(FatalTrapTest, PrintsTheMessageInRedAndRestoresAsItsRowSays) {
  const TrapRow& row = GetParam();
  EnterFailedListing();
  // Yellow is set first, so that the red of the message can only come from the trap.
  console_.SetColor(14);

  EXPECT_EQ(Trap(row.code), exit_status::kFailure);

  const std::vector<ColoredScreen::Line> lines = screen_.EndedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, row.line);
  // The set holds every colour used on the line, so a single 4 means that no part of it kept the
  // yellow.
  EXPECT_EQ(lines[0].colors, std::set<int>{4});
  std::string told = row.line;
  // The bell belongs to the screen alone: "Disk Drive Error\a" is told as "tav: Disk Drive Error".
  // No row has an empty line, so back() is valid.
  if (told.back() == '\a') told.pop_back();
  EXPECT_EQ(errors_.str(), "tav: " + told + "\n");
  DosMachine& dos = machine_.Machine();
  switch (row.restored) {
    case Restored::kAll:
      EXPECT_EQ(dos.GetCurrentDrive(), "C:");
      EXPECT_EQ(CurrentDir("C:"), "\\WORK");
      EXPECT_EQ(CurrentDir("A:"), "\\OLD");
      break;
    case Restored::kStartOnly:
      EXPECT_EQ(dos.GetCurrentDrive(), "C:");
      EXPECT_EQ(CurrentDir("C:"), "\\WORK");
      EXPECT_EQ(CurrentDir("A:"), "\\DATA");
      break;
    // Everything stays as the failed listing left it: A: is current and in \DATA, and C: is in its
    // root.
    case Restored::kNothing:
      EXPECT_EQ(dos.GetCurrentDrive(), "A:");
      EXPECT_EQ(CurrentDir("C:"), "\\");
      EXPECT_EQ(CurrentDir("A:"), "\\DATA");
      break;
  }
}

// Standard output keeps its bytes; standard error adds where and why the host failed.
TEST_F(FatalTrapTest, TellsTheHostsDetailOnStandardError) {
  // This test runs once and outside the table, so it must not ask for a row with GetParam.
  EnterFailedListing();
  int status = -1;
  try {
    // The detail goes after the message as path and reason, each behind a colon, and the screen's
    // line is the same as without it.
    FatalTrap(*run_, failure::kAccessError, FailureDetail{"/tmp/perm/x", "Permission denied"});
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, exit_status::kFailure);
  ASSERT_EQ(screen_.EndedLines().size(), 1u);
  EXPECT_EQ(screen_.EndedLines()[0].text, "Disk Access Error\a");
  EXPECT_EQ(errors_.str(), "tav: Disk Access Error: /tmp/perm/x: Permission denied\n");
}

INSTANTIATE_TEST_SUITE_P(EveryCode, FatalTrapTest, testing::ValuesIn(kTrapRows), test::CaseName());

// A failure while the trap restores is not trapped again: the generic report names it and the
// rest of the restoration is left undone.
TEST(FatalTrapInsideTest, AFailureWhileRestoringEndsWithTheGenericReport) {
  TestMachine machine;
  machine.Drive('C').AddDirectory("\\WORK");
  // The start directory exists but cannot be entered, which breaks the restoration at that step.
  machine.Drive('C').FailPath("\\WORK", PathStatus::kAccessDenied);
  machine.Drive('A').AddDirectory("\\OLD");
  machine.Start('A', "\\");
  ColoredScreen screen;
  Console console(screen);
  const OptionState options;
  std::ostringstream errors;
  tav::RunState run(machine.Machine(), console, options, errors);
  run.location.startDrive = "C:";
  run.location.startDir = "\\WORK";
  run.location.listDriveStartDir = "\\OLD";

  int status = -1;
  try {
    // This code's row restores everything, so the trap does try to enter \WORK.
    FatalTrap(run, failure::kUnknownMedia);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }

  EXPECT_EQ(status, exit_status::kFailure);
  const std::vector<ColoredScreen::Line> lines = screen.EndedLines();
  // The first line is the original failure, the second the one met while restoring; access denied
  // is reported as code 75.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Check your disk!!!!  Media Error reported!");
  EXPECT_EQ(lines[1].text, "Fatal error: path or file access error (code 75)");
  EXPECT_EQ(lines[1].colors, std::set<int>{4});
  // The final state shows how far it got: A: is back in \OLD and C: is selected, but C: is still
  // in its root because entering \WORK failed.
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("A:"), "\\OLD");
}

}  // namespace
}  // namespace tav
