/*
 * Checks how the Windows locale strings for the short date, the order digit and the clock digit
 * become a CountryFormats. The table feeds fixed strings to CountryFromLocaleInfo, and a last test
 * reads the real user's locale through UserCountry.
 */
#include "platform/win32/locale_country.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace tav {
namespace {

struct CountryCase {
  const char* name;
  const char* shortDate;
  // Consulted when the short date gives no order: "0" is month first, "1" day first and "2" year
  // first.
  const char* idate;
  // "1" means 24 hours; "0" and an empty string both give the 12 hour clock.
  const char* itime;
  DateOrder dateOrder;
  bool clock24;
};
void PrintTo(const CountryCase& c, std::ostream* os) {
  *os << c.name << ": \"" << c.shortDate << "\" " << c.idate << " " << c.itime;
}

class CountryFromLocaleTest : public ::testing::TestWithParam<CountryCase> {};

TEST_P(CountryFromLocaleTest, TakesTheOrderOfTheShortDateAndTheClockOfItime) {
  // The format outranks the digit: "d/M/yyyy" with digit "0" is still day first.
  const CountryFormats country =
      CountryFromLocaleInfo(GetParam().shortDate, GetParam().idate, GetParam().itime);
  EXPECT_EQ(country.dateOrder, GetParam().dateOrder);
  EXPECT_EQ(country.clock24, GetParam().clock24);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CountryFromLocaleTest,
    ::testing::Values(
        // clang-format off
        CountryCase{"UnitedStates",            "M/d/yyyy",       "0", "0", DateOrder::kMonthDayYear, false},
        CountryCase{"Germany",                 "dd.MM.yyyy",     "1", "1", DateOrder::kDayMonthYear, true},
        CountryCase{"Sweden",                  "yyyy-MM-dd",     "2", "1", DateOrder::kYearMonthDay, true},
        CountryCase{"QuotedTextSkipped",       "'day' d MMM yy", "0", "1", DateOrder::kDayMonthYear, true},
        CountryCase{"ItsOrderOverItsDigit",    "d/M/yyyy",       "0", "0", DateOrder::kDayMonthYear, false},
        CountryCase{"NoFormatTheDigitDecides", "",               "2", "0", DateOrder::kYearMonthDay, false},
        CountryCase{"NothingKnown",            "",               "",  "",  DateOrder::kMonthDayYear, false}),
    // clang-format on
    test::CaseName());

// What the user's locale gives is one of the orders, whatever the machine's locale.
TEST(UserCountryTest, GivesADateOrderOfTheThree) {
  const CountryFormats country = UserCountry();
  // The machine's settings are not known here, so just the range is checked; the casts count on
  // the orders being numbered 0 to 2.
  EXPECT_GE(static_cast<int>(country.dateOrder), 0);
  EXPECT_LE(static_cast<int>(country.dateOrder), 2);
}

}  // namespace
}  // namespace tav
