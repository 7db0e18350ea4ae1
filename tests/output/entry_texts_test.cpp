/*
 * Feeds fixed values to the functions that turn a directory entry's name, attributes, date, time
 * and size into column text or a color. Each test compares the result with literals, blanks
 * included, because the listing's columns line up only if these widths hold. The tests share no
 * state; the date and time tests build a new OptionState for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/entry_texts.h"

namespace tav {
namespace {

struct LayoutCase {
  const char* name;
  uint8_t attributes;
  const char* layout;
};

// The name gets eight columns, then a blank, then three for the extension: A.C becomes A, eight
// blanks, C and two blanks. The split is at the first dot, so A.B.C has the extension B.C. A
// directory's name is not split: SUB.DIR keeps its dot, and the two dot entries stay whole.
TEST(LayoutName83Test, LaysNamesOutInTwelveColumns) {
  const LayoutCase cases[] = {
      {"README.TXT", attr::kArchive, "README   TXT"},
      {"A.C", 0, "A        C  "},
      {"ABCDEFGH.XYZ", 0, "ABCDEFGH XYZ"},
      {"NOEXT", 0, "NOEXT       "},
      {".", attr::kDirectory, ".           "},
      {"..", attr::kDirectory, "..          "},
      {"SUB.DIR", attr::kDirectory, "SUB.DIR     "},
      {"SUB", attr::kDirectory, "SUB         "},
      {"X.", 0, "X           "},
      // What no 8.3 name holds, as a damaged disk may: each part cut to its columns.
      {"ABCDEFGHIJ.TXTX", 0, "ABCDEFGH TXT"},
      {"A.B.C", 0, "A        B.C"},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(LayoutName83(c.name, c.attributes), c.layout) << c.name;
  }
}

// System wins over hidden: 0x27 holds both 0x04 and 0x02 and gives 9, not 6. The directory bit
// wins over either, so 0x12 and 0x14 give 15, as the volume label bit 0x08 does alone.
TEST(NameColorTest, ColoursByTheBitsBesidesArchiveAndReadOnly) {
  const std::pair<uint8_t, int> cases[] = {
      {0x00, 14}, {0x21, 14}, {0x01, 14}, {0x02, 6},  {0x23, 6},  {0x04, 9},
      {0x06, 9},  {0x27, 9},  {0x10, 15}, {0x12, 15}, {0x14, 15}, {0x08, 15},
  };
  for (const auto& [attributes, color] : cases) {
    EXPECT_EQ(NameColor(attributes), color) << int{attributes};
  }
}

// The two top bits do not count: 0x60 and 0xA0 come down to 0x20 and are archive only, while 0x40
// comes down to 0 and is not.
TEST(NotArchiveOnlyTest, FalseOnlyForTheArchiveBitAlone) {
  EXPECT_FALSE(NotArchiveOnly(0x20));
  EXPECT_FALSE(NotArchiveOnly(0x60));
  EXPECT_FALSE(NotArchiveOnly(0xA0));
  EXPECT_TRUE(NotArchiveOnly(0x00));
  EXPECT_TRUE(NotArchiveOnly(0x21));
  EXPECT_TRUE(NotArchiveOnly(0x30));
  EXPECT_TRUE(NotArchiveOnly(0x28));
  EXPECT_TRUE(NotArchiveOnly(0x40));
}

TEST(DateTextTest, ThreeOrdersWithTheFirstFieldSpaced) {
  constexpr DateOrder kMdy = DateOrder::kMonthDayYear;
  constexpr DateOrder kDmy = DateOrder::kDayMonthYear;
  constexpr DateOrder kYmd = DateOrder::kYearMonthDay;
  const struct {
    DateOrder order;
    // Month, day, year, whatever order is printed. The year keeps its last two digits, and only
    // the first field is padded with a blank instead of a zero: 2003 in front prints as " 3", 2000
    // at the end as "00".
    FoundDateValue date;
    const char* text;
  } cases[] = {
      {kMdy, {5, 7, 1992}, " 5-07-92"},
      {kDmy, {5, 7, 1992}, " 7-05-92"},
      {kYmd, {5, 7, 1992}, "92-05-07"},
      {kMdy, {12, 31, 2000}, "12-31-00"},
      {kYmd, {1, 2, 2003}, " 3-01-02"},
      {kDmy, {11, 9, 2019}, " 9-11-19"},
      // Every value the date word's bits can hold prints, a month of 15 and a day of 0 too.
      {kMdy, {15, 0, 2107}, "15-00-07"},
  };
  for (const auto& c : cases) {
    OptionState options;
    options.dateOrder = c.order;
    EXPECT_EQ(DateText(options, c.date), c.text) << c.text;
  }
}

// Both clocks fill seven columns while the hour has at most two digits. On the 12-hour clock 0 and
// 12 both print as 12, told apart by a and p, and later hours lose 12, so 31 becomes 19p.
TEST(TimeTextTest, TwelveAndTwentyFourHourClocks) {
  const struct {
    bool clock24;
    int hour, minute;
    const char* text;
  } cases[] = {
      {true, 9, 5, "  09:05"},
      {true, 17, 40, "  17:40"},
      {true, 0, 0, "  00:00"},
      {false, 0, 5, " 12:05a"},
      {false, 17, 40, "  5:40p"},
      {false, 0, 10, " 12:10a"},
      {false, 12, 0, " 12:00p"},
      {false, 13, 5, "  1:05p"},
      {false, 11, 59, " 11:59a"},
      // The time word's bits allow hour 31 and minute 63; a wider value takes more columns.
      {true, 31, 63, "  31:63"},
      {false, 31, 63, " 19:63p"},
      {true, 123, 5, "  123:05"},
  };
  for (const auto& c : cases) {
    OptionState options;
    options.clock24 = c.clock24;
    EXPECT_EQ(TimeText(options, {c.hour, c.minute, 0}), c.text) << c.text;
  }
}

// Both templates are ten characters wide. With the comma form, 9,999,999 takes nine of them and
// leaves one blank; 10,000,000 would take all ten, so it goes without separators.
TEST(SizeFieldTemplateTest, SeparatorsUpToSevenDigits) {
  EXPECT_EQ(SizeFieldTemplate(true, 9'999'999), "#########,");
  EXPECT_EQ(SizeFieldTemplate(true, 10'000'000), "##########");
  EXPECT_EQ(SizeFieldTemplate(false, 5), "##########");
  EXPECT_EQ(SizeFieldTemplate(true, 0), "#########,");
}

// A figure that fills or overflows its field keeps one blank before it; one that fits is padded
// as before.
TEST(FieldFigureTest, OneBlankBeforeAFullField) {
  // 99,999,999 is ten characters and fits its eleven-column template with the blank; 100,000,000
  // is eleven, so the text grows to twelve instead of losing the blank.
  const struct {
    const char* tmpl;
    int64_t value;
    const char* text;
  } cases[] = {
      {"##########", 999'999'999, " 999999999"},
      {"##########", 1'000'000'000, " 1000000000"},
      {"##########", 12'345'678'901, " 12345678901"},
      {"#########,", 9'999'999, " 9,999,999"},
      {"##########,", 99'999'999, " 99,999,999"},
      {"##########,", 100'000'000, " 100,000,000"},
      {"##########,", 5'368'709'120, " 5,368,709,120"},
      {"###########", 0, "          0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldFigure(c.tmpl, c.value), c.text) << c.value;
}

// The short way for sizes that fit writes what the template writes, at each change of width.
TEST(SizeFieldTextTest, AsTheTemplateOnEitherSideOfEachWidth) {
  // Besides the changes of width, the list crosses 32 bits: a size cut to 32 bits would print
  // 4,294,967,296 as 0.
  const int64_t sizes[] = {0,
                           1,
                           9,
                           10,
                           99,
                           100,
                           999,
                           1'000,
                           9'999,
                           10'000,
                           999'999,
                           1'000'000,
                           9'999'999,
                           10'000'000,
                           99'999'999,
                           100'000'000,
                           999'999'999,
                           1'000'000'000,
                           4'294'967'295,
                           4'294'967'296,
                           -1};
  for (const bool commas : {false, true}) {
    for (const int64_t size : sizes) {
      EXPECT_EQ(SizeFieldText(commas, size).view(),
                FieldFigure(SizeFieldTemplate(commas, size), size).view())
          << size << (commas ? " with separators" : "");
    }
  }
  // Literals as well, since the loop above would also pass if both ways were wrong alike.
  EXPECT_EQ(SizeFieldText(true, 1'234'567), " 1,234,567");
  EXPECT_EQ(SizeFieldText(false, 1'234'567), "   1234567");
}

// Turns the twelve columns back into a name: the dot goes in only where there is an extension, and
// blanks at the end keep the width at twelve.
TEST(FullPathNameTest, RebuildsTheSearchName) {
  const std::pair<const char*, const char*> cases[] = {
      {"README   TXT", "README.TXT  "}, {"A        C  ", "A.C         "},
      {"NOEXT       ", "NOEXT       "}, {"..          ", "..          "},
      {"ABCDEFGH XYZ", "ABCDEFGH.XYZ"},
  };
  for (const auto& [layout, name] : cases) EXPECT_EQ(FullPathName(layout), name) << layout;
}

}  // namespace
}  // namespace tav
