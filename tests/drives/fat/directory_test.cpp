#include "drives/fat/directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "dos/name_lookup.h"
#include "dos/types.h"
#include "support/case_name.h"

namespace tav {
namespace {

struct RawEntry {
  std::string name11;  // the eleven stored name bytes
  uint8_t attributes = attr::kArchive;
  uint32_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
  uint32_t cluster = 0;
};

void Append(std::vector<uint8_t>& bytes, const RawEntry& raw) {
  uint8_t entry[32] = {};
  std::memcpy(entry, raw.name11.data(), 11);
  entry[0x0B] = raw.attributes;
  entry[0x14] = static_cast<uint8_t>(raw.cluster >> 16);
  entry[0x15] = static_cast<uint8_t>(raw.cluster >> 24);
  entry[0x16] = static_cast<uint8_t>(raw.time);
  entry[0x17] = static_cast<uint8_t>(raw.time >> 8);
  entry[0x18] = static_cast<uint8_t>(raw.date);
  entry[0x19] = static_cast<uint8_t>(raw.date >> 8);
  entry[0x1A] = static_cast<uint8_t>(raw.cluster);
  entry[0x1B] = static_cast<uint8_t>(raw.cluster >> 8);
  for (int i = 0; i < 4; ++i) entry[0x1C + i] = static_cast<uint8_t>(raw.size >> (8 * i));
  bytes.insert(bytes.end(), entry, entry + 32);
}

std::vector<uint8_t> Entries(const std::vector<RawEntry>& raws) {
  std::vector<uint8_t> bytes;
  for (const RawEntry& raw : raws) Append(bytes, raw);
  return bytes;
}

std::vector<std::string> Names(const FatListing& listing) {
  std::vector<std::string> names;
  for (const DirEntry& entry : listing.entries) names.push_back(entry.name);
  return names;
}

struct NameCase {
  const char* name;
  std::string stored;
  std::string delivered;
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.stored);
}

class FatEntryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FatEntryNameTest, DeliveredForm) {
  std::vector<uint8_t> bytes = Entries({{GetParam().stored}});
  EXPECT_EQ(FatEntryName(bytes.data()), GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FatEntryNameTest,
    ::testing::Values(NameCase{"NameAndExtension", "README  TXT", "README.TXT"},
                      NameCase{"NameAlone", "PLAIN      ", "PLAIN"},
                      NameCase{"EightAndThree", "ABCDEFGHIJK", "ABCDEFGH.IJK"},
                      NameCase{"PaddedLetters", "A       B  ", "A.B"},
                      NameCase{"Dot", ".          ", "."}, NameCase{"DotDot", "..         ", ".."},
                      NameCase{"BlankInsideTheName", "MY FILE TX ", "MY FILE.TX"},
                      NameCase{"LeadingFiveStandsForE5",
                               "\x05"
                               "BC     TXT",
                               "\xE5"
                               "BC.TXT"},
                      NameCase{"FiveElsewhereKept", "X\x05      \x05  ", "X\x05.\x05"}),
    test::CaseName());

class FatLabelNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FatLabelNameTest, DotAfterTheEighthOfALongerLabel) {
  std::vector<uint8_t> bytes = Entries({{GetParam().stored, attr::kVolume}});
  EXPECT_EQ(FatLabelName(bytes.data()), GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, FatLabelNameTest,
    ::testing::Values(NameCase{"DotAfterTheEighth", "VOLUMELABEL", "VOLUMELA.BEL"},
                      NameCase{"NinthCharacterAlone", "DEEPTREE9  ", "DEEPTREE.9"},
                      NameCase{"EightCharactersWithoutDot", "FLOPPY12   ", "FLOPPY12"},
                      NameCase{"BlankInside", "MY DISK    ", "MY DISK"},
                      NameCase{"BlanksKeptAroundTheDot", "NO NAME  X ", "NO NAME . X"}),
    test::CaseName());

TEST(FatDirectoryDecoderTest, SkipsDeletedAndLongNameEntriesAndStopsAtTheEndMark) {
  FatDirectoryDecoder decoder(false, false);
  std::vector<uint8_t> bytes = Entries({{".          ", attr::kDirectory},
                                        {"..         ", attr::kDirectory},
                                        {"\xE5"
                                         "ONE    TXT"},
                                        {"Blong name ", 0x0F},
                                        {"LONGFI~1TEX"},
                                        {"\x05"
                                         "AFTER  TXT"},
                                        {std::string(11, '\0')},
                                        {"HIDDEN  TXT"}});
  EXPECT_FALSE(decoder.Feed(bytes));
  EXPECT_EQ(Names(decoder.listing()), (std::vector<std::string>{".", "..", "LONGFI~1.TEX",
                                                                "\xE5"
                                                                "AFTER.TXT"}));
}

TEST(FatDirectoryDecoderTest, ContinuesAcrossPiecesUntilTheEndMark) {
  FatDirectoryDecoder decoder(false, false);
  EXPECT_TRUE(decoder.Feed(Entries({{"FIRST      "}, {"SECOND     "}})));
  EXPECT_FALSE(decoder.Feed(Entries({{"THIRD      "}, {std::string(11, '\0')}, {"NEVER      "}})));
  EXPECT_EQ(Names(decoder.listing()), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
}

TEST(FatDirectoryDecoderTest, KeepsStoredAttributesSizeDateAndTime) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(
      Entries({{"BIG     BIN", 0xE7, 0xFFFFFFFF, 0xFFFF, 0xFFFF}, {"ZERO       ", 0x00, 0, 0, 0}}));
  const std::vector<DirEntry>& entries = decoder.listing().entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].attributes, 0xE7);
  EXPECT_EQ(entries[0].size, 0xFFFFFFFFu);
  EXPECT_EQ(entries[0].date, 0xFFFF);
  EXPECT_EQ(entries[0].time, 0xFFFF);
  EXPECT_EQ(entries[1].attributes, 0);
  EXPECT_EQ(entries[1].size, 0u);
}

