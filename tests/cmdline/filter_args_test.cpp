/*
 * Checks the date, time and size bounds that follow filter switches, along with the text they
 * leave for the pattern. Each table case runs ParseCommand against a FakeDos with a fixed clock
 * and then takes one of two paths: a case with a message must stop through ExpectRejected, any
 * other must print nothing and fill the lower and upper slots. Comparing the pattern too shows how
 * many characters the argument used up.
 */
#include "cmdline/filter_args.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/fake_dos.h"

namespace tav {

// The operators and printers for the filter types stand in tav itself. GoogleTest's templates find
// them by argument-dependent lookup, which searches the namespace of the type and would not look
// into the unnamed namespace inside it.
bool operator==(const FilterDate& a, const FilterDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
bool operator==(const FilterTime& a, const FilterTime& b) {
  return a.hour == b.hour && a.minute == b.minute;
}
void PrintTo(const FilterDate& d, std::ostream* os) {
  *os << d.year << "-" << d.month << "-" << d.day;
}
void PrintTo(const FilterTime& t, std::ostream* os) {
  *os << t.hour << ":" << t.minute;
}

namespace {

using testing_cmdline::FakeDos;
using testing_cmdline::ParseCommand;

// Compared byte for byte, including the line end; the size messages also ring the bell, the date
// and time messages do not.
constexpr const char* kInvalidDate = "Invalid Date.\r\n";
constexpr const char* kInvalidTime = "Invalid Time.\r\n";
constexpr const char* kNoSize = "No size specified for search !!\a\r\n";
constexpr const char* kTooLarge = "Number specified too large !\a\r\n";

// A rejected argument: its message to the byte, exit status 2, nothing else.
void ExpectRejected(const testing_cmdline::ParsedCommand& parsed, const std::string& message) {
  // Comparing with an optional makes a parse that did not stop fail the check, with no need to
  // read a missing value.
  EXPECT_EQ(parsed.endStatus, std::optional<int>(2));
  EXPECT_EQ(parsed.printed, message);
}

struct DateCase {
  const char* name;
  // With 1 the first two fields are read as day and month; 0 and 2 both read the month first in
  // these cases.
  int dateOrder;
  const char* text;
  const char* message;  // nullptr when the date is read
  // Written year, month, day whatever the order in the text. A wildcard field is -1, and a slot
  // that was not filled is all zeros.
  FilterDate from, to;
  const char* pattern;
};
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in date order " << c.dateOrder;
}

class DateSwitchTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateSwitchTest, ReadsTheDateOrRejectsIt) {
  FakeDos dos;  // today is 3 July... month 3, day 7, 1994
  dos.dateOrder = GetParam().dateOrder;
  const auto parsed = ParseCommand(dos, GetParam().text);
  // Ends the test here for a rejected text, because the from, to and pattern of such a row are
  // placeholders.
  if (GetParam().message) return ExpectRejected(parsed, GetParam().message);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  EXPECT_EQ(parsed.options.dateFrom, GetParam().from);
  EXPECT_EQ(parsed.options.dateTo, GetParam().to);
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// A lone "/=" or "/+" fills both slots, a lone "/-" just the upper one. The odd result of
// "/=X/-1-01-1992" fits a date taken as ten characters, "X/-1-01-19": month "X/" reads as 0, day
// "1-" as 1 and year "1-19" as 1, and "92" is left over. In day-first order "12-25-1991" becomes
// day 12, month 25, since the exchange comes without a range check.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateSwitchTest,
    testing::Values(
        DateCase{"OnMonthDayYear", 0, "/=12-25-1991", nullptr, {1991, 12, 25}, {1991, 12, 25}, ""},
        DateCase{"YearFirstCountryReadsMonthFirst",
                 2,
                 "/=12-25-1991",
                 nullptr,
                 {1991, 12, 25},
                 {1991, 12, 25},
                 ""},
        DateCase{"DayFirstCountry", 1, "/=25-12-1991", nullptr, {1991, 12, 25}, {1991, 12, 25}, ""},
        DateCase{"DayFirstCountryLeavesTheFieldsUnchecked",
                 1,
                 "/=12-25-1991",
                 nullptr,
                 {1991, 25, 12},
                 {1991, 25, 12},
                 ""},
        DateCase{"Wildcards", 0, "/=**-01-****", nullptr, {-1, -1, 1}, {-1, -1, 1}, ""},
        DateCase{"AfterAndBefore",
                 0,
                 "/+01-01-1992 /-12-31-1992",
                 nullptr,
                 {1992, 1, 1},
                 {1992, 12, 31},
                 ""},
        DateCase{"BlanksBetweenTheFields",
                 0,
                 "*.TXT /+ 01 - 01 - 1992",
                 nullptr,
                 {1992, 1, 1},
                 {1992, 1, 1},
                 "*.TXT"},
        // Today when the switch ends the text, and today is never exchanged.
        DateCase{"TodayAtTheEnd", 0, "*.* /=", nullptr, {1994, 3, 7}, {1994, 3, 7}, "*.*"},
        DateCase{"TodayNeverExchanged", 1, "*.* /=", nullptr, {1994, 3, 7}, {1994, 3, 7}, "*.*"},
        DateCase{"TodayAsUpperBound", 0, "*.* /-", nullptr, {0, 0, 0}, {1994, 3, 7}, "*.*"},
        // No "-" left after the switch: the slot keeps what it held.
        DateCase{
            "NoDashLeavesTheSlot", 0, "/=01.05.1992", nullptr, {0, 0, 0}, {0, 0, 0}, "01.05.1992"},
        DateCase{"SecondSwitchWithoutDate",
                 0,
                 "/+01-02-1993/-X",
                 nullptr,
                 {1993, 1, 2},
                 {1993, 1, 2},
                 "X"},
        // With "/=" and "/+" only the date after "/=" is read.
        DateCase{"OnlyTheDateAfterEquals",
                 0,
                 "/+ /=03-04-1990",
                 nullptr,
                 {1990, 3, 4},
                 {1990, 3, 4},
                 ""},
        // The first date took the "/-" away with it: there is no second date to read.
        DateCase{"FirstDateTookTheDash", 0, "/=X/-1-01-1992", nullptr, {1, 0, 1}, {1, 0, 1}, "92"},
        DateCase{"OneDigitFields", 0, "/=1-5-1992", kInvalidDate, {}, {}, ""},
        DateCase{"TwoDigitYear", 0, "/=01-05-92", kInvalidDate, {}, {}, ""},
        // The date's "-" is looked for from its own switch on: another switch's comes before it.
        DateCase{
            "DashOfASwitchBefore", 0, "-A /+01-15-1992", nullptr, {1992, 1, 15}, {1992, 1, 15}, ""},
        DateCase{"BeforeThenAfter",
                 0,
                 "/-12-31-1992 /+01-01-1992",
                 nullptr,
                 {1992, 1, 1},
                 {1992, 12, 31},
                 ""}),
    test::CaseName());

struct TimeCase {
  const char* name;
  const char* text;
  const char* message;
  // Hour, then minute; -1 stands for any value and {0, 0} for a slot left alone.
  FilterTime from, to;
  const char* pattern;
};
void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class TimeSwitchTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeSwitchTest, ReadsTheTimeOrRejectsIt) {
  FakeDos dos;  // the clock reads 14:05:09
  const auto parsed = ParseCommand(dos, GetParam().text);
  // As with the dates, a rejected row has no meaningful slots to compare.
  if (GetParam().message) return ExpectRejected(parsed, GetParam().message);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  EXPECT_EQ(parsed.options.timeFrom, GetParam().from);
  EXPECT_EQ(parsed.options.timeTo, GetParam().to);
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// A final P adds 12 to the hour without exceptions: 10 becomes 22, 12 becomes 24, and the any-hour
// value -1 becomes 11. A final A leaves 12 as it is. "/:" alone fills both slots, "/;" the upper
// one. The one-digit hour in "/:9:30" is rejected when it opens the text but read after "*.* ".
INSTANTIATE_TEST_SUITE_P(
    Times, TimeSwitchTest,
    testing::Values(
        TimeCase{"After", "/:10:30", nullptr, {10, 30}, {10, 30}, ""},
        TimeCase{"NowAtTheEnd", "*.* /:", nullptr, {14, 5}, {14, 5}, "*.*"},
        TimeCase{"NowAsUpperBound", "*.* /;", nullptr, {0, 0}, {14, 5}, "*.*"},
        TimeCase{"AfternoonSuffix", "/:10:30P", nullptr, {22, 30}, {22, 30}, ""},
        // A suffix counts only as the very last character.
        TimeCase{"SuffixNotLast", "/:10:30P *.EXE", nullptr, {10, 30}, {10, 30}, "P*.EXE"},
        TimeCase{"TwoLetterSuffix", "/:10:30PM", nullptr, {10, 30}, {10, 30}, "PM"},
        TimeCase{"TwelvePm", "/;12:00P", nullptr, {0, 0}, {24, 0}, ""},
        TimeCase{"TwelveAm", "/:12:00A", nullptr, {12, 0}, {12, 0}, ""},
        TimeCase{"AnyHour", "/:**:30", nullptr, {-1, 30}, {-1, 30}, ""},
        TimeCase{"AnyHourWithSuffix", "/:**:30P", nullptr, {11, 30}, {11, 30}, ""},
        TimeCase{"AnyMinute", "/:10:** /;12:00", nullptr, {10, -1}, {12, 0}, ""},
        TimeCase{"OneDigitHourAfterAPattern", "*.* /:9:30", nullptr, {9, 30}, {9, 30}, "*.*"},
        TimeCase{"DriveAfterTheTime", "/:10:00 C:", nullptr, {10, 0}, {10, 0}, "C:"},
        TimeCase{"NoColon", "/:1030", nullptr, {0, 0}, {0, 0}, "1030"},
        // The first time took the "/;" away with it.
        TimeCase{"FirstTimeTookTheSemicolon", "/:/;1:00", nullptr, {0, 0}, {0, 0}, ""},
        TimeCase{"OneDigitHourFirst", "/:9:30", kInvalidTime, {}, {}, ""},
        // The time's colon is looked for from its own switch on: the drive's comes before it.
        TimeCase{"DrivesColonFirst", "C: /:10:00", nullptr, {10, 0}, {10, 0}, "C:"},
        TimeCase{"OneDigitMinute", "/:10:3", kInvalidTime, {}, {}, ""}),
    test::CaseName());

struct SizeCase {
  const char* name;
  const char* text;
  const char* message;
  // -1 means no bound, which keeps it distinct from a real bound of 0 as in "/)0".
  int64_t sizeMin, sizeMax;
  const char* pattern;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SizeSwitchTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeSwitchTest, ReadsTheBoundOrRejectsIt) {
  FakeDos dos;
  const auto parsed = ParseCommand(dos, GetParam().text);
  if (GetParam().message) return ExpectRejected(parsed, GetParam().message);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  EXPECT_EQ(parsed.options.sizeMin, GetParam().sizeMin);
  // Unlike dates and times, a single size switch fills just its own side, so the other must still
  // be -1.
  EXPECT_EQ(parsed.options.sizeMax, GetParam().sizeMax);
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// The limit counts digits, not value: 1000000000000000000 would fit in 64 bits but has nineteen
// digits and is refused, while eighteen nines pass. Commas do not count and may stand anywhere, so
// "1,2,3" is 123. In "/(5 /)" the valid first bound does not save the command from the missing
// second number.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeSwitchTest,
    testing::Values(
        SizeCase{"AtMostWithComma", "/(1,000", nullptr, -1, 1000, ""},
        SizeCase{"AtMostAMillion", "*.TXT /(1,000,000", nullptr, -1, 1000000, "*.TXT"},
        SizeCase{"NineDigits", "/(999999999", nullptr, -1, 999999999, ""},
        SizeCase{"CommasAnywhere", "/)1,2,3 *.*", nullptr, 123, -1, "*.*"},
        SizeCase{"AtLeastAndAtMost", "/)100 /(200", nullptr, 100, 200, ""},
        SizeCase{"AtMostThenAtLeast", "/(200/)100", nullptr, 100, 200, ""},
        SizeCase{"AtLeastZero", "/)0", nullptr, 0, -1, ""},
        SizeCase{"NoDigits", "/(X", nullptr, -1, 0, "X"},
        // The blank ends the number: the digits stay in the pattern.
        SizeCase{"BlankBeforeTheDigits", "/( 100", nullptr, -1, 0, "100"},
        // Sizes are 64-bit: up to eighteen digits, whatever the commas.
        SizeCase{"TenDigitsWithCommas", "/)5,000,000,000", nullptr, 5000000000, -1, ""},
        SizeCase{"EighteenDigits", "/(999999999999999999", nullptr, -1, 999999999999999999, ""},
        SizeCase{"EighteenDigitsWithCommas", "/(123,456,789,012,345,678 *.*", nullptr, -1,
                 123456789012345678, "*.*"},
        SizeCase{"NineteenDigits", "/)1000000000000000000", kTooLarge, 0, 0, ""},
        SizeCase{"NineteenDigitsWithCommas", "/(1,000,000,000,000,000,000", kTooLarge, 0, 0, ""},
        SizeCase{"NoNumber", "/(", kNoSize, 0, 0, ""},
        SizeCase{"NoNumberAtTheEnd", "*.* /)", kNoSize, 0, 0, ""},
        SizeCase{"SecondWithoutNumber", "/(5 /)", kNoSize, 0, 0, ""}),
    test::CaseName());

}  // namespace
}  // namespace tav
