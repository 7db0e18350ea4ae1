/*
 * Feeds hand-built directory entries to the FAT directory decoder and checks the names, label,
 * subdirectories and long names it delivers. Tests describe entries as RawEntry values, which
 * Append lays out as 32-byte slots; Pieces makes the long-name slots that stand before an 8.3
 * entry. The decoder gathers a listing over one or more Feed calls, and Feed returns false once
 * the end mark is met. Its first constructor flag makes the directory the root, which may hold a
 * label; the second makes the volume FAT32, where cluster numbers have a high half. The last tests
 * look up path components in a finished listing.
 */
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

// The defaults describe an empty plain file, so a case names just the fields it cares about.
// `name11` must hold at least eleven bytes, blanks included, because Append copies eleven without
// looking at the length.
struct RawEntry {
  std::string name11;  // the eleven stored name bytes
  uint8_t attributes = attr::kArchive;
  uint32_t size = 0;
  uint16_t date = 0;
  uint16_t time = 0;
  uint32_t cluster = 0;
};

// Numbers are stored low byte first, and the cluster is split: its high half goes to 0x14 and its
// low half to 0x1A. Cluster 0x00020003 thus becomes 02 00 at 0x14 and 03 00 at 0x1A. Bytes not set
// here stay zero.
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

// No end mark is added; a test that needs one passes a name of eleven zero bytes.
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

// `stored` is the eleven-byte field as on the disk, `delivered` the name expected from it, and
// `name` labels the case in the test's name.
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

// Blanks that pad either part are dropped while those inside stay: "MY FILE " and "TX " give "MY
// FILE.TX". A first byte of 05h stands for E5h, since E5h there marks a deleted entry. The
// literals are split after \x05 and \xE5 because the B and C that follow would be read as further
// hex digits.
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

// A label is one run of eleven characters, so blanks are trimmed at its end but not before the
// dot. "NO NAME  X " splits into "NO NAME " and " X", which gives "NO NAME . X".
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
  // The zeroed name is the end mark, and HIDDEN stands behind it to show that decoding stops
  // there. The entry starting with 05h must survive although its delivered name starts with E5h,
  // so the deleted check has to look at the stored byte.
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
  // True asks for more: these bytes ran out without an end mark, and the next call adds to the
  // same listing.
  EXPECT_TRUE(decoder.Feed(Entries({{"FIRST      "}, {"SECOND     "}})));
  EXPECT_FALSE(decoder.Feed(Entries({{"THIRD      "}, {std::string(11, '\0')}, {"NEVER      "}})));
  EXPECT_EQ(Names(decoder.listing()), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
}

// E7h sets every attribute bit except 08h and 10h, which would make the entry a label or a
// directory. The largest size must come back unsigned, and zero fields must be kept as zero.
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
  // The deleted label must not count as the first one, and the later SECONDLABEL must neither
  // replace the label found nor turn up as a file. The archive bit beside the volume bit does not
  // stop an entry from being the label.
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

// With the root flag off, a volume entry is dropped altogether: it is neither the label nor a
// listed name.
TEST(FatDirectoryDecoderTest, ASubdirectoryHasNoLabel) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"VOLUMELABEL", attr::kVolume}, {"FILE    TXT"}}));
  EXPECT_FALSE(decoder.listing().label.has_value());
  EXPECT_EQ(Names(decoder.listing()), (std::vector<std::string>{"FILE.TXT"}));
}

// The same bytes are decoded twice. Without the FAT32 flag the word at 0x14 is not part of the
// cluster, so 0x00020003 is read as 3. The file has a cluster as well but gets no subdirectory
// record.
TEST(FatDirectoryDecoderTest, FirstClusterTakesTheHighHalfOnlyOnFat32) {
  std::vector<uint8_t> bytes = Entries({{"SUB        ", attr::kDirectory, 0, 0, 0, 0x00020003},
                                        {"FILE       ", attr::kArchive, 0, 0, 0, 0x00050006}});
  FatDirectoryDecoder fat16(false, false);
  fat16.Feed(bytes);
  FatDirectoryDecoder fat32(false, true);
  fat32.Feed(bytes);
  ASSERT_EQ(fat16.listing().subdirectories.size(), 1u);
  EXPECT_EQ(fat16.listing().subdirectories[0].firstCluster, 3u);
  ASSERT_EQ(fat32.listing().subdirectories.size(), 1u);
  EXPECT_EQ(fat32.listing().subdirectories[0].firstCluster, 0x00020003u);
}

