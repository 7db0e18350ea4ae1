/*
 * Checks how Windows locale strings become a date order and a clock choice, first with fixed
 * strings and then with the locale of the user running the test.
 */
#include "platform/win32/locale_country.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace tav {
namespace {

// In dateOrder, 0 puts the month first, 1 the day and 2 the year.
struct CountryCase {
  const char* name;
  const char* shortDate;
  const char* idate;
  const char* itime;
  int dateOrder;
  bool clock24;
};
void PrintTo(const CountryCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.shortDate << "\" " << c.idate << " " << c.itime;
}

class CountryFromLocaleTest : public ::testing::TestWithParam<CountryCase> {};

TEST_P(CountryFromLocaleTest, TakesTheOrderOfTheShortDateAndTheClockOfItime) {
  const CountryFormats country =
      CountryFromLocaleInfo(GetParam().shortDate, GetParam().idate, GetParam().itime);
  EXPECT_EQ(country.dateOrder, GetParam().dateOrder);
  EXPECT_EQ(country.clock24, GetParam().clock24);
}

// The short date outranks the digit: "d/M/yyyy" with "0" gives 1. The digit decides only when the
// format is empty, as "2" does here. With all three strings empty the result is month first and a
// 12-hour clock.
INSTANTIATE_TEST_SUITE_P(
    Locales, CountryFromLocaleTest,
    ::testing::Values(CountryCase{"UnitedStates", "M/d/yyyy", "0", "0", 0, false},
                      CountryCase{"Germany", "dd.MM.yyyy", "1", "1", 1, true},
                      CountryCase{"Sweden", "yyyy-MM-dd", "2", "1", 2, true},
                      CountryCase{"QuotedTextSkipped", "'day' d MMM yy", "0", "1", 1, true},
                      CountryCase{"ItsOrderOverItsDigit", "d/M/yyyy", "0", "0", 1, false},
                      CountryCase{"NoFormatTheDigitDecides", "", "2", "0", 2, false},
                      CountryCase{"NothingKnown", "", "", "", 0, false}),
    test::CaseName());

// What the user's locale gives is one of the orders, whatever the machine's locale.
TEST(UserCountryTest, GivesADateOrderOfTheThree) {
  // The clock is left unchecked because either value is valid.
  const CountryFormats country = UserCountry();
  EXPECT_GE(country.dateOrder, 0);
  EXPECT_LE(country.dateOrder, 2);
}

}  // namespace
}  // namespace tav
