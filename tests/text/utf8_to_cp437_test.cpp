/*
 * Checks the way from UTF-8 text to code page 437 bytes in its parts and as a whole: decoding to
 * code points, mapping a code point to a byte or -1, and upper-casing inside the code page.
 * Decoded texts are compared as whole sequences, so a decoder that steps over too many or too few
 * bytes fails as surely as one that returns a wrong value.
 */
#include "text/utf8_to_cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  // NextUtf8 moves pos itself, so the loop ends only if it advances on malformed bytes too.
  for (size_t pos = 0; pos < text.size();) out.push_back(NextUtf8(text, pos));
  return out;
}

TEST(Utf8ToCp437Test, DecodesWellFormedAndStepsOverMalformedBytes) {
  const char32_t bad = kInvalidUtf8;
  const struct {
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"A\xC3\xA9", {'A', 0xE9}},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", {0x20AC, 0x1F600}},
      {"\xC0\x80", {bad, bad}},                    // overlong
      {"\xED\xA0\x80", {bad, bad, bad}},           // surrogate
      {"\xE2\x82", {bad, bad}},                    // cut short
      {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // beyond U+10FFFF
      {"\xC3(", {bad, '('}},
      {"\xFF", {bad}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.text;
}

TEST(Utf8ToCp437Test, CodePageBytes) {
  EXPECT_EQ(UnicodeToCp437('A'), 0x41);
  EXPECT_EQ(UnicodeToCp437(0xC7), 0x80);
  EXPECT_EQ(UnicodeToCp437(0xE9), 0x82);
  EXPECT_EQ(UnicodeToCp437(0x2592), 0xB1);
  EXPECT_EQ(UnicodeToCp437(0xA0), 0xFF);
  EXPECT_EQ(UnicodeToCp437(0x20AC), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
  EXPECT_EQ(UnicodeToCp437(0x10000 + 0xE9), -1);  // not mistaken for its low 16 bits
  EXPECT_EQ(UnicodeToCp437(kInvalidUtf8), -1);
  // The three bytes of the euro sign make one '?', the lone FF another.
  EXPECT_EQ(Utf8ToCp437("caf\xC3\xA9 \xE2\x82\xAC\xFF", '?'), "caf\x82 ??");
}

TEST(Utf8ToCp437Test, UpperCaseWithinTheCodePage) {
  EXPECT_EQ(Cp437Upper('a'), 'A');
  EXPECT_EQ(Cp437Upper(0x82), 0x90);  // e acute
  EXPECT_EQ(Cp437Upper(0x84), 0x8E);  // a diaeresis
  EXPECT_EQ(Cp437Upper(0x85), 0x85);  // a grave has no capital here
  EXPECT_EQ(Cp437Upper('_'), '_');
}

}  // namespace
}  // namespace tav
