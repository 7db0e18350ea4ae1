/*
 * Runs whole commands against a small in-memory tree and checks which files the date, time and
 * size switches let through. The files sit exactly on the bounds or just beside them, so a
 * comparison that is off by one day, minute or byte changes the listed names. A case builds its
 * machine and tree, sets the environment, runs the command and reduces the output to paths before
 * comparing. Changing a file's size or stamp therefore means going through the expected lists
 * again.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/locate_run.h"
#include "support/run_tav.h"

namespace tav {
namespace {

using testing_cmdline::ListedPaths;

// Files in C:\F, dated and timed around the bounds the cases use; today is 3-07-1994 14:05.
void BuildFilterTree(test::TestMachine& machine) {
  test::MemoryDrive& c = machine.Drive('C');
  // One byte, one day and one minute short of JAN.TXT, which lies on the bounds 1000 bytes,
  // 1-01-1992 and 10:30. "/(1,000", "/+01-01-1992" and "/:10:30" still take JAN.TXT, so the bounds
  // are inclusive.
  c.AddFile("\\F\\OLD.TXT", 999, attr::kArchive, PackDosDate(1991, 12, 31), PackDosTime(10, 29, 0));
  c.AddFile("\\F\\JAN.TXT", 1000, attr::kArchive, PackDosDate(1992, 1, 1), PackDosTime(10, 30, 0));
  // The upper neighbour: 1001 bytes, the last day of 1992, and 22:30 for "/;10:30P".
  c.AddFile("\\F\\DEC.TXT", 1001, attr::kArchive, PackDosDate(1992, 12, 31),
            PackDosTime(22, 30, 0));
  // Stamped with the machine's own day and minute, so "/=" and "/:" both have to take it. Its size
  // is above 4,294,967,296 and does not fit in 32 bits.
  c.AddFile("\\F\\NOW.TXT", 5000000000, attr::kArchive, PackDosDate(1994, 3, 7),
            PackDosTime(14, 5, 0));
  // Appears in none of the expected lists: the commands use "/B", and the rows name files alone.
  c.AddDirectory("\\F\\SUB");
  // The cases write \F without a drive and expect C:\F, so C: has to be the current drive.
  machine.Start('C', "\\");
}

struct FilterRunCase {
  const char* name;
  const char* text;
  // Variables for this run; {} stands for an empty environment.
  std::map<std::string, std::string> environment;
  // Compared in order, not as a set. The rows keep the order in which BuildFilterTree adds the
  // files.
  std::vector<std::string> listed;
};
void PrintTo(const FilterRunCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
  // Adds the variables to the text, since two rows can differ in their environment as well as in
  // their switches.
  for (const auto& [name, value] : c.environment) *os << " with " << name << '=' << value;
}

class FilterRunTest : public testing::TestWithParam<FilterRunCase> {};

// Status 0 is expected even when nothing matches, as with "/)5,000,000,001", whose list is empty.
TEST_P(FilterRunTest, ListsTheFilesWithinTheBounds) {
  test::TestMachine machine;
  BuildFilterTree(machine);
  // Replaces the machine's environment and has to precede RunTav, which reads TAVCMD during the
  // run.
  machine.platform.environment = GetParam().environment;
  const auto result = test::RunTav(machine, GetParam().text);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ListedPaths(result.bytes), GetParam().listed);
}

// Dates and times are tested independently of each other: "/:" at 14:05 also takes DEC.TXT, whose
// 22:30 is later in the day though its date is in 1992.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FilterRunTest,
    testing::Values(
        FilterRunCase{"DatesOf1992",
                      "/B \\F /+01-01-1992 /-12-31-1992",
                      {},
                      {"C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT"}},
        FilterRunCase{
            "AtMostAThousandBytes", "/B \\F /(1,000", {}, {"C:\\F\\OLD.TXT", "C:\\F\\JAN.TXT"}},
        FilterRunCase{
            "AtLeast1001Bytes", "/B \\F /)1001", {}, {"C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        // Bounds beyond 32 bits, on both sides of the file of 5,000,000,000 bytes.
        FilterRunCase{"AtLeastFiveGigabytes", "/B \\F /)5,000,000,000", {}, {"C:\\F\\NOW.TXT"}},
        FilterRunCase{"AtLeastOneByteMore", "/B \\F /)5,000,000,001", {}, {}},
        FilterRunCase{"AtMostOneByteLess",
                      "/B \\F /(4,999,999,999",
                      {},
                      {"C:\\F\\OLD.TXT", "C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT"}},
        FilterRunCase{"TimesFromMorningToEvening",
                      "/B \\F /:10:30 /;10:30P",
                      {},
                      {"C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        FilterRunCase{
            "TimesUpToHalfPastTen", "/B \\F /;10:30", {}, {"C:\\F\\OLD.TXT", "C:\\F\\JAN.TXT"}},
        FilterRunCase{"TimesFromNow", "/B \\F /:", {}, {"C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        FilterRunCase{"Today", "/B \\F /=", {}, {"C:\\F\\NOW.TXT"}},
        // Today and now wherever their switch stands without a field.
        FilterRunCase{"TodayBeforeThePath", "/B /= \\F", {}, {"C:\\F\\NOW.TXT"}},
        FilterRunCase{"NowBeforeThePath", "/: /B \\F", {}, {"C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        // Both bounds of a kind, either way round.
        FilterRunCase{"DatesTheOtherWayRound",
                      "/B \\F /-12-31-1992 /+01-01-1992",
                      {},
                      {"C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT"}},
        FilterRunCase{"TimesTheOtherWayRound",
                      "/B \\F /;10:30P /:10:30",
                      {},
                      {"C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        FilterRunCase{"OneDigitDateFields", "/B \\F /=1-1-1992", {}, {"C:\\F\\JAN.TXT"}},
        // The 12-hour suffix: 12P is noon's hour, 12A midnight's, and it may stand anywhere.
        FilterRunCase{
            "AfterTwelveThirtySixPm", "/B \\F /:12:36P", {}, {"C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        FilterRunCase{"AfterTwelveThirtySixAm",
                      "/B \\F /:12:36A",
                      {},
                      {"C:\\F\\OLD.TXT", "C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        FilterRunCase{"SuffixBeforeThePattern", "/B /:10:30P \\F\\*.TXT", {}, {"C:\\F\\DEC.TXT"}},
        FilterRunCase{"OneDigitHourFirst",
                      "/:9:30 /B \\F",
                      {},
                      {"C:\\F\\OLD.TXT", "C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        // The drive's colon and another switch's "-" come before the fields and are not theirs.
        FilterRunCase{
            "DriveBeforeATime", "C:\\F /B /:14:00", {}, {"C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        FilterRunCase{"SwitchBeforeADate",
                      "C:\\F -R /B /+01-01-1992",
                      {},
                      {"C:\\F\\JAN.TXT", "C:\\F\\DEC.TXT", "C:\\F\\NOW.TXT"}},
        // The environment's switches follow directly: "/=" is not last and still today.
        FilterRunCase{
            "EnvironmentSwitchesFollow", "/B \\F /=", {{"TAVCMD", "/,"}}, {"C:\\F\\NOW.TXT"}},
        FilterRunCase{"SlashOLeavesTheEnvironmentOut",
                      "/O /B \\F /=",
                      {{"TAVCMD", "/,"}},
                      {"C:\\F\\NOW.TXT"}}),
    test::CaseName());

}  // namespace
}  // namespace tav
