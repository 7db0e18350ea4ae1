/*
 * Checks how the date, time and size switches turn into bounds in the parsed options. The three
 * suites share one shape: a row's text goes through ParseCommand on a fresh TestMachine, and the
 * result is either a rejection, checked by ExpectRejected, or a pair of bounds plus the pattern
 * that remains. Checking the pattern shows where an argument ends, since characters it does not
 * consume must turn up there. The machine's fixed clock gives the expected values for switches
 * that stand without a date or time.
 */
#include "cmdline/filter_args.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/parse_command.h"
#include "support/test_machine.h"

namespace tav {

// EXPECT_EQ looks this operator up from inside gtest, by the namespace of its arguments. It
// therefore stands in tav itself: in the unnamed namespace below, that lookup would not find it.
bool operator==(const FilterDate& a, const FilterDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
// Hour and minute are the whole comparison, so a wildcard equals just another wildcard: {-1, 30}
// differs from {10, 30}. The tests compare parsed bounds, not whether a time matches a bound.
bool operator==(const FilterTime& a, const FilterTime& b) {
  return a.hour == b.hour && a.minute == b.minute;
}
// Writes the fields unpadded and a wildcard as -1, so a failure shows {1994, 3, 7} as 1994-3-7 and
// {-1, -1, 1} as -1--1-1. Like the operators, it needs to be in tav to be found.
void PrintTo(const FilterDate& d, std::ostream* os) {
  *os << d.year << "-" << d.month << "-" << d.day;
}
// Unpadded as well: {14, 5} appears as 14:5.
void PrintTo(const FilterTime& t, std::ostream* os) {
  *os << t.hour << ":" << t.minute;
}

namespace {

using test::TestMachine;
using testing_cmdline::ParseCommand;

// The messages are compared to the byte, line end included. The two for sizes also carry a bell
// (\a) before the line end, which the date and time messages do not.
constexpr const char* kInvalidDate = "Invalid Date.\r\n";
constexpr const char* kInvalidTime = "Invalid Time.\r\n";
constexpr const char* kNoSize = "No size specified for search !!\a\r\n";
constexpr const char* kTooLarge = "Number specified too large !\a\r\n";

// A rejected argument: its message to the byte, exit status 2, nothing else.
void ExpectRejected(const testing_cmdline::ParsedCommand& parsed, const std::string& message) {
  // Comparing with a filled optional makes a command that did not end fail here too, where reading
  // the value directly would need a check first.
  EXPECT_EQ(parsed.endStatus, std::optional<int>(2));
  EXPECT_EQ(parsed.printed, message);
}

// One date command under one country setting. The bounds are written year, month, day whatever
// order the text uses: "/=25-12-1991" in a day-first country is {1991, 12, 25}.
struct DateCase {
  const char* name;
  // 0 reads month-day-year and 1 day-month-year. 2 is the year-first country, whose dates are
  // still expected month first.
  int dateOrder;
  const char* text;
  const char* message;  // nullptr when the date is read
  // "/=" and "/+" fill from, "/-" fills to. An empty {} is the bound expected when no switch sets
  // that side; in a rejected row both are placeholders that are not compared.
  FilterDate from, to;
  const char* pattern;
};
// The date order is part of the output because the same text can be valid in one order and
// rejected in another, as "/=12-25-1991" is: in order 1 its month would be 25.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in date order " << c.dateOrder;
}

class DateSwitchTest : public testing::TestWithParam<DateCase> {};

// The year takes exactly four characters when a pattern follows it directly: in
// "/=**-01-*****.TXT" four stars are the year and the fifth begins the pattern "*.TXT". The bounds
// need not be in order, either: "/=X/-1-01-1992" is accepted with today, in 1994, as from and a
// day in 1992 as to.
TEST_P(DateSwitchTest, ReadsTheDateOrRejectsIt) {
  TestMachine machine;  // today is 3 July... month 3, day 7, 1994
  // Set before parsing, since the order decides which field is the month and so which range check
  // applies to it.
  machine.platform.country.dateOrder = static_cast<DateOrder>(GetParam().dateOrder);
  const auto parsed = ParseCommand(machine.Machine(), GetParam().text);
  // Returns at once, so a rejected row is judged by its status and message alone; options and
  // pattern of a command that ended are not looked at.
  if (GetParam().message) return ExpectRejected(parsed, GetParam().message);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  EXPECT_EQ(parsed.options.dateFrom, GetParam().from);
  EXPECT_EQ(parsed.options.dateTo, GetParam().to);
  // Catches a date that takes too much or too little. "/-/B DOCS" must leave "DOCS", with neither
  // the switch nor a piece of the date in it.
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// The date follows its own switch, blanks taken out; a switch without one means today.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateSwitchTest,
    testing::Values(
        DateCase{"OnMonthDayYear", 0, "/=12-25-1991", nullptr, {1991, 12, 25}, {}, ""},
        DateCase{
            "YearFirstCountryReadsMonthFirst", 2, "/=12-25-1991", nullptr, {1991, 12, 25}, {}, ""},
        DateCase{"DayFirstCountry", 1, "/=25-12-1991", nullptr, {1991, 12, 25}, {}, ""},
        DateCase{"DayFirstCountryChecksTheMonth", 1, "/=12-25-1991", kInvalidDate, {}, {}, ""},
        DateCase{"Wildcards", 0, "/=**-01-****", nullptr, {-1, -1, 1}, {}, ""},
        DateCase{"OneDigitFields", 0, "/=1-5-1992", nullptr, {1992, 1, 5}, {}, ""},
        DateCase{"AfterAndBefore",
                 0,
                 "/+01-01-1992 /-12-31-1992",
                 nullptr,
                 {1992, 1, 1},
                 {1992, 12, 31},
                 ""},
        DateCase{"BeforeThenAfter",
                 0,
                 "/-12-31-1992 /+01-01-1992",
                 nullptr,
                 {1992, 1, 1},
                 {1992, 12, 31},
                 ""},
        DateCase{"BlanksBetweenTheFields",
                 0,
                 "*.TXT /+ 01 - 01 - 1992",
                 nullptr,
                 {1992, 1, 1},
                 {},
                 "*.TXT"},
        DateCase{
            "PatternAfterTheDate", 0, "/=12-25-1991 *.TXT", nullptr, {1991, 12, 25}, {}, "*.TXT"},
        DateCase{
            "PatternRightAfterTheYear", 0, "/=**-01-*****.TXT", nullptr, {-1, -1, 1}, {}, "*.TXT"},
        DateCase{"SwitchRightAfterTheYear", 0, "/+01-01-1992-L", nullptr, {1992, 1, 1}, {}, ""},
        DateCase{"DashOfASwitchBefore", 0, "-A /+01-15-1992", nullptr, {1992, 1, 15}, {}, ""},
        DateCase{
            "NameWithADashBefore", 0, "MY-DIR /-12-31-1992", nullptr, {}, {1992, 12, 31}, "MY-DIR"},
        // Today wherever the switch stands without a date, and today is never exchanged.
        DateCase{"TodayAtTheEnd", 0, "*.* /=", nullptr, {1994, 3, 7}, {}, "*.*"},
        DateCase{"TodayBeforeASwitch", 0, "/E /+ -L", nullptr, {1994, 3, 7}, {}, ""},
        DateCase{"TodayBeforeAName", 0, "/-/B DOCS", nullptr, {}, {1994, 3, 7}, "DOCS"},
        DateCase{"TodayNeverExchanged", 1, "*.* /=", nullptr, {1994, 3, 7}, {}, "*.*"},
        DateCase{"TodayAsUpperBound", 0, "*.* /-", nullptr, {}, {1994, 3, 7}, "*.*"},
        DateCase{
            "BothTodayAndADate", 0, "/+01-02-1993/-X", nullptr, {1993, 1, 2}, {1994, 3, 7}, "X"},
        DateCase{"TodayThenADate", 0, "/=X/-1-01-1992", nullptr, {1994, 3, 7}, {1992, 1, 1}, "X"},
        // With "/=" and "/+" only the date after "/=" is read.
        DateCase{"OnlyTheDateAfterEquals", 0, "/+ /=03-04-1990", nullptr, {1990, 3, 4}, {}, ""},
        // Ranges: the days of the month, 29 February in leap years; a wildcard month has 31
        // days and a wildcard year a 29 February.
        DateCase{"LeapDay", 0, "/=02-29-2024", nullptr, {2024, 2, 29}, {}, ""},
        DateCase{"LeapDayOf2000", 0, "/=02-29-2000", nullptr, {2000, 2, 29}, {}, ""},
        DateCase{"LeapDayOfAnyYear", 0, "/=02-29-****", nullptr, {-1, 2, 29}, {}, ""},
        DateCase{"ThirtyFirstOfAnyMonth", 1, "/=31-**-1992", nullptr, {1992, -1, 31}, {}, ""},
        DateCase{"AnyYearFourDigits", 0, "/-12-31-0999", nullptr, {}, {999, 12, 31}, ""},
        DateCase{"NoLeapDay", 0, "/=02-29-2023", kInvalidDate, {}, {}, ""},
        DateCase{"NoLeapDayOf1900", 0, "/=02-29-1900", kInvalidDate, {}, {}, ""},
        DateCase{"ThirtiethOfFebruary", 0, "/+02-30-2024", kInvalidDate, {}, {}, ""},
        DateCase{"ThirtyFirstOfApril", 0, "/=04-31-2024", kInvalidDate, {}, {}, ""},
        DateCase{"ThirteenthMonth", 0, "/+13-01-2024", kInvalidDate, {}, {}, ""},
        DateCase{"ThirteenthMonthDayFirst", 1, "/+01-13-2024", kInvalidDate, {}, {}, ""},
        DateCase{"MonthZero", 0, "/=00-10-2024", kInvalidDate, {}, {}, ""},
        DateCase{"DayZero", 0, "/=10-00-2024", kInvalidDate, {}, {}, ""},
        DateCase{"ThirtySecondOfAnyMonth", 0, "/=**-32-****", kInvalidDate, {}, {}, ""},
        // Forms that are no date.
        DateCase{"TwoDigitYear", 0, "/=01-05-92", kInvalidDate, {}, {}, ""},
        DateCase{"FiveDigitYear", 0, "/=01-05-19922", kInvalidDate, {}, {}, ""},
        DateCase{"ThreeDigitField", 0, "/=001-05-1992", kInvalidDate, {}, {}, ""},
        DateCase{"OneStar", 0, "/=*-05-1992", kInvalidDate, {}, {}, ""},
        DateCase{"DotsForDashes", 0, "/=01.05.1992", kInvalidDate, {}, {}, ""},
        DateCase{"LetterAfterTheYear", 0, "/=01-05-1992X", kInvalidDate, {}, {}, ""},
        DateCase{"NoYear", 0, "/-12-31 *.*", kInvalidDate, {}, {}, ""},
        // A "*" begins a date only as a field's wildcard; a pattern after the switch is today's.
        DateCase{"PatternAfterBlanksMeansToday", 0, "/= *.TXT", nullptr, {1994, 3, 7}, {}, "*.TXT"},
        DateCase{"PatternRightAfterMeansToday", 0, "/+*.*", nullptr, {1994, 3, 7}, {}, "*.*"},
        DateCase{"StarBeforeTheDash", 0, "/= *-05-1992", kInvalidDate, {}, {}, ""}),
    test::CaseName());

// One time command. As with dates, a null message means the time is accepted, and a rejected row's
// bounds and pattern are placeholders.
struct TimeCase {
  const char* name;
  const char* text;
  const char* message;
  // "/:" fills from and "/;" fills to, on the 24-hour clock and with -1 for a wildcard. "/:10:30P"
  // gives {22, 30}, because 12 is added to the hour, and "/:10:**P" gives {22, -1}.
  FilterTime from, to;
  const char* pattern;
};
void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class TimeSwitchTest : public testing::TestWithParam<TimeCase> {};

// Now is expected as {14, 5}: the clock's seconds have no place in a bound. "/:/;1:00" shows that
// a from later than its to is accepted here, {14, 5} with {1, 0}.
TEST_P(TimeSwitchTest, ReadsTheTimeOrRejectsIt) {
  TestMachine machine;  // the clock reads 14:05:09
  const auto parsed = ParseCommand(machine.Machine(), GetParam().text);
  // Has to come before the checks below, which expect a command that goes on.
  if (GetParam().message) return ExpectRejected(parsed, GetParam().message);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  EXPECT_EQ(parsed.options.timeFrom, GetParam().from);
  EXPECT_EQ(parsed.options.timeTo, GetParam().to);
  // A suffix belongs to the time and must be gone from the pattern: "/:10:30P*.EXE" leaves
  // "*.EXE", not "P*.EXE".
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// The time directly follows its switch; a switch without one means now.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeSwitchTest,
    testing::Values(
        TimeCase{"After", "/:10:30", nullptr, {10, 30}, {}, ""},
        TimeCase{"OneDigitHourFirst", "/:9:30", nullptr, {9, 30}, {}, ""},
        TimeCase{"OneDigitHourAfterAPattern", "*.* /:9:30", nullptr, {9, 30}, {}, "*.*"},
        TimeCase{"AfterAndBefore", "/:10:30 /;12:00", nullptr, {10, 30}, {12, 0}, ""},
        TimeCase{"BeforeThenAfter", "/;12:00 /:10:30", nullptr, {10, 30}, {12, 0}, ""},
        TimeCase{"NowAtTheEnd", "*.* /:", nullptr, {14, 5}, {}, "*.*"},
        TimeCase{"NowBeforeAPattern", "/; *.*", nullptr, {}, {14, 5}, "*.*"},
        TimeCase{"NowBeforeASwitch", "/:/;1:00", nullptr, {14, 5}, {1, 0}, ""},
        // The drive's colon is not the time's, before it or after it.
        TimeCase{"DriveAfterTheTime", "/:10:00 C:", nullptr, {10, 0}, {}, "C:"},
        TimeCase{"DrivesColonFirst", "C: /:10:00", nullptr, {10, 0}, {}, "C:"},
        // The 12-hour suffix directly after the minutes: 12A is hour 0, 12P hour 12.
        TimeCase{"AfternoonSuffix", "/:10:30P", nullptr, {22, 30}, {}, ""},
        TimeCase{"AfternoonSuffixInLowerCase", "/:10:30p", nullptr, {22, 30}, {}, ""},
        TimeCase{"MorningSuffix", "/;10:30A", nullptr, {}, {10, 30}, ""},
        TimeCase{"SuffixBeforeAPattern", "/:10:30P *.EXE", nullptr, {22, 30}, {}, "*.EXE"},
        TimeCase{"SuffixRightBeforeAPattern", "/:10:30P*.EXE", nullptr, {22, 30}, {}, "*.EXE"},
        TimeCase{"TwelvePmIsNoon", "/;12:00P", nullptr, {}, {12, 0}, ""},
        TimeCase{"TwelveAmIsMidnight", "/:12:00A", nullptr, {0, 0}, {}, ""},
        TimeCase{"HalfPastTwelvePm", "/:12:36P", nullptr, {12, 36}, {}, ""},
        TimeCase{"HalfPastTwelveAm", "/:12:36A", nullptr, {0, 36}, {}, ""},
        TimeCase{"OnePm", "/:1:00P", nullptr, {13, 0}, {}, ""},
        TimeCase{"ElevenPm", "/;11:59P", nullptr, {}, {23, 59}, ""},
        TimeCase{"AnyHour", "/:**:30", nullptr, {-1, 30}, {}, ""},
        TimeCase{"AnyMinute", "/:10:** /;12:00", nullptr, {10, -1}, {12, 0}, ""},
        TimeCase{"AnyMinuteInTheAfternoon", "/:10:**P", nullptr, {22, -1}, {}, ""},
        TimeCase{"LastMinuteOfTheDay", "/;23:59", nullptr, {}, {23, 59}, ""},
        // Ranges: 0 to 23 without a suffix, 1 to 12 with one, minutes 0 to 59.
        TimeCase{"HourTwentyFour", "/:24:00", kInvalidTime, {}, {}, ""},
        TimeCase{"HourTwentyFive", "/:25:00", kInvalidTime, {}, {}, ""},
        TimeCase{"MinuteSixty", "/:12:60", kInvalidTime, {}, {}, ""},
        TimeCase{"ThirteenPm", "/:13:00P", kInvalidTime, {}, {}, ""},
        TimeCase{"ZeroAm", "/:0:30A", kInvalidTime, {}, {}, ""},
        TimeCase{"AnyHourWithSuffix", "/:**:30P", kInvalidTime, {}, {}, ""},
        // Forms that are no time.
        TimeCase{"OneDigitMinute", "/:10:3", kInvalidTime, {}, {}, ""},
        TimeCase{"ThreeDigitMinutes", "/:10:305", kInvalidTime, {}, {}, ""},
        TimeCase{"ThreeDigitHour", "/:100:05", kInvalidTime, {}, {}, ""},
        TimeCase{"TwoLetterSuffix", "/:10:30PM", kInvalidTime, {}, {}, ""},
        TimeCase{"NoColon", "/:1030", kInvalidTime, {}, {}, ""},
        TimeCase{"PatternRightAfterTheSwitchMeansNow", "/:*.EXE", nullptr, {14, 5}, {}, "*.EXE"},
        TimeCase{"StarBeforeTheColon", "/:*:30", kInvalidTime, {}, {}, ""}),
    test::CaseName());

// One size command. Here a missing bound is a state of its own, unlike a bound of zero: "/)0" sets
// a minimum of 0, while a text without "/)" sets none.
struct SizeCase {
  const char* name;
  const char* text;
  const char* message;
  // "/)" fills sizeMin and "/(" fills sizeMax. 64 bits are needed for rows such as 5000000000,
  // which is past the 32-bit range.
  std::optional<int64_t> sizeMin, sizeMax;
  const char* pattern;
};
// Converts to an empty optional in either bound's column.
constexpr std::nullopt_t kNoBound = std::nullopt;
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SizeSwitchTest : public testing::TestWithParam<SizeCase> {};

// Digits are gathered across commas until another character ends the number, so "/)1,2,3 *.*" is
// 123 and the slash in "/(200/)100" ends 200.
TEST_P(SizeSwitchTest, ReadsTheBoundOrRejectsIt) {
  TestMachine machine;
  const auto parsed = ParseCommand(machine.Machine(), GetParam().text);
  // One bad argument rejects the whole command, even after a good one: "/(5 /)" ends with the
  // message for "/)" and the 5 is not checked.
  if (GetParam().message) return ExpectRejected(parsed, GetParam().message);
  EXPECT_FALSE(parsed.endStatus.has_value());
  EXPECT_EQ(parsed.printed, "");
  // Compared as optionals, so an absent bound and a bound of 0 count as different.
  EXPECT_EQ(parsed.options.sizeMin, GetParam().sizeMin);
  EXPECT_EQ(parsed.options.sizeMax, GetParam().sizeMax);
  EXPECT_EQ(parsed.pattern, GetParam().pattern);
}

// The limit is on the count of digits, not on the value: 1000000000000000000 would fit in an
// int64_t but has nineteen digits and is rejected, while commas do not count. A switch followed by
// something other than a digit reads as 0 and leaves that text to the pattern, as "/(X" does; with
// nothing after it, it is an error.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeSwitchTest,
    testing::Values(
        // clang-format off
        SizeCase{"AtMostWithComma",          "/(1,000",                       nullptr,   kNoBound,   1000,               ""},
        SizeCase{"AtMostAMillion",           "*.TXT /(1,000,000",             nullptr,   kNoBound,   1000000,            "*.TXT"},
        SizeCase{"NineDigits",               "/(999999999",                   nullptr,   kNoBound,   999999999,          ""},
        SizeCase{"CommasAnywhere",           "/)1,2,3 *.*",                   nullptr,   123,        kNoBound,           "*.*"},
        SizeCase{"AtLeastAndAtMost",         "/)100 /(200",                   nullptr,   100,        200,                ""},
        SizeCase{"AtMostThenAtLeast",        "/(200/)100",                    nullptr,   100,        200,                ""},
        SizeCase{"AtLeastZero",              "/)0",                           nullptr,   0,          kNoBound,           ""},
        SizeCase{"NoDigits",                 "/(X",                           nullptr,   kNoBound,   0,                  "X"},
        // The blank ends the number: the digits stay in the pattern.
        SizeCase{"BlankBeforeTheDigits",     "/( 100",                        nullptr,   kNoBound,   0,                  "100"},
        // Sizes are 64-bit: up to eighteen digits, whatever the commas.
        SizeCase{"TenDigitsWithCommas",      "/)5,000,000,000",               nullptr,   5000000000, kNoBound,           ""},
        SizeCase{"EighteenDigits",           "/(999999999999999999",          nullptr,   kNoBound,   999999999999999999, ""},
        SizeCase{"EighteenDigitsWithCommas", "/(123,456,789,012,345,678 *.*", nullptr,   kNoBound,   123456789012345678, "*.*"},
        SizeCase{"NineteenDigits",           "/)1000000000000000000",         kTooLarge, 0,          0,                  ""},
        SizeCase{"NineteenDigitsWithCommas", "/(1,000,000,000,000,000,000",   kTooLarge, 0,          0,                  ""},
        SizeCase{"NoNumber",                 "/(",                            kNoSize,   0,          0,                  ""},
        SizeCase{"NoNumberAtTheEnd",         "*.* /)",                        kNoSize,   0,          0,                  ""},
        SizeCase{"SecondWithoutNumber",      "/(5 /)",                        kNoSize,   0,          0,                  ""}),
    // clang-format on
    test::CaseName());

}  // namespace
}  // namespace tav
