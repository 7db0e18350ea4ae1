#include "platform/posix/locale_country.h"

#include <gtest/gtest.h>

#include <vector>

namespace tav {
namespace {

struct FormatCase {
  const char* dateFormat;
  const char* timeFormat;
  int dateOrder;
  bool clock24;
};

// The formats of common locales: C, en_US, de_DE, en_GB, ja_JP, sv_SE, fr_CA and a few forms.
TEST(CountryFromFormatsTest, DateOrderAndClock) {
  const std::vector<FormatCase> cases = {
      {"%m/%d/%y", "%H:%M:%S", 0, true},
      {"%m/%d/%Y", "%r", 0, false},
      {"%d.%m.%Y", "%T", 1, true},
      {"%d/%m/%y", "%T", 1, true},
      {"%Y年%m月%d日", "%H時%M分%S秒", 2, true},
      {"%Y-%m-%d", "%H:%M:%S", 2, true},
      {"%F", "%R", 2, true},
      {"%D", "%I:%M:%S %p", 0, false},
      {"%e %B %Y", "%l:%M %p", 1, false},
      {"%b %e, %Y", "%OI.%M", 0, false},
      {"%Od.%Om.%EY", "%OH", 1, true},
      {"100%% %d/%m", "%%I %H", 1, true},
      {"", "", 0, true},
  };
  for (const FormatCase& c : cases) {
    const CountryFormats country = CountryFromFormats(c.dateFormat, c.timeFormat);
    EXPECT_EQ(country.dateOrder, c.dateOrder) << c.dateFormat;
    EXPECT_EQ(country.clock24, c.clock24) << c.timeFormat;
  }
}

TEST(CountryFromFormatsTest, TheCLocale) {
  const CountryFormats country = LocaleCountry();  // the tests never set a locale
  EXPECT_EQ(country.dateOrder, 0);
  EXPECT_TRUE(country.clock24);
}

}  // namespace
}  // namespace tav
