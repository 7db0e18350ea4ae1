/*
 * Pins how drive letters in the command text pick the drive to list and the target drive, whose
 * space figures are used. The table cases feed one text each to a fresh test machine: Locate hands
 * back the intermediate result (drives, directory, pattern, label, cluster size), while RunTav
 * gives the exit status and output bytes of a whole run. Where BuildTree lays out the drives, the
 * start state is C: in \WORK with A: standing in \OLD, and the expected values lean on it. Several
 * tests then ask the machine for its current drive, because switching drives is a side effect that
 * outlasts the call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/locate_run.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using testing_cmdline::BuildTree;
using testing_cmdline::ListedPaths;
using testing_cmdline::Locate;

// The two totals differ so that figures taken from the wrong drive show up. 1457664 is 2847
// clusters of the 512 bytes expected for A:, and C: has 104857600 bytes, or 51200 clusters of
// 2048.
constexpr int64_t kDriveATotal = 1457664;
constexpr int64_t kDriveCTotal = 100 * 1024 * 1024;

struct DriveCase {
  const char* name;
  const char* text;
  const char* listDrive;
  // Equal to listDrive when the text names no separate target: "A:" alone expects A: in both.
  const char* targetDrive;
  // Without a path in the text this is the directory already current on the listing drive, so "A:"
  // gives \OLD, while "A:\" gives the root.
  const char* listDir;
  const char* pattern;
  const char* printed;
};
// GoogleTest finds this overload by argument-dependent lookup and shows a failing case by its
// command text instead of the struct's raw bytes.
void PrintTo(const DriveCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class DriveTokenTest : public testing::TestWithParam<DriveCase> {};

TEST_P(DriveTokenTest, TakesTheDrivesOutOfThePattern) {
  test::TestMachine machine;
  BuildTree(machine);
  const DriveCase& c = GetParam();
  const auto located = Locate(machine, c.text);
  // An empty endStatus means the command was not stopped; a stop would carry the exit status here.
  EXPECT_FALSE(located.endStatus.has_value());
  EXPECT_EQ(located.printed, c.printed);
  EXPECT_EQ(located.location.listDrive, c.listDrive);
  EXPECT_EQ(located.location.targetDrive, c.targetDrive);
  EXPECT_EQ(located.location.listDir, c.listDir);
  EXPECT_EQ(located.location.pattern, c.pattern);
  // Reading the target's figures must not leave the machine on that drive: "A:\DATA }C:" ends on
  // A: although the total and cluster size are C:'s.
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), c.listDrive);
  // The space figures and the cluster size are the target drive's.
  const bool targetA = std::string(c.targetDrive) == "A:";
  EXPECT_EQ(located.totals.driveTotalBytes, targetA ? kDriveATotal : kDriveCTotal);
  EXPECT_EQ(located.location.clusterBytes, targetA ? 512u : 2048u);
}

// In ")C:}A:" the brace claims A: as target, C: becomes the listing drive, and the ")" that lost
// its role stays behind as the pattern. A text with nothing left for a pattern gets "*.*".
INSTANTIATE_TEST_SUITE_P(
    Tokens, DriveTokenTest,
    testing::Values(
        DriveCase{"EmptyTextListsTheStartDrive", "", "C:", "C:", "\\WORK", "*.*", ""},
        DriveCase{"BraceNamesTheTarget", "*.* }A:", "C:", "A:", "\\WORK", "*.*", ""},
        DriveCase{"BracketNamesTheTarget", "*.* ]A:", "C:", "A:", "\\WORK", "*.*", ""},
        DriveCase{"ParenNamesTheTarget", "*.* )A:", "C:", "A:", "\\WORK", "*.*", ""},
        // "}" wins wherever it stands; the next ":" is then the drive's.
        DriveCase{"BraceWinsOverParen", ")C:}A:", "C:", "A:", "\\WORK", ")", ""},
        DriveCase{"BraceTakesALetterWithoutColon", "*.*}A", "C:", "A:", "\\WORK", "*.*", ""},
        DriveCase{"BraceAloneBeforeALetter", "}A", "C:", "A:", "\\WORK", "*.*", ""},
        DriveCase{"BlankAfterTheBrace", "} A: \\DOS", "C:", "A:", "\\DOS", "*.*", ""},
        DriveCase{"ListingDriveAlone", "A:", "A:", "A:", "\\OLD", "*.*", ""},
        DriveCase{"ListingDrivesRoot", "A:\\", "A:", "A:", "\\", "*.*", ""},
        DriveCase{"ListingDriveWithPattern", "A:*.TXT", "A:", "A:", "\\OLD", "*.TXT", ""},
        DriveCase{"ListingAndTargetDrives", "A:\\DATA }C:", "A:", "C:", "\\DATA", "*.*", ""},
        DriveCase{"ListingDriveAfterThePattern", "*.TXT A:", "A:", "A:", "\\OLD", "*.TXT", ""},
        // A colon first: the start drive is listed with the text as it is.
        DriveCase{"ColonFirst", ":X", "C:", "C:", "\\WORK", ":X", "No drive specified !\r\n"}),
    test::CaseName());

struct StopCase {
  const char* name;
  const char* text;
  // In this table 2 goes with a target that is absent or no letter, 1 with a drive that does not
  // exist, and 0 with the "-F" case.
  int status;
  // The complete output, so an empty string demands that the stop is silent.
  const char* bytes;
};
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class DriveStopTest : public testing::TestWithParam<StopCase> {};

// Nothing has been changed at these stops: the start state is still there afterwards.
TEST_P(DriveStopTest, EndsWithItsMessageAndStatus) {
  test::TestMachine machine;
  BuildTree(machine);
  const auto result = test::RunTav(machine, GetParam().text);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_EQ(result.bytes, GetParam().bytes);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
  // Each drive keeps its own current directory, so both are checked: "A:\DATA ]" names a directory
  // on A:, yet A: must still stand in \OLD after the stop.
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("C:"), "\\WORK");
  EXPECT_EQ(machine.Machine().GetCurrentDirectory("A:"), "\\OLD");
}

INSTANTIATE_TEST_SUITE_P(
    Stops, DriveStopTest,
    testing::Values(
        StopCase{"BraceWithoutDrive", "*.* }", 2, "Target drive unspecified\r\n"},
        StopCase{"BracketWithoutDrive", "A:\\DATA ]", 2, "Target drive unspecified\r\n"},
        StopCase{"TargetThatIsNoLetter", "}1:", 2, ""},
        StopCase{"TargetThatIsAStar", "*.* )*", 2, ""},
        StopCase{"MissingTargetDrive", "*.* }Q:", 1, "Invalided Driveway\a\r\n"},
        StopCase{"MissingListingDrive", "Q:", 1, "Invalided Driveway\a\r\n"},
        // With a target drive, a missing listing drive too.
        StopCase{"MissingListingDriveWithTarget", "Q: }C:", 1, "Invalided Driveway\a\r\n"},
        StopCase{"MinusFOnAMissingTarget", "-F *.* }Q:", 0, ""}),
    test::CaseName());

// "1" is no drive letter, though the machine takes its low bits for Q:.
TEST(DriveTokenTest, ListingDriveThatIsNoLetterLeavesTheStartDrive) {
  test::TestMachine machine;
  // '1' is 0x31 and 'Q' is 0x51; their low five bits are both 17. Q: has to exist here, or a wrong
  // selection of it would fail by itself and the test would prove nothing.
  machine.Drive('Q').AddFile("\\Q.TXT", 1);
  BuildTree(machine);
  const auto result = test::RunTav(machine, "1: }C:");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.bytes, "Invalided Driveway\a\r\n");
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
}

// A plain TEST can share the name of the TEST_P fixture because the parameterized suite is
// registered with its prefix, as Tokens/DriveTokenTest.
TEST(DriveTokenTest, ListsTheDriveLetterGiven) {
  test::TestMachine machine;
  BuildTree(machine);
  const auto result = test::RunTav(machine, "A:\\DATA /B }C:");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ListedPaths(result.bytes), std::vector<std::string>{"A:\\DATA\\D.TXT"});
}

TEST(DriveTokenTest, NoDriveSpecifiedGoesOnWithTheStartDrive) {
  test::TestMachine machine;
  BuildTree(machine);
  const auto result = test::RunTav(machine, ":X");
  EXPECT_EQ(result.status, 0);
  // rfind with start position 0 can match only at the beginning, so this requires the message to
  // come first; the listing of C:\WORK must follow it with status 0.
  EXPECT_EQ(result.bytes.rfind("No drive specified !\r\n", 0), 0u);
  EXPECT_NE(result.bytes.find("Directory of C:\\WORK"), std::string::npos);
}

struct LabelCase {
  const char* name;
  const char* label;  // nullptr: the drive has none
  const char* text;
  const char* volumeLabel;
};
// Streaming a null char pointer is undefined, hence the substitute text for a drive without a
// label.
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << "label " << (c.label ? c.label : "(none)") << ", \"" << c.text << '"';
}

class VolumeLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(VolumeLabelTest, ReadsTheListingDrivesLabelAsEightAndThree) {
  test::TestMachine machine;
  if (GetParam().label) machine.Drive('C').SetLabel(GetParam().label);
  // A: carries a different label so that reading the wrong drive cannot pass unnoticed.
  machine.Drive('A').SetLabel("FLOPPY");
  EXPECT_EQ(Locate(machine, GetParam().text).location.volumeLabel, GetParam().volumeLabel);
}

// A label is expected as eleven characters without a dot: "MYDISK" gets five blanks and "EIGHT888"
// three. A missing or unread label is an empty string, not eleven blanks.
INSTANTIATE_TEST_SUITE_P(
    Labels, VolumeLabelTest,
    testing::Values(LabelCase{"ShortLabelPadded", "MYDISK", "", "MYDISK     "},
                    LabelCase{"ElevenCharacterLabel", "LONGLABEL12", "", "LONGLABEL12"},
                    LabelCase{"NotTheTargetsLabel", "EIGHT888", "}A:", "EIGHT888   "},
                    LabelCase{"ListingDrivesLabel", "MYDISK", "A: }C:", "FLOPPY     "},
                    // Read only when the volume line can be shown.
                    LabelCase{"SlashLLeavesItUnread", "MYDISK", "/L", ""},
                    LabelCase{"SlashLWithSlashBReadsIt", "MYDISK", "/L /B", "MYDISK     "},
                    LabelCase{"DriveWithoutLabel", nullptr, "", ""}),
    test::CaseName());

TEST(TargetClusterBytesTest, TakesTheFullProductAndReturnsToTheListingDrive) {
  test::TestMachine machine;
  // The first two figures multiply to 64 * 512 = 32768, one more than a signed 16-bit value can
  // hold.
  machine.Drive('D').SetFigures({64, 512, 1 << 30, 1 << 29});
  BuildTree(machine);
  const auto located = Locate(machine, "A:\\DATA }D:");
  EXPECT_EQ(located.location.clusterBytes, 32768u);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "A:");
}

}  // namespace
}  // namespace tav
