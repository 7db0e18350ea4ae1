/*
 * Runs whole command lines on a simulated machine and checks the stream, the exit status and the
 * text on standard error for each kind of ending. Every row gets a fresh machine with the same
 * drives, so no row depends on another. Whatever the ending, the current drive must be C: again
 * afterwards.
 */
#include "state/exit_status.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/run_tav.h"
#include "support/test_machine.h"

namespace tav {
namespace {

struct StatusCase {
  const char* name;
  std::string commandLine;
  std::string output;  // the whole stream, or (with `partOnly`) a piece of it
  // Set where the stream holds more than the row is about, such as a listing around the file's
  // name. An empty output must stay an exact match, because every stream contains an empty piece.
  bool partOnly;
  int status;
  // Holds the message after "tav: ", without the bell and with a plain line feed; it is empty when
  // the status is kOk.
  std::string told;  // standard error
};

void PrintTo(const StatusCase& c, std::ostream* out) {
  *out << "'" << c.commandLine << "'";
}

// Every kind of ending, with what standard error tells of it, on C:\ with one file; A: is a
// removable drive without a medium, N: a network drive, J: a letter that stands for a directory of
// C:.
const std::vector<StatusCase> kStatusCases = {
    {"FileListed", "NOTES.TXT", "NOTES", true, exit_status::kOk, ""},
    {"NoMatchingFiles", "NONE.XYZ", "No Matching Files Found", true, exit_status::kOk, ""},
    {"HelpPage", "/??", "/?? = Displays this syntax help listing", true, exit_status::kOk, ""},
    {"RemovableDriveSkipped", "A: -F", "", false, exit_status::kOk, ""},
    {"NetworkDriveSkipped", "N: -N", "", false, exit_status::kOk, ""},
    {"LogicalDriveSkipped", "J: -J", "", false, exit_status::kOk, ""},
    {"MissingDriveSkipped", "R: -F", "", false, exit_status::kOk, ""},
    {"RemovableTargetSkipped", "*.* }A: -F", "", false, exit_status::kOk, ""},
    {"FixedDriveNotSkipped", "NOTES.TXT -F -N -J", "NOTES", true, exit_status::kOk, ""},
    {"NoDriveSpecified", ":", "No drive specified !\r\n", true, exit_status::kOk, ""},
    {"DriveNotReady", "A:", "Disk Drive not ready!\r\n", false, exit_status::kFailure,
     "tav: Disk Drive not ready!\n"},
    {"MissingDrive", "R:", "Invalided Driveway\a\r\n", false, exit_status::kFailure,
     "tav: Invalided Driveway\n"},
    {"InvalidDate", "/+02-30-2024", "Invalid Date.\r\n", false, exit_status::kBadArgument,
     "tav: Invalid Date.\n"},
    {"InvalidTime", "/:12:60", "Invalid Time.\r\n", false, exit_status::kBadArgument,
     "tav: Invalid Time.\n"},
    {"NoSize", "/(", "No size specified for search !!\a\r\n", false, exit_status::kBadArgument,
     "tav: No size specified for search !!\n"},
    {"SizeTooLarge", "/(1234567890123456789", "Number specified too large !\a\r\n", false,
     exit_status::kBadArgument, "tav: Number specified too large !\n"},
    {"TargetDriveUnspecified", "}", "Target drive unspecified\r\n", false,
     exit_status::kBadArgument, "tav: Target drive unspecified\n"},
    {"TargetThatIsNoLetter", "}1:", "", false, exit_status::kBadArgument,
     "tav: Target drive \"1\" is not a drive letter\n"},
};

class ExitStatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatusTest, EachEndingHasItsStatus) {
  const StatusCase& c = GetParam();
  test::TestMachine machine;
  machine.Drive('C').AddFile("\\NOTES.TXT", 12);
  machine.Drive('A').SetTraits({.removable = true});
  // Any access to A: fails, so "A: -F" can only end with kOk and no output if the drive is skipped
  // before it is touched. Without the switch the same drive gives "Disk Drive not ready!".
  machine.Drive('A').FailAll(failure::kNotReady);
  machine.Drive('N').SetTraits({.remote = true});
  // Drives count from A: as 0, so J: answers with C:'s number instead of its own 9, which marks it
  // as a logical drive. R: is never set up and is therefore the missing drive.
  machine.Drive('J').SetTraits({.parameterBlockDrive = 2});
  machine.Start('C', "\\");

  const test::RunResult result = test::RunTav(machine, c.commandLine);

  if (c.partOnly) {
    // The whole stream is added to the failure text, since a missing piece alone would not show
    // what was printed instead.
    EXPECT_NE(result.bytes.find(c.output), std::string::npos) << result.bytes;
  } else {
    EXPECT_EQ(result.bytes, c.output);
  }
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.errors, c.told);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
}

INSTANTIATE_TEST_SUITE_P(Endings, ExitStatusTest, testing::ValuesIn(kStatusCases),
                         test::CaseName());

}  // namespace
}  // namespace tav