TEST(FatDirectoryDecoderTest, TheFirstOfTwoSameNamedSubdirectoriesIsFollowed) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"SUB        ", attr::kDirectory, 0, 0, 0, 7},
                        {"SUB        ", attr::kDirectory, 0, 0, 0, 9}}));
  // The result is an index into `subdirectories`, not into `entries`; both entries stay listed
  // although just the first can be reached by name.
  const size_t found = decoder.listing().FindSubdirectory("SUB");
  ASSERT_EQ(found, 0u);
  EXPECT_EQ(decoder.listing().subdirectories[found].firstCluster, 7u);
  EXPECT_EQ(decoder.listing().entries.size(), 2u);
}

// A damaged disk may store any byte; the name as stored finds its entry.
TEST(FatDirectoryDecoderTest, ANameStoredWithLowerCaseLettersIsFoundAsStored) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"lower   dir", attr::kDirectory, 0, 0, 0, 7}}));
  EXPECT_EQ(decoder.listing().FindSubdirectory("lower.dir"), 0u);
  // The stored name is not folded to upper case, so the capitals, which differ from it, find
  // nothing.
  EXPECT_EQ(decoder.listing().FindSubdirectory("LOWER.DIR"), kNoEntry);
}

// A walk that lists the subdirectory enters it by that name, whatever stands before it.
TEST(FatDirectoryDecoderTest, ASubdirectoryIsFollowedPastAFileOfTheSameName) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Entries({{"SUB        ", attr::kArchive, 0, 0, 0, 7},
                        {"SUB        ", attr::kDirectory, 0, 0, 0, 9},
                        {"SUB        ", attr::kDirectory, 0, 0, 0, 11}}));
  const size_t found = decoder.listing().FindSubdirectory("SUB");
  ASSERT_EQ(found, 0u);
  // `entry` counts all listed entries, files included. The file takes entry 0, so the first
  // directory is subdirectory 0 but entry 1.
  EXPECT_EQ(decoder.listing().subdirectories[found].entry, 1u);
}

// The checksum a long-name piece carries of the stored name of its 8.3 entry.
uint8_t Checksum(const std::string& stored11) {
  // Each step rotates the sum right by one bit and adds the next byte, keeping eight bits. For
  // "PRO" that is 50h, then 28h + 52h = 7Ah, then 3Dh + 4Fh = 8Ch.
  uint8_t sum = 0;
  for (char c : stored11) {
    sum = static_cast<uint8_t>(((sum & 1) << 7) + (sum >> 1) + static_cast<uint8_t>(c));
  }
  return sum;
}

using Raw = std::vector<uint8_t>;  // one 32-byte entry

// The long-name pieces of `name` for the 8.3 entry stored as `stored11`, in disk order: the last
// piece (40h bit set) first, piece 1 last; after the name a 0000h, then FFFFh.
std::vector<Raw> Pieces(const std::u16string& name, const std::string& stored11) {
  constexpr size_t kUnits = 13;
  const size_t count = (name.size() + kUnits) / kUnits;  // room for the 0000h unless it fits whole
  // Sixteen units need two pieces: (16 + 13) / 13 = 2. For thirteen units the same sum also gives
  // 2, but the name fills one piece exactly and no 0000h is stored, so the count is 1.
  const size_t pieces = name.size() % kUnits == 0 ? name.size() / kUnits : count;
  std::vector<Raw> raws;
  for (size_t piece = pieces; piece >= 1; --piece) {
    Raw raw(32, 0);
    // With two pieces the first slot on the disk gets 42h and the second 01h.
    raw[0] = static_cast<uint8_t>(piece | (piece == pieces ? 0x40 : 0));
    raw[0x0B] = 0x0F;
    raw[0x0D] = Checksum(stored11);
    // The units lie in three groups that leave out the attribute, type and checksum at bytes 11 to
    // 13 and the cluster word at 26 and 27.
    const size_t offsets[kUnits] = {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30};
    for (size_t i = 0; i < kUnits; ++i) {
      const size_t at = (piece - 1) * kUnits + i;
      // For a name of sixteen units, unit 16 is the 0000h and units 17 to 25 are FFFFh.
      const char16_t unit = at < name.size() ? name[at] : at == name.size() ? 0x0000 : 0xFFFF;
      raw[offsets[i]] = static_cast<uint8_t>(unit);
      raw[offsets[i] + 1] = static_cast<uint8_t>(unit >> 8);
    }
    raws.push_back(std::move(raw));
  }
  return raws;
}

