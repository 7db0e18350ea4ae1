/*
 * Checks which page, if any, a run of tav prints for a given command line and TAVCMD value. The
 * rows of PageCases become one test each, and every test builds its own TestMachine, so drives,
 * environment and country never carry over from one run to the next. A run goes through RunTav,
 * and its bytes are compared with the texts that expected_pages.h builds. Two plain tests follow:
 * one varies the country's date order for help page 2, the other checks that "/O" lets the listing
 * run although TAVCMD asks for help.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "state/exit_status.h"
#include "support/case_name.h"
#include "support/expected_pages.h"
#include "support/run_tav.h"
#include "support/test_machine.h"
#include "version.h"

namespace tav {
namespace {

using test::ExpectedHelpPage1;
using test::ExpectedHelpPage2;
using test::ExpectedInfoPage;

const std::string kHiddenMessage = "Engineers' thanks to all tav users\r\n";

// One row of the page table. The name becomes part of the test's name through CaseName, so it has
// to be unique and made of letters, digits or underscores.
struct PageCase {
  const char* name;
  std::string commandLine;
  std::string tavcmd;  // empty: not set
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase. A failing case then shows its two inputs instead of a dump of the struct's bytes.
void PrintTo(const PageCase& c, std::ostream* out) {
  *out << "'" << c.commandLine << "' with TAVCMD '" << c.tavcmd << "'";
}

// The command line and TAVCMD both feed the page tests; the first test that matches wins.
std::vector<PageCase> PageCases() {
  const std::string version = std::string("tav ") + kVersion + "\r\n";
  return {
      {"QuestionMark", "/?", "", ExpectedHelpPage1()},
      {"LowerCaseHelp", "/help", "", ExpectedHelpPage1()},
      {"MixedCaseHelpAfterAPattern", "notes.txt /HeLp", "", ExpectedHelpPage1()},
      {"TwoQuestionMarks", "/??", "", ExpectedHelpPage2(false)},
      {"HelpThenTwoQuestionMarks", "/HELP /??", "", ExpectedHelpPage2(false)},
      {"Info", "/INFO", "", ExpectedInfoPage()},
      {"LowerCaseInfoThenQuestionMark", "/info /?", "", ExpectedInfoPage()},
      {"TwoQuestionMarksThenInfo", "/?? /INFO", "", ExpectedInfoPage()},
      {"QuestionMarkFromTheEnvironment", "*.*", "/?", ExpectedHelpPage1()},
      {"InfoFromTheEnvironment", "", "/INFO", ExpectedInfoPage()},
      // The environment follows the command line directly, both trimmed and upper-cased.
      {"SplitBetweenLineAndEnvironment", "/", "?", ExpectedHelpPage1()},
      {"SplitWithBlanksAround", "  /IN  ", "  fo  ", ExpectedInfoPage()},
      // "/O" in TAVCMD does not keep TAVCMD out.
      {"SlashOInTheEnvironment", "", "/O/?", ExpectedHelpPage1()},
      {"DoubleDashHelp", "--help", "", ExpectedHelpPage1()},
      {"DoubleDashHelpBeforeTheEnvironment", "--HELP", "/INFO", ExpectedHelpPage1()},
      {"DoubleDashVersion", "--version", "", version},
      {"DoubleDashVersionBeforeTheEnvironment", "--version", "/?", version},
      {"HiddenMessageInLowerCase", "/showtavdevelopersmessage!", "", kHiddenMessage},
      {"HiddenMessageWinsOverInfo", "/INFO /SHOWTAVDEVELOPERSMESSAGE!", "", kHiddenMessage},
      {"HiddenMessageSplit", "/SHOWTAV", "DEVELOPERSMESSAGE!", kHiddenMessage},
  };
}

class PageDispatchTest : public testing::TestWithParam<PageCase> {};

// The whole output is compared, so a listing printed before or after the page would fail the case
// as well.
TEST_P(PageDispatchTest, ShowsThePageAndEndsWithStatusZero) {
  const PageCase& c = GetParam();
  test::TestMachine machine;
  machine.Drive('C').AddFile("\\NOTES.TXT", 10);
  machine.Start('C', "\\");
  // An empty tavcmd leaves the variable out of the environment altogether, which is not the same
  // as setting it to an empty text.
  if (!c.tavcmd.empty()) machine.platform.environment["TAVCMD"] = c.tavcmd;

  const test::RunResult result = test::RunTav(machine, c.commandLine);

  EXPECT_EQ(result.bytes, c.expected);
  EXPECT_EQ(result.status, exit_status::kOk);
  EXPECT_EQ(machine.Machine().GetCurrentDrive(), "C:");
}

INSTANTIATE_TEST_SUITE_P(CommandTexts, PageDispatchTest, testing::ValuesIn(PageCases()),
                         test::CaseName());

// Help page 2 shows the date form in which this system's date arguments are read.
TEST(HelpPage2Test, TheDateFormFollowsTheCountry) {
  // Only day-month-year selects the DD-MM-YYYY form. Year-month-day expects the same page as
  // month-day-year, so three orders share two texts.
  for (const DateOrder dateOrder :
       {DateOrder::kMonthDayYear, DateOrder::kDayMonthYear, DateOrder::kYearMonthDay}) {
    test::TestMachine machine;
    machine.Drive('C');
    machine.Start('C', "\\");
    machine.platform.country.dateOrder = dateOrder;
    EXPECT_EQ(test::RunTav(machine, "/??").bytes,
              ExpectedHelpPage2(dateOrder == DateOrder::kDayMonthYear))
        << "date order " << static_cast<int>(dateOrder);
  }
}

// "/O" on the command line keeps TAVCMD out, so no page is shown and the listing runs.
TEST(OverrideTest, SlashOnTheCommandLineKeepsTavcmdOut) {
  for (const std::string commandLine : {"*.* /O", "/o", "NOTES.TXT/O"}) {
    test::TestMachine machine;
    machine.Drive('C').AddFile("\\NOTES.TXT", 10);
    machine.Start('C', "\\");
    machine.platform.environment["TAVCMD"] = "/?";

    const test::RunResult result = test::RunTav(machine, commandLine);

    // With TAVCMD set to "/?", help page 1 would appear if the variable were read, and that page
    // contains the syntax line. Its absence, together with the file name in the output, shows that
    // the listing ran.
    EXPECT_EQ(result.bytes.find(test::kSyntaxLine), std::string::npos) << commandLine;
    EXPECT_NE(result.bytes.find("NOTES"), std::string::npos) << commandLine;
    EXPECT_EQ(result.status, exit_status::kOk) << commandLine;
  }
}

}  // namespace
}  // namespace tav
