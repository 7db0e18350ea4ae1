#include "platform/posix/locale_country.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/posix/display.h"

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

struct TermCase {
  std::optional<std::string_view> term;
  int code;
};

TEST(DisplayCodeForTermTest, MonochromeTerminals) {
  const std::vector<TermCase> cases = {
      {"xterm-256color", 3}, {"linux", 3},         {"screen", 3},  {std::nullopt, 3},
      {"dumb", 0},           {"xterm-mono", 0},    {"linux-m", 0}, {"screen-m-w", 0},
      {"vt100-nav", 3},      {"tmux-256color", 3}, {"mono", 3},
  };
  for (const TermCase& c : cases) {
    EXPECT_EQ(DisplayCodeForTerm(c.term), c.code) << c.term.value_or("(unset)");
  }
}

}  // namespace
}  // namespace tav