Raw EntryBytes(const RawEntry& entry) {
  return Entries({entry});
}

std::vector<uint8_t> Joined(const std::vector<Raw>& raws) {
  std::vector<uint8_t> bytes;
  for (const Raw& raw : raws) bytes.insert(bytes.end(), raw.begin(), raw.end());
  return bytes;
}

const std::string kStored = "PROJEC~1   ";
const std::u16string kLong = u"Projects of 2024";  // two pieces

// The entries of one directory: pieces and an 8.3 entry, as a case has them on the disk.
struct LongNameCase {
  const char* name;
  std::vector<Raw> raws;
  std::string longName;  // what the 8.3 entry PROJEC~1 gets, in code page 437
};
void PrintTo(const LongNameCase& c, std::ostream* os) {
  *os << c.raws.size() << " entries, long name " << testing::PrintToString(c.longName);
}

// `raws` is taken by value, so the caller's pieces stay as they were and can serve several cases.
std::vector<Raw> With(std::vector<Raw> raws, const Raw& entry) {
  raws.push_back(entry);
  return raws;
}

// In `pieces` index 0 is the slot marked 42h and index 1 is piece 1, as on the disk. Each case
// ends with the same directory entry, so one subdirectory is expected throughout; an empty long
// name means that the pieces before it were rejected.
std::vector<LongNameCase> LongNameCases() {
  const Raw dir = EntryBytes({kStored, attr::kDirectory, 0, 0, 0, 5});
  const std::vector<Raw> pieces = Pieces(kLong, kStored);
  std::vector<Raw> swapped = pieces;
  std::swap(swapped[0], swapped[1]);
  std::vector<Raw> otherSum = pieces;
  // Flipping one bit spoils the checksum of piece 1 alone, so the two pieces of the run disagree.
  otherSum[1][0x0D] ^= 1;
  std::vector<Raw> deletedBetween = pieces;
  // The deleted entry goes between the two pieces; both are intact, but they no longer stand next
  // to each other.
  deletedBetween.insert(deletedBetween.begin() + 1, EntryBytes({"\xE5"
                                                                "GONE   TXT"}));
  // The label follows a complete run and uses it up, so nothing is left for the directory entry
  // behind it.
  std::vector<Raw> labelBetween = {pieces[0], pieces[1],
                                   EntryBytes({"LABEL      ", attr::kVolume})};
  return {
      {"WholeRun", With(pieces, dir), "Projects of 2024"},
      {"ThirteenUnitsFillAPieceWithoutAnEnd", With(Pieces(u"Thirteen char", kStored), dir),
       "Thirteen char"},
      {"CodePageLetters", With(Pieces(u"Caf\u00E9 \u00DCbung", kStored), dir),
       "Caf\x82 \x9A"
       "bung"},
      {"ACharacterOutsideTheCodePage", With(Pieces(u"Plan \u65E5", kStored), dir), ""},
      {"ALoneSurrogate", With(Pieces(u"Plan \xD800", kStored), dir), ""},
      {"PiecesOutOfTurn", With(swapped, dir), ""},
      {"APieceMissing", With({pieces[0]}, dir), ""},
      {"TheLastPieceAlone", With({pieces[1]}, dir), ""},
      {"ChecksumOfAnotherName", With(Pieces(kLong, "OTHER   TXT"), dir), ""},
      {"APieceWithAnotherChecksum", With(otherSum, dir), ""},
      {"DeletedEntryBetween", With(deletedBetween, dir), ""},
      {"ALabelTakesThePieces", With(labelBetween, dir), ""},
      {"AFreshRunAfterABrokenOne", {pieces[1], pieces[0], pieces[1], dir}, "Projects of 2024"},
  };
}

