/*
 * Pins down how numbers become the fixed-width text of a listing, by comparing whole strings,
 * spaces included. Two template functions run over tables of cases and differ only when a number
 * is too wide for its field: one puts a percent sign before it, the other widens the field. The
 * remaining tests cover plain decimal and hexadecimal text, a right-aligned figure of 17
 * characters and centring in a line.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {
namespace {

// One template, the number put into it and the exact text that must come out.
struct TemplateCase {
  const char* tmpl;
  int64_t value;
  const char* expected;
};

// The field is the run of `#` together with a comma right after it, which asks for grouping and
// also counts as a place. "#######," is thus 8 wide: 655360 gives " 655,360", while 12,345,678
// needs 10 and gets the mark. A minus sign takes a place too, so -100 does not fit "###". Text
// around the field is copied, and a template without a field comes back unchanged.
TEST(FormatTemplateTest, ProducesTheCharacters) {
  const TemplateCase cases[] = {
      TemplateCase{"#########", 12345678, " 12345678"},
      TemplateCase{"#########", 1234567890, "%1234567890"},
      TemplateCase{"#########, disk bytes total ", 1234567, " 1,234,567 disk bytes total "},
      TemplateCase{"#########, disk bytes total ", 99999999, "99,999,999 disk bytes total "},
      TemplateCase{"########## disk bytes total ", 99999999, "  99999999 disk bytes total "},
      TemplateCase{"#######,", 655360, " 655,360"},
      TemplateCase{"####### ", 655360, " 655360 "},
      TemplateCase{"#########,", -1234, "    -1,234"},
      TemplateCase{"##########", 0, "         0"},
      TemplateCase{"###", 5, "  5"},
      TemplateCase{"###", -5, " -5"},
      TemplateCase{"###", 1000, "%1000"},
      TemplateCase{"###", -100, "%-100"},
      TemplateCase{" ###", 65, "  65"},
      TemplateCase{"#########,", 999, "       999"},
      TemplateCase{"#########,", 1000, "     1,000"},
      TemplateCase{"#######,", 12345678, "%12,345,678"},
      TemplateCase{"###############, disk bytes ", 2147483647, "   2,147,483,647 disk bytes "},
      TemplateCase{"################ bytes free ", -2147483648LL, "     -2147483648 bytes free "},
      // Beyond 32 bits the same rules go on.
      TemplateCase{"###############, disk bytes ", 400000000000LL, " 400,000,000,000 disk bytes "},
      TemplateCase{"###############, disk bytes ", 4000000000000LL,
                   "%4,000,000,000,000 disk bytes "},
      TemplateCase{"##########", INT64_MIN, "%-9223372036854775808"},
      TemplateCase{"no field", 5, "no field"},
  };
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(FormatTemplate(c.tmpl, c.value), c.expected) << '"' << c.tmpl << "\" " << c.value;
  }
}

// The field grows to hold a number too wide for it; a number that fits is written as before.
TEST(FormatTemplateInFullTest, WidensTheFieldInsteadOfTheMark) {
  // 123456789 fills nine places exactly and 1234567890 exceeds them by one: neither is padded or
  // marked. Grouping stays when the field grows, as 5,368,709,120 shows with 13 characters in a
  // field of 11.
  const TemplateCase cases[] = {
      TemplateCase{"#########", 12345678, " 12345678"},
      TemplateCase{"#########", 123456789, "123456789"},
      TemplateCase{"#########", 1234567890, "1234567890"},
      TemplateCase{"##########,", 5368709120, "5,368,709,120"},
      TemplateCase{"###############, disk bytes ", 400000000000LL, " 400,000,000,000 disk bytes "},
      TemplateCase{"###############, disk bytes ", 4000000000000LL,
                   "4,000,000,000,000 disk bytes "},
      TemplateCase{"###", -100, "-100"},
      TemplateCase{"##########", INT64_MIN, "-9223372036854775808"},
      TemplateCase{"no field", 5, "no field"},
  };
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(FormatTemplateInFull(c.tmpl, c.value), c.expected)
        << '"' << c.tmpl << "\" " << c.value;
    // The text kept in place says the same, for a template short enough to be a field's.
    if (std::string_view(c.tmpl).size() <= 16) {
      // The view is compared within the same expression, while the temporary result that it comes
      // from is still alive.
      EXPECT_EQ(FormatFieldInFull(c.tmpl, c.value).view(), c.expected)
          << '"' << c.tmpl << "\" " << c.value;
    }
  }
}

// The first character is the sign's place: a space for zero and above, a minus below. INT64_MIN is
// here because its magnitude does not fit an int64_t, so plain negation would overflow.
TEST(DecimalTextTest, SignCharacterAndDigits) {
  EXPECT_EQ(DecimalText(640), " 640");
  EXPECT_EQ(DecimalText(0), " 0");
  EXPECT_EQ(DecimalText(-5), "-5");
  EXPECT_EQ(DecimalText(-32768), "-32768");
  EXPECT_EQ(DecimalText(INT64_MIN), "-9223372036854775808");
}

TEST(HexTextTest, UpperCaseWithoutLeadingZeros) {
  EXPECT_EQ(HexText(255), "FF");
  EXPECT_EQ(HexText(78), "4E");
  EXPECT_EQ(HexText(0), "0");
  // The cast makes the argument 32 bits wide, hence eight digits.
  EXPECT_EQ(HexText(static_cast<uint32_t>(-1)), "FFFFFFFF");
  EXPECT_EQ(HexText(0x10), "10");
}

constexpr FigureStyle kGrouped{.commas = true};
constexpr FigureStyle kGroupedInParentheses{.commas = true, .parentheses = true};

// Each expected string adds up to 17, for example 8 spaces and the 9 characters of 1,234,567. In
// the parentheses style a number that is not negative ends in a space, which keeps its last digit
// in line with that of a number in parentheses.
TEST(FormatCommaLongTest, SeventeenCharactersRightAligned) {
  EXPECT_EQ(FormatCommaLong(1234567, kGrouped), std::string(8, ' ') + "1,234,567");
  EXPECT_EQ(FormatCommaLong(-1234, kGroupedInParentheses), std::string(10, ' ') + "(1,234)");
  EXPECT_EQ(FormatCommaLong(1234, kGroupedInParentheses), std::string(11, ' ') + "1,234 ");
  EXPECT_EQ(FormatCommaLong(0, {}), std::string(16, ' ') + "0");
  EXPECT_EQ(FormatCommaLong(-1234, kGrouped), std::string(11, ' ') + "-1,234");
  EXPECT_EQ(FormatCommaLong(-1234, {}), std::string(12, ' ') + "-1234");
  EXPECT_EQ(FormatCommaLong(-2147483648LL, kGrouped), std::string(3, ' ') + "-2,147,483,648");
  EXPECT_EQ(FormatCommaLong(-2147483648LL, kGroupedInParentheses),
            std::string(2, ' ') + "(2,147,483,648)");
  EXPECT_EQ(FormatCommaLong(999, kGrouped), std::string(14, ' ') + "999");
}

// Sixteen digits and five commas make 21 characters, returned whole and without padding.
TEST(FormatCommaLongTest, WiderNumbersAreNotCut) {
  EXPECT_EQ(FormatCommaLong(1000000000000000LL, kGrouped), "1,000,000,000,000,000");
}

// An odd number of spare columns puts the extra space on the left: "ab" leaves 77, split into 39
// and 38. The nine characters of the first case leave 70, split evenly.
TEST(CenterTextTest, CentresInSeventyNineColumns) {
  EXPECT_EQ(CenterText(" TAV.EXE "), std::string(35, ' ') + " TAV.EXE  " + std::string(34, ' '));
  EXPECT_EQ(CenterText(""), std::string(79, ' '));
  EXPECT_EQ(CenterText("ab"), std::string(39, ' ') + "ab" + std::string(38, ' '));
  const std::string t78(78, 'x');
  EXPECT_EQ(CenterText(t78), " " + t78);
  const std::string t77(77, 'x');
  EXPECT_EQ(CenterText(t77), " " + t77 + " ");
  // Each length below the full width must pad to exactly 79, whichever way the spare columns
  // divide.
  for (size_t n = 0; n <= 78; ++n) EXPECT_EQ(CenterText(std::string(n, 'x')).size(), 79u) << n;
}

// 79 is the edge where no padding is left; from there on the text is neither cut nor padded.
TEST(CenterTextTest, LongTextsUnchanged) {
  for (size_t n : {79u, 80u, 81u, 120u}) {
    const std::string text(n, 'y');
    EXPECT_EQ(CenterText(text), text) << n;
  }
}

}  // namespace
}  // namespace tav
