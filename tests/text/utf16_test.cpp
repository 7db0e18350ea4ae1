/*
 * Checks the conversions between UTF-16 and UTF-8, first with valid texts in both directions, then
 * with broken input, which must give U+FFFD and not stop the conversion.
 */
#include "text/utf16.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace tav {
namespace {

struct Utf16Case {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};
// GoogleTest finds this by its name and prints the case name instead of the raw fields.
void PrintTo(const Utf16Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf16Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Test, GoesBothWaysUnchanged) {
  EXPECT_EQ(Utf16ToUtf8(GetParam().utf16), GetParam().utf8);
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf16Test,
    ::testing::Values(Utf16Case{"Empty", u"", ""}, Utf16Case{"Ascii", u"C:\\DOS", "C:\\DOS"},
                      Utf16Case{"TwoBytes", u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
                      Utf16Case{"ThreeBytes", u"\u2502\u4e2d", "\xe2\x94\x82\xe4\xb8\xad"},
                      Utf16Case{"SurrogatePair", u"\U0001F600", "\xf0\x9f\x98\x80"}),
    test::CaseName());

TEST(Utf16ReplacementTest, WhatNeitherFormHoldsBecomesTheReplacementCharacter) {
  // A high surrogate needs a low one after it; the letter does not qualify and must survive.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xd800') + u"a"),
            "\xef\xbf\xbd"
            "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xdc00')), "\xef\xbf\xbd");
  // The byte FF never occurs in UTF-8. The literal is split because b is a hex digit.
  EXPECT_EQ(Utf8ToUtf16("\xff"
                        "b"),
            u"\ufffd"
            u"b");
  // C3 opens a two-byte sequence, but the text ends there.
  EXPECT_EQ(Utf8ToUtf16("\xc3"), u"\ufffd");
}

}  // namespace
}  // namespace tav