class FatLongNameTest : public testing::TestWithParam<LongNameCase> {};

TEST_P(FatLongNameTest, WholeRunsNameTheEntryAndTheRestIsIgnored) {
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Joined(GetParam().raws));
  const FatListing& listing = decoder.listing();
  ASSERT_EQ(listing.subdirectories.size(), 1u);
  // The 8.3 name must come through whatever became of the long-name pieces.
  EXPECT_EQ(listing.entries[listing.subdirectories[0].entry].name, "PROJEC~1");
  EXPECT_EQ(listing.subdirectories[0].longName, GetParam().longName);
}

INSTANTIATE_TEST_SUITE_P(Runs, FatLongNameTest, testing::ValuesIn(LongNameCases()),
                         test::CaseName());

// Letters, Projects of 2024 and Notes with their long names; NOTES~2 has "notes", so "Notes" and
// "notes" differ only in case; CAF\x90 is "Caf\x82"; \x9A"BER" has no long name. A file's long name
// names no directory.
FatListing NamedDirectory() {
  std::vector<Raw> raws;
  // The checksum is made from the entry's own stored name, so each run added here belongs to the
  // entry that follows it.
  auto add = [&raws](const std::u16string& longName, const RawEntry& entry) {
    for (Raw& piece : Pieces(longName, entry.name11)) raws.push_back(std::move(piece));
    raws.push_back(EntryBytes(entry));
  };
  // The order fixes the indexes the lookup test expects: Letters 0, Projects of 2024 1, Notes 2,
  // notes 3, the CAF entry 4 and the BER entry 5. Archive.zip is a file and takes no index, so a
  // directory added in the middle would shift the later ones.
  add(u"Letters", {"LETTERS    ", attr::kDirectory, 0, 0, 0, 3});
  add(u"Archive.zip", {"ARCHIV~1ZIP"});
  add(kLong, {kStored, attr::kDirectory, 0, 0, 0, 5});
  add(u"Notes", {"NOTES~1    ", attr::kDirectory, 0, 0, 0, 7});
  add(u"notes", {"NOTES~2    ", attr::kDirectory, 0, 0, 0, 9});
  add(u"Caf\u00E9", {"CAF\x90       ", attr::kDirectory, 0, 0, 0, 11});
  raws.push_back(
      EntryBytes({"\x9A"
                  "BER       ",
                  attr::kDirectory, 0, 0, 0, 13}));
  FatDirectoryDecoder decoder(false, false);
  decoder.Feed(Joined(raws));
  return decoder.listing();
}

TEST(FatLongNameLookupTest, AComponentFindsItsSubdirectoryByEightDotThreeOrLongName) {
  const FatListing listing = NamedDirectory();
  const struct {
    std::string component;
    // This is an index into `subdirectories`, or kNoEntry when the component names none of them or
    // fits more than one equally well. "Notes" and "notes" each match exactly and give 2 and 3,
    // while "NOTES" fits both only by ignoring case and finds nothing. "PROJECTS OF 2024" fits a
    // single long name that way and gives 1.
    size_t entry;
  } cases[] = {{"PROJEC~1", 1},
               {"projec~1", 1},
               {"Projects of 2024", 1},
               {"PROJECTS OF 2024", 1},
               {"notes", 3},
               {"Notes", 2},
               {"NOTES", kNoEntry},
               {"LETTERS", 0},
               {"Caf\x82", 4},
               {"CAF\x90", 4},
               {"Projects", kNoEntry},
               {"Archive.zip", kNoEntry},
               // Code page 437's letters in any case, for an 8.3 name as for a long name.
               {"caf\x82", 4},
               {"\x81"
                "ber",
                5},
               {"\x9A"
                "BER",
                5}};
  for (const auto& c : cases) {
    EXPECT_EQ(listing.FindSubdirectory(c.component), c.entry)
        << testing::PrintToString(c.component);
  }
}

}  // namespace
}  // namespace tav
