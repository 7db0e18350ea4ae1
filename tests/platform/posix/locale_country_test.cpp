/*
 * Checks how a date order and a 12 or 24 hour clock are read from strftime formats, and what the
 * process's own locale gives. The table sends pairs of formats through CountryFromFormats, while
 * the last test asks LocaleCountry and so needs a process in which nothing has called setlocale.
 */
#include "platform/posix/locale_country.h"

#include <gtest/gtest.h>

#include <vector>

namespace tav {
namespace {

struct FormatCase {
  const char* dateFormat;
  const char* timeFormat;
  DateOrder dateOrder;
  bool clock24;
};

constexpr DateOrder kMdy = DateOrder::kMonthDayYear;
constexpr DateOrder kDmy = DateOrder::kDayMonthYear;
constexpr DateOrder kYmd = DateOrder::kYearMonthDay;

// The formats of common locales: C, en_US, de_DE, en_GB, ja_JP, sv_SE, fr_CA and a few forms.
TEST(CountryFromFormatsTest, DateOrderAndClock) {
  const std::vector<FormatCase> cases = {
      {"%m/%d/%y", "%H:%M:%S", kMdy, true},
      {"%m/%d/%Y", "%r", kMdy, false},
      {"%d.%m.%Y", "%T", kDmy, true},
      {"%d/%m/%y", "%T", kDmy, true},
      {"%Y年%m月%d日", "%H時%M分%S秒", kYmd, true},
      {"%Y-%m-%d", "%H:%M:%S", kYmd, true},
      {"%F", "%R", kYmd, true},
      {"%D", "%I:%M:%S %p", kMdy, false},
      {"%e %B %Y", "%l:%M %p", kDmy, false},
      {"%b %e, %Y", "%OI.%M", kMdy, false},
      {"%Od.%Om.%EY", "%OH", kDmy, true},
      {"100%% %d/%m", "%%I %H", kDmy, true},
      {"", "", kMdy, true},
  };
  for (const FormatCase& c : cases) {
    const CountryFormats country = CountryFromFormats(c.dateFormat, c.timeFormat);
    EXPECT_EQ(country.dateOrder, c.dateOrder) << c.dateFormat;
    EXPECT_EQ(country.clock24, c.clock24) << c.timeFormat;
  }
}

TEST(CountryFromFormatsTest, TheCLocale) {
  const CountryFormats country = LocaleCountry();  // the tests never set a locale
  EXPECT_EQ(country.dateOrder, kMdy);
  EXPECT_TRUE(country.clock24);
}

}  // namespace
}  // namespace tav
