#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/fake_dos.h"
#include "walk/filter_predicates.h"

namespace tav {
namespace {

using testing_cmdline::FakeDos;
using testing_cmdline::ParseCommand;

OptionState Options(const std::string& commandText, int dateOrder = 0) {
  FakeDos dos;
  dos.dateOrder = dateOrder;
  const auto parsed = ParseCommand(dos, commandText);
  EXPECT_FALSE(parsed.endStatus.has_value()) << commandText;
  return parsed.options;
}

struct DateFilterCase {
  const char* text;
  int dateOrder;
  int year, month, day;
  bool passes;
};
void PrintTo(const DateFilterCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class DateFilterTest : public testing::TestWithParam<DateFilterCase> {};

TEST_P(DateFilterTest, KeepsTheEntriesOfTheBounds) {
  const DateFilterCase& c = GetParam();
  EXPECT_EQ(PassesDateFilters(Options(c.text, c.dateOrder), c.year, c.month, c.day), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateFilterTest,
    testing::Values(DateFilterCase{"/+01-01-1992 /-12-31-1992", 0, 1991, 12, 31, false},
                    DateFilterCase{"/+01-01-1992 /-12-31-1992", 0, 1992, 1, 1, true},
                    DateFilterCase{"/+01-01-1992 /-12-31-1992", 0, 1992, 12, 31, true},
                    DateFilterCase{"/+01-01-1992 /-12-31-1992", 0, 1993, 1, 1, false},
                    DateFilterCase{"/+03-15-1992", 0, 1992, 3, 14, false},
                    DateFilterCase{"/+03-15-1992", 0, 1992, 2, 20, false},
                    DateFilterCase{"/-03-15-1992", 0, 1992, 3, 16, false},
                    DateFilterCase{"/-03-15-1992", 0, 1992, 4, 1, false},
                    DateFilterCase{"/-03-15-1992", 0, 1991, 12, 31, true},
                    DateFilterCase{"/=12-25-1991", 0, 1991, 12, 25, true},
                    DateFilterCase{"/=12-25-1991", 0, 1992, 12, 25, false},
                    DateFilterCase{"/=25-12-1991", 1, 1991, 12, 25, true},
                    DateFilterCase{"/=**-01-****", 0, 1987, 6, 1, true},
                    DateFilterCase{"/=**-01-****", 0, 1987, 6, 2, false},
                    // Unread dates stay zero: "/=" keeps nothing, "/+" everything.
                    DateFilterCase{"/=01.05.1992", 0, 1992, 1, 5, false},
                    DateFilterCase{"/+01.05.1992", 0, 1980, 1, 1, true},
                    DateFilterCase{"/= /+06-01-1990", 0, 1990, 6, 1, true},
                    DateFilterCase{"/= /+06-01-1990", 0, 1990, 6, 2, false},
                    DateFilterCase{"*.*", 0, 2107, 12, 31, true}));

struct TimeFilterCase {
  const char* text;
  int hour, minute;
  bool passes;
};
void PrintTo(const TimeFilterCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class TimeFilterTest : public testing::TestWithParam<TimeFilterCase> {};

TEST_P(TimeFilterTest, KeepsTheEntriesOfTheBounds) {
  const TimeFilterCase& c = GetParam();
  EXPECT_EQ(PassesTimeFilters(Options(c.text), c.hour, c.minute), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Times, TimeFilterTest,
    testing::Values(
        TimeFilterCase{"/:10:30", 10, 29, false}, TimeFilterCase{"/:10:30", 10, 30, true},
        TimeFilterCase{"/:10:30", 9, 59, false}, TimeFilterCase{"/:10:30", 23, 59, true},
        TimeFilterCase{"/;10:30", 10, 31, false}, TimeFilterCase{"/;10:30", 10, 30, true},
        TimeFilterCase{"/;10:30", 11, 0, false}, TimeFilterCase{"/:10:30P", 22, 29, false},
        TimeFilterCase{"/:10:30P", 22, 30, true}, TimeFilterCase{"/:**:30", 3, 29, false},
        TimeFilterCase{"/:**:30", 3, 30, true}, TimeFilterCase{"/;12:00P", 23, 59, true},
        TimeFilterCase{"/:12:00P", 23, 59, false}, TimeFilterCase{"/:1030", 0, 0, true},
        TimeFilterCase{"/:08:00 /;17:00", 7, 59, false},
        TimeFilterCase{"/:08:00 /;17:00", 17, 0, true},
        TimeFilterCase{"/:08:00 /;17:00", 17, 1, false}));

struct SizeFilterCase {
  const char* text;
  int64_t size;
  bool passes;
};
void PrintTo(const SizeFilterCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SizeFilterTest : public testing::TestWithParam<SizeFilterCase> {};

TEST_P(SizeFilterTest, KeepsTheFilesOfTheBounds) {
  EXPECT_EQ(PassesSizeFilters(Options(GetParam().text), GetParam().size), GetParam().passes);
}

// Sizes are 64-bit: a file of 5,000,000,000 bytes is larger than any bound, never wrapped.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeFilterTest,
    testing::Values(SizeFilterCase{"/)100 /(200", 99, false},
                    SizeFilterCase{"/)100 /(200", 100, true},
                    SizeFilterCase{"/)100 /(200", 200, true},
                    SizeFilterCase{"/)100 /(200", 201, false},
                    SizeFilterCase{"/(0", 5000000000, true}, SizeFilterCase{"/(X", 123456, true},
                    SizeFilterCase{"/)0", 0, true}, SizeFilterCase{"/)999999999", 5000000000, true},
                    SizeFilterCase{"/(999999999", 5000000000, false},
                    SizeFilterCase{"*.*", 0, true}, SizeFilterCase{"*.*", 5000000000, true}));

}  // namespace
}  // namespace tav
