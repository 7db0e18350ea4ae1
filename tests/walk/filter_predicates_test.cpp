/*
 * Checks which dates, times and sizes the filter switches let through, from the text of a command
 * line to the verdict. Options parses the text on a fresh TestMachine, and the resulting
 * OptionState goes to the date, time or size predicate together with one value, mostly at or next
 * to a bound. No directory is listed, so a failing case points to the parsing or to the predicate.
 * Cases share no state, but switches given without a date or time depend on the test machine's
 * clock.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/parse_command.h"
#include "support/test_machine.h"
#include "walk/filter_predicates.h"

namespace tav {
namespace {

using test::TestMachine;
using testing_cmdline::ParseCommand;

// The country's date order is set before parsing because it decides how a date in the text is
// read: 0 takes 12-25-1991 and 1 takes 25-12-1991 for the same Christmas Day. The default suits
// the time and size tests, whose texts hold no dates.
OptionState Options(const std::string& commandText, int dateOrder = 0) {
  TestMachine machine;
  machine.platform.country.dateOrder = static_cast<DateOrder>(dateOrder);
  const auto parsed = ParseCommand(machine.Machine(), commandText);
  // A command that ends during parsing fails the test with its text shown, but the expectation
  // does not stop the case.
  EXPECT_FALSE(parsed.endStatus.has_value()) << commandText;
  return parsed.options;
}

// A command text, the date order it is read in and the date of an entry, with the verdict
// expected. Keep `name` unique and to letters and digits, the form googletest takes for the name
// of a parameterised test.
struct DateFilterCase {
  const char* name;
  const char* text;
  int dateOrder;
  int year, month, day;
  bool passes;
};
// Googletest finds this through the argument's namespace, so it must stay beside the type;
// otherwise a failure would show the case as raw bytes. The fill character persists in the stream
// and is put back to a space, whereas a width applies to one value only.
void PrintTo(const DateFilterCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in date order " << c.dateOrder << " for " << c.year << '-'
      << std::setfill('0') << std::setw(2) << c.month << '-' << std::setw(2) << c.day
      << std::setfill(' ');
}

class DateFilterTest : public testing::TestWithParam<DateFilterCase> {};

// The date order goes into parsing alone; the predicate takes year, month and day as separate
// numbers.
TEST_P(DateFilterTest, KeepsTheEntriesOfTheBounds) {
  const DateFilterCase& c = GetParam();
  EXPECT_EQ(PassesDateFilters(Options(c.text, c.dateOrder), c.year, c.month, c.day), c.passes);
}

// Both bounds are inclusive: 1992-01-01 and 1992-12-31 pass the range of that year. The year
// decides before the month and the month before the day, so 1991-12-31 passes "/-03-15-1992"
// although 12 and 31 exceed 3 and 15. Asterisks match any value in their part. A bare "/=" beside
// "/+06-01-1990" still means today and does not borrow that date. The last case is the highest
// date a DOS directory entry can hold, 1980 + 127 being 2107.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateFilterTest,
    testing::Values(
        DateFilterCase{"DayBeforeTheRange", "/+01-01-1992 /-12-31-1992", 0, 1991, 12, 31, false},
        DateFilterCase{"FirstDayOfTheRange", "/+01-01-1992 /-12-31-1992", 0, 1992, 1, 1, true},
        DateFilterCase{"LastDayOfTheRange", "/+01-01-1992 /-12-31-1992", 0, 1992, 12, 31, true},
        DateFilterCase{"DayAfterTheRange", "/+01-01-1992 /-12-31-1992", 0, 1993, 1, 1, false},
        DateFilterCase{"AfterBoundDayBefore", "/+03-15-1992", 0, 1992, 3, 14, false},
        DateFilterCase{"AfterBoundMonthBefore", "/+03-15-1992", 0, 1992, 2, 20, false},
        DateFilterCase{"BeforeBoundDayAfter", "/-03-15-1992", 0, 1992, 3, 16, false},
        DateFilterCase{"BeforeBoundMonthAfter", "/-03-15-1992", 0, 1992, 4, 1, false},
        DateFilterCase{"BeforeBoundYearBefore", "/-03-15-1992", 0, 1991, 12, 31, true},
        DateFilterCase{"OnTheDay", "/=12-25-1991", 0, 1991, 12, 25, true},
        DateFilterCase{"OnTheDayAYearLater", "/=12-25-1991", 0, 1992, 12, 25, false},
        DateFilterCase{"OnTheDayDayFirst", "/=25-12-1991", 1, 1991, 12, 25, true},
        DateFilterCase{"WildcardsFirstOfAnyMonth", "/=**-01-****", 0, 1987, 6, 1, true},
        DateFilterCase{"WildcardsSecondOfTheMonth", "/=**-01-****", 0, 1987, 6, 2, false},
        // A date switch without a date is today's, wherever it stands (today is 3-07-1994).
        DateFilterCase{"OnTodayBeforeASwitch", "/E /= -L", 0, 1994, 3, 7, true},
        DateFilterCase{"OnTodayTheDayBefore", "/E /= -L", 0, 1994, 3, 6, false},
        DateFilterCase{"AfterTodayBeforeASwitch", "/+ -L", 0, 1994, 3, 6, false},
        DateFilterCase{"EqualsTodayBesidePlusADate", "/= /+06-01-1990", 0, 1994, 3, 7, true},
        DateFilterCase{"EqualsTodayBesidePlusNotThatDate", "/= /+06-01-1990", 0, 1990, 6, 1, false},
        DateFilterCase{"NoBoundsLastDosDate", "*.*", 0, 2107, 12, 31, true}),
    test::CaseName());

// The hour is on the 24-hour clock, even where the text uses the P or A suffix.
struct TimeFilterCase {
  const char* name;
  const char* text;
  int hour, minute;
  bool passes;
};
void PrintTo(const TimeFilterCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" for " << std::setfill('0') << std::setw(2) << c.hour << ':'
      << std::setw(2) << c.minute << std::setfill(' ');
}

class TimeFilterTest : public testing::TestWithParam<TimeFilterCase> {};

// Options runs with its default date order, which has no bearing on a time.
TEST_P(TimeFilterTest, KeepsTheEntriesOfTheBounds) {
  const TimeFilterCase& c = GetParam();
  EXPECT_EQ(PassesTimeFilters(Options(c.text), c.hour, c.minute), c.passes);
}

// "/:" is the earliest time kept and "/;" the latest, both inclusive. The hour decides before the
// minute: 9:59 fails "/:10:30" although 59 exceeds 30, and 11:00 fails "/;10:30" although 0 is
// below it. With asterisks for the hour only the minute counts, so 3:29 fails "/:**:30" and 3:30
// passes. P adds 12 to 10:30 and gives 22:30, but 12:00P stays 12:00 and 12:00A becomes 0:00.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeFilterTest,
    testing::Values(TimeFilterCase{"AfterOneMinuteEarly", "/:10:30", 10, 29, false},
                    TimeFilterCase{"AfterAtTheTime", "/:10:30", 10, 30, true},
                    TimeFilterCase{"AfterAnHourEarly", "/:10:30", 9, 59, false},
                    TimeFilterCase{"AfterLateEvening", "/:10:30", 23, 59, true},
                    TimeFilterCase{"BeforeOneMinuteLate", "/;10:30", 10, 31, false},
                    TimeFilterCase{"BeforeAtTheTime", "/;10:30", 10, 30, true},
                    TimeFilterCase{"BeforeNextHour", "/;10:30", 11, 0, false},
                    TimeFilterCase{"AfterPmOneMinuteEarly", "/:10:30P", 22, 29, false},
                    TimeFilterCase{"AfterPmAtTheTime", "/:10:30P", 22, 30, true},
                    TimeFilterCase{"AnyHourMinuteEarly", "/:**:30", 3, 29, false},
                    TimeFilterCase{"AnyHourAtTheMinute", "/:**:30", 3, 30, true},
                    TimeFilterCase{"BeforeTwelvePmIsNoon", "/;12:00P", 12, 0, true},
                    TimeFilterCase{"BeforeTwelvePmNotAfterNoon", "/;12:00P", 12, 1, false},
                    TimeFilterCase{"AfterTwelveAmIsMidnight", "/:12:00A", 0, 0, true},
                    // A time switch without a time is now's, wherever it stands (14:05).
                    TimeFilterCase{"AfterNowBeforeASwitch", "/: -L", 14, 5, true},
                    TimeFilterCase{"AfterNowAMinuteEarly", "/: -L", 14, 4, false},
                    TimeFilterCase{"WorkingDayBeforeTheStart", "/:08:00 /;17:00", 7, 59, false},
                    TimeFilterCase{"WorkingDayAtTheEnd", "/:08:00 /;17:00", 17, 0, true},
                    TimeFilterCase{"WorkingDayAfterTheEnd", "/:08:00 /;17:00", 17, 1, false}),
    test::CaseName());

// The size is 64 bits wide so that a case can go past 4 GB.
struct SizeFilterCase {
  const char* name;
  const char* text;
  int64_t size;
  bool passes;
};
// Prints the size in full, since a failure at a bound may turn on a single byte.
void PrintTo(const SizeFilterCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" for " << c.size << " bytes";
}

class SizeFilterTest : public testing::TestWithParam<SizeFilterCase> {};

// "/)" is the lower bound and "/(" the upper, both inclusive: 100 and 200 pass "/)100 /(200", 99
// and 201 do not. An upper bound of zero, or one without digits, sets no limit. The huge file
// catches truncation: 5,000,000,000 cut to 32 bits is 705,032,704, which lies below 999,999,999
// and would reverse both verdicts at that bound.
TEST_P(SizeFilterTest, KeepsTheFilesOfTheBounds) {
  EXPECT_EQ(PassesSizeFilters(Options(GetParam().text), GetParam().size), GetParam().passes);
}

// Sizes are 64-bit: a file of 5,000,000,000 bytes is larger than any bound, never wrapped.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeFilterTest,
    testing::Values(SizeFilterCase{"BelowTheRange", "/)100 /(200", 99, false},
                    SizeFilterCase{"LowerEndOfTheRange", "/)100 /(200", 100, true},
                    SizeFilterCase{"UpperEndOfTheRange", "/)100 /(200", 200, true},
                    SizeFilterCase{"AboveTheRange", "/)100 /(200", 201, false},
                    SizeFilterCase{"UpperBoundOfZeroIsNoLimit", "/(0", 5000000000, true},
                    SizeFilterCase{"UpperBoundWithoutDigitsIsNoLimit", "/(X", 123456, true},
                    SizeFilterCase{"LowerBoundOfZeroEmptyFile", "/)0", 0, true},
                    SizeFilterCase{"LowerBoundBelowAHugeFile", "/)999999999", 5000000000, true},
                    SizeFilterCase{"UpperBoundBelowAHugeFile", "/(999999999", 5000000000, false},
                    SizeFilterCase{"NoBoundsEmptyFile", "*.*", 0, true},
                    SizeFilterCase{"NoBoundsHugeFile", "*.*", 5000000000, true}),
    test::CaseName());

}  // namespace
}  // namespace tav