TEST(FatDirectoryDecoderTest, TheRootsFirstLabelIsTheLabelAndNoEntry) {
  FatDirectoryDecoder decoder(true, false);
  decoder.Feed(Entries({{"\xE5"
                         "ELETEDLABL",
                         attr::kVolume},
                        {"FILE    TXT"},
                        {"VOLUMELABEL", attr::kVolume | attr::kArchive, 0, 0x1234, 0x5678},
                        {"SECONDLABEL", attr::kVolume}}));
  ASSERT_TRUE(decoder.listing().label.has_value());
  EXPECT_EQ(decoder.listing().label->name, "VOLUMELA.BEL");
  EXPECT_EQ(decoder.listing().label->attributes, attr::kVolume | attr::kArchive);
  EXPECT_EQ(decoder.listing().label->date, 0x1234);
  EXPECT_EQ(Names(decoder.listing()), (std::vector<std::string>{"FILE.TXT"}));
}

TEST(FatDirectoryDecoderTest, ASubdirectoryHasNoLabel) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"VOLUMELABEL", attr::kVolume}, {"FILE    TXT"}}));
  EXPECT_FALSE(decoder.listing().label.has_value());
  EXPECT_EQ(Names(decoder.listing()), (std::vector<std::string>{"FILE.TXT"}));
}

TEST(FatDirectoryDecoderTest, FirstClusterTakesTheHighHalfOnlyOnFat32) {
  std::vector<uint8_t> bytes = Entries({{"SUB        ", attr::kDirectory, 0, 0, 0, 0x00020003},
                                        {"FILE       ", attr::kArchive, 0, 0, 0, 0x00050006}});
  FatDirectoryDecoder fat16(false, false);
  fat16.Feed(bytes);
  FatDirectoryDecoder fat32(false, true);
  fat32.Feed(bytes);
  EXPECT_EQ(fat16.listing().firstClusters, (std::vector<uint32_t>{3, 6}));
  EXPECT_EQ(fat32.listing().firstClusters, (std::vector<uint32_t>{0x00020003, 0x00050006}));
}

TEST(FatDirectoryDecoderTest, TheFirstOfTwoSameNamedSubdirectoriesIsFollowed) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"SUB        ", attr::kDirectory, 0, 0, 0, 7},
                        {"SUB        ", attr::kDirectory, 0, 0, 0, 9}}));
  const size_t found = decoder.listing().FindNamed("SUB");
  ASSERT_EQ(found, 0u);
  EXPECT_EQ(decoder.listing().firstClusters[found], 7u);
  EXPECT_EQ(decoder.listing().entries.size(), 2u);
}

// A walk that lists the subdirectory enters it by that name, whatever stands before it.
TEST(FatDirectoryDecoderTest, ASubdirectoryIsFollowedPastAFileOfTheSameName) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"SUB        ", attr::kArchive, 0, 0, 0, 7},
                        {"SUB        ", attr::kDirectory, 0, 0, 0, 9},
                        {"SUB        ", attr::kDirectory, 0, 0, 0, 11}}));
  EXPECT_EQ(decoder.listing().FindNamed("SUB"), 1u);
}

}  // namespace
}  // namespace tav
