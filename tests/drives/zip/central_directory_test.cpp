/*
 * Builds small ZIP archives in memory and checks what the central directory reader makes of them.
 * Sound archives go through Read, and the fields of the resulting entries are compared with the
 * layout they were built from and with the offsets the builder reports. Broken ones start as the
 * same two-member archive, have a few bytes changed or cut off after building, and must end in a
 * DosFailure with an exact reason. IsZipArchive is tried separately, on whole files, since it
 * answers yes or no without giving entries.
 */
#include "drives/zip/central_directory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/memory_bytes.h"
#include "support/case_name.h"
#include "support/zip_records.h"

namespace tav {
namespace {

using test::BuildZip;
using test::BuiltZip;
using test::ZipLayout;
using test::ZipMember;

// The source is destroyed on return, so the tests see only what the returned archive holds. A
// DosFailure passes straight through to the caller, which the damage test relies on.
ZipArchive Read(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<ByteSource> source = MemoryBytes(bytes);
  return ReadCentralDirectory(*source);
}

// The damage cases depend on this layout: the text file must stay second, and its name must stay
// 15 characters long, because one case counts past it to reach the extra field. The directory
// keeps the builder's default host and attributes, while the text file is marked as made on DOS,
// so both kinds are read.
ZipLayout TwoMembers() {
  ZipLayout layout;
  ZipMember text{.name = "DOCS/README.TXT", .data = std::string(3000, 'r'), .deflate = true};
  text.madeOn = 0;
  text.external = 0x21;
  layout.members = {ZipMember{.name = "DOCS/"}, text};
  layout.comment = "the comment";
  return layout;
}

// What the listing and the member reader take from each record: the same from the plain end
// record, from the ZIP64 records and fields, and from behind a self-extracting program's bytes.
struct FormCase {
  const char* name;
  bool zip64;
  std::string prefix;
};
// GoogleTest finds this by argument-dependent lookup and prints the short name in place of the raw
// bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

class CentralDirectoryFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(CentralDirectoryFormTest, GivesEveryRecordsFields) {
  ZipLayout layout = TwoMembers();
  layout.zip64 = GetParam().zip64;
  layout.prefix = GetParam().prefix;
  const BuiltZip built = BuildZip(layout);
  const ZipArchive archive = Read(built.bytes);
  // An assertion that stops the test, since the lines below index both entries.
  ASSERT_EQ(archive.entries.size(), 2u);
  EXPECT_EQ(archive.comment, "the comment");
  const ZipEntry& dir = archive.entries[0];
  EXPECT_EQ(dir.name, "DOCS/");
  EXPECT_EQ(dir.madeOn, 3);
  // The attributes must arrive as stored: a Unix mode in the upper sixteen bits, even one for a
  // regular file on a name ending in a slash. Interpreting them is not this reader's part.
  EXPECT_EQ(dir.externalAttributes, 0100644u << 16);
  EXPECT_EQ(dir.localHeader, built.localAt[0]);
  const ZipEntry& text = archive.entries[1];
  EXPECT_EQ(text.name, "DOCS/README.TXT");
  EXPECT_EQ(text.madeOn, 0);
  EXPECT_EQ(text.method, 8);
  // The unpacked and packed sizes are far apart on purpose: 3000 equal bytes deflate to under 100,
  // so swapping the two fields would fail here.
  EXPECT_EQ(text.size, 3000u);
  EXPECT_LT(text.packedBytes, 100u);
  EXPECT_EQ(text.date, layout.members[1].date);
  EXPECT_EQ(text.time, layout.members[1].time);
  EXPECT_EQ(text.externalAttributes, 0x21u);
  EXPECT_EQ(text.localHeader, built.localAt[1]);
}

// Both end record forms, each with and without 700 bytes in front, so that the prefix is tried
// against the plain offsets and the ZIP64 ones.
INSTANTIATE_TEST_SUITE_P(Forms, CentralDirectoryFormTest,
                         testing::Values(FormCase{"Plain", false, ""}, FormCase{"Zip64", true, ""},
                                         FormCase{"BehindAProgram", false, std::string(700, 'M')},
                                         FormCase{"Zip64BehindAProgram", true,
                                                  std::string(700, 'M')}),
                         test::CaseName());

// A name is code page 437 unless marked UTF-8, or given in a Unicode path field that was written
// for the very name stored (its CRC says so: another tool may have renamed the entry since).
TEST(CentralDirectoryTest, NamesAreCodePage437UnlessUtf8IsSaid) {
  ZipLayout layout;
  // The literals are split after the hex escapes because B and E are hex digits too: unsplit, the
  // escape would swallow them. Byte 9A is Ü in code page 437, C3 9C is Ü in UTF-8, and flag 0x0800
  // is the bit that marks a name as UTF-8.
  layout.members = {ZipMember{.name = "\x9A"
                                      "BER.TXT"},
                    ZipMember{.name = "\xC3\x9C"
                                      "BER.TXT",
                              .flags = 0x0800},
                    ZipMember{.name = "\x9A"
                                      "BER2.TXT",
                              .extra = test::UnicodePathField("\x9A"
                                                              "BER2.TXT",
                                                              "Über2.txt")},
                    ZipMember{.name = "\x9A"
                                      "BER3.TXT",
                              .extra = test::UnicodePathField("OTHER.TXT", "Über3.txt")}};
  const ZipArchive archive = Read(BuildZip(layout).bytes);
  ASSERT_EQ(archive.entries.size(), 4u);
  EXPECT_EQ(archive.entries[0].name, "ÜBER.TXT");
  EXPECT_EQ(archive.entries[1].name, "ÜBER.TXT");
  // The lower case shows that the Unicode field was used; the stored name is all upper case.
  EXPECT_EQ(archive.entries[2].name, "Über2.txt");
  // This field was made for OTHER.TXT, so its CRC does not match the stored name and the code page
  // 437 name stands.
  EXPECT_EQ(archive.entries[3].name, "ÜBER3.TXT");
}

// More entries than the end record's sixteen bits count: the ZIP64 end record's count holds.
TEST(CentralDirectoryTest, AZip64ArchiveHoldsMoreThan65535Entries) {
  ZipLayout layout;
  layout.zip64 = true;
  constexpr size_t kEntries = 70000;
  for (size_t i = 0; i < kEntries; ++i) layout.members.push_back({.name = std::to_string(i)});
  const ZipArchive archive = Read(BuildZip(layout).bytes);
  ASSERT_EQ(archive.entries.size(), kEntries);
  // The last name shows that the walk reached the end and kept the order, which the count alone
  // would not.
  EXPECT_EQ(archive.entries.back().name, "69999");
}

TEST(CentralDirectoryTest, AnArchiveWithoutEntriesIsEmpty) {
  const ZipArchive archive = Read(BuildZip(ZipLayout{}).bytes);
  EXPECT_TRUE(archive.entries.empty());
  std::unique_ptr<ByteSource> source = MemoryBytes(BuildZip(ZipLayout{}).bytes);
  EXPECT_TRUE(IsZipArchive(*source));
}

// The end record is what proves an archive: with its comment it must end the file.
TEST(CentralDirectoryTest, AnArchiveIsToldByItsEndRecordEndingTheFile) {
  // One archive serves both answers: the single byte added below leaves the end record whole, but
  // its comment no longer reaches the end of the file.
  std::vector<uint8_t> bytes = BuildZip(TwoMembers()).bytes;
  EXPECT_TRUE(IsZipArchive(*MemoryBytes(bytes)));
  bytes.push_back(0);
  EXPECT_FALSE(IsZipArchive(*MemoryBytes(bytes)));
  EXPECT_FALSE(IsZipArchive(*MemoryBytes(std::vector<uint8_t>(4096, 0))));
  EXPECT_FALSE(IsZipArchive(*MemoryBytes({})));
}

// Damage to the records, each case a change to a sound archive of two members: every one is
// unknown media with its reason, read without a crash, and without room for what a count claims.
struct DamageCase {
  const char* name;
  bool zip64;
  // Runs on the finished archive and finds its target through the offsets in BuiltZip, so nothing
  // is recalculated to hide the change.
  std::function<void(BuiltZip&)> damage;
  std::string reason;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class CentralDirectoryDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(CentralDirectoryDamageTest, IsUnknownMediaWithTheReason) {
  ZipLayout layout = TwoMembers();
  layout.zip64 = GetParam().zip64;
  BuiltZip built = BuildZip(layout);
  GetParam().damage(built);
  // Caught by hand because the code and the detail are both checked. FAIL returns from the test
  // and is not itself caught below; an exception of another type escapes and fails the test.
  try {
    Read(built.bytes);
    FAIL() << "read a damaged archive";
  } catch (const DosFailure& failure) {
    EXPECT_EQ(failure.code(), failure::kUnknownMedia);
    ASSERT_TRUE(failure.detail());
    EXPECT_EQ(failure.detail()->reason, GetParam().reason);
  }
}

// These texts are compared in full, so rewording a reason in the reader means changing it here
// too.
const char kNoEnd[] = "the archive has no end of central directory record";
const char kOutside[] = "the archive's central directory lies outside the archive";
const char kTooMany[] = "the archive counts more entries than its central directory holds";
const char kDamaged[] = "the archive's central directory is damaged";
const char kCutShort[] = "the archive's central directory is cut short";
const char kEntryOutside[] = "an entry of the archive lies outside the archive";
const char kSplit[] = "the archive is split over several disks";

// Offsets added to a record's start are those of the ZIP format's little-endian fields. In
// Zip64FieldCutShort, 46 bytes of fixed header, 15 of name and 2 of field id lead to the field's
// length, which is set to 8, too short for its sizes. The plain count 0xFFFE and size 0xFFFFFF00
// stay below all ones, the value that would send a reader to the ZIP64 record.
INSTANTIATE_TEST_SUITE_P(
    Damage, CentralDirectoryDamageTest,
    testing::Values(
        DamageCase{"TruncatedBeforeItsEnd", false,
                   [](BuiltZip& z) { z.bytes.resize(z.bytes.size() / 2); }, kNoEnd},
        DamageCase{"TruncatedInItsComment", false,
                   [](BuiltZip& z) { z.bytes.resize(z.bytes.size() - 3); }, kNoEnd},
        DamageCase{"DirectoryOffsetPastTheEnd", false,
                   [](BuiltZip& z) { test::PutLe32(z.bytes, z.endAt + 16, 0x7FFFFFF0); }, kOutside},
        DamageCase{"DirectorySizePastTheEnd", false,
                   [](BuiltZip& z) { test::PutLe32(z.bytes, z.endAt + 12, 0xFFFFFF00); }, kOutside},
        DamageCase{"CountOfAllSixteenBits", false,
                   [](BuiltZip& z) { test::PutLe16(z.bytes, z.endAt + 10, 0xFFFE); }, kTooMany},
        DamageCase{"CountOfAllSixtyFourBits", true,
                   [](BuiltZip& z) { test::PutLe64(z.bytes, z.zip64EndAt + 32, ~0ull); }, kTooMany},
        DamageCase{"RecordSignatureLost", false, [](BuiltZip& z) { z.bytes[z.centralAt[1]] = 'X'; },
                   kDamaged},
        DamageCase{"NameLengthPastTheDirectory", false,
                   [](BuiltZip& z) { test::PutLe16(z.bytes, z.centralAt[1] + 28, 0xFFFF); },
                   kCutShort},
        DamageCase{"ExtraLengthPastTheDirectory", false,
                   [](BuiltZip& z) { test::PutLe16(z.bytes, z.centralAt[0] + 30, 0x8000); },
                   kCutShort},
        DamageCase{"LocalHeaderPastTheDirectory", false,
                   [](BuiltZip& z) { test::PutLe32(z.bytes, z.centralAt[1] + 42, 0x10000000); },
                   kEntryOutside},
        DamageCase{"PackedSizePastTheDirectory", false,
                   [](BuiltZip& z) { test::PutLe32(z.bytes, z.centralAt[1] + 20, 0x10000000); },
                   kEntryOutside},
        DamageCase{"Zip64OffsetPastTheEnd", true,
                   [](BuiltZip& z) { test::PutLe64(z.bytes, z.zip64EndAt + 48, 1ull << 62); },
                   kOutside},
        DamageCase{"Zip64FieldCutShort", true,
                   [](BuiltZip& z) { test::PutLe16(z.bytes, z.centralAt[1] + 46 + 15 + 2, 8); },
                   "an entry of the archive lacks its ZIP64 sizes"},
        DamageCase{"Zip64LocatorPastTheEnd", true,
                   [](BuiltZip& z) { test::PutLe64(z.bytes, z.locatorAt + 8, 1ull << 40); },
                   "the archive's ZIP64 locator points outside the archive"},
        DamageCase{"Zip64EndRecordLost", true, [](BuiltZip& z) { z.bytes[z.zip64EndAt] = 'X'; },
                   "the archive's ZIP64 end record is missing"},
        DamageCase{"SplitOverDisks", false,
                   [](BuiltZip& z) { test::PutLe16(z.bytes, z.endAt + 4, 2); }, kSplit},
        DamageCase{"Zip64SplitOverDisks", true,
                   [](BuiltZip& z) { test::PutLe32(z.bytes, z.locatorAt + 16, 3); }, kSplit}),
    test::CaseName());

}  // namespace
}  // namespace tav
