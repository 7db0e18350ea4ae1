// Damaged partition tables, chains, descriptors and VHD headers: each ends in the critical error
// that DOS gave for bad media (72 unknown media when the mount finds no sound structure, 57
// general failure when a read lands outside the image), with the reason where the mount fails.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "dos/failure.h"
#include "drives/image/disk_image_drive.h"
#include "drives/little_endian.h"
#include "drives/partition/crc32.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"
#include "support/iso_records.h"

namespace tav {
namespace {

using test::FatImageFile;

// mbrdisk's boot records of the logical drives lie at sectors 12288, 16384 and 24576.
constexpr uint64_t kFirstLogicalRecord = 12288 * 512;
// A link gives its sector counted from the first boot record, not from the start of the disk. So
// 4096 in a link leads to 12288 + 4096 = 16384, this very record, and 0 leads back to the first
// one.
constexpr uint64_t kSecondLogicalRecord = 16384 * 512;
// The second 16-byte slot of a boot record's partition table, which leads to the next record. Its
// starting sector is the little-endian word 8 bytes in, byte 470 of the record, and patching that
// word redirects the chain.
constexpr uint64_t kLinkSlot = 446 + 16;
// gpt's primary header and entries; the dynamic VHD's header and block table (as qemu-img lays
// them); the CD image's primary volume descriptor and its root record.
constexpr uint64_t kGptHeader = 512;
// Entries take 128 bytes each and are indexed from 0, while partitions are numbered from 1:
// partition 3 is index 2, at 1024 + 256 = 1280.
constexpr uint64_t kGptEntries = 1024;
// Sector 0 of a dynamic VHD holds a copy of the footer, so this header comes second. It is 1,024
// bytes long, which puts the block table at 1536.
constexpr uint64_t kVhdDynamicHeader = 512;
// One big-endian word for each block, the sector of the file where the block lies. A file cut at
// 1538 keeps half of the first word; a first word of 0x00FFFFF0 points about 8 GiB into the file.
constexpr uint64_t kVhdBlockTable = 1536;
// Sixteen blocks of 2,048 bytes come before the descriptors. The first byte is the descriptor's
// type, 1 for a primary one, so a 2 written there leaves the disk without it.
constexpr uint64_t kPrimaryDescriptor = 16 * 2048;
// In a directory record byte 0 is the record's length, the word at 2 the block of its data, the
// word at 10 the size of that data, byte 25 the flags and byte 32 the length of the name. The CD
// cases damage these one at a time.
constexpr uint64_t kRootRecord = kPrimaryDescriptor + 156;

// VHD structures store their numbers with the high byte first, unlike the MBR, GPT and CD fields
// that PatchLe32 writes.
void PatchBe32(FatImageFile& image, uint64_t at, uint32_t value) {
  image.Patch(at, {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                   static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// The VHD footer at `at` changed at `field`, its checksum made to hold again.
void PatchVhdFooter(FatImageFile& image, uint64_t at, uint64_t field, uint32_t value) {
  PatchBe32(image, at + field, value);
  // The checksum lies within the 512 bytes it covers and counts as zero in the sum, so it is
  // cleared after the field is changed and before the bytes are added.
  PatchBe32(image, at + 64, 0);
  uint32_t sum = 0;
  for (const uint8_t byte : image.Read(at, 512)) sum += byte;
  // The stored value is the one's complement of the sum. At most 512 * 255 = 130,560 is added up,
  // so the sum cannot overflow.
  PatchBe32(image, at + 64, ~sum);
}

// The primary GPT's entry `index` moved to `firstSector`, both CRCs made to hold again; the
// backup header spoilt, so that the primary is the one read.
void MoveGptEntry(FatImageFile& image, uint32_t index, uint64_t firstSector) {
  const uint64_t entry = kGptEntries + uint64_t{index} * 128;
  // The first sector is a 64-bit number, written as two little-endian halves. The entry's last
  // sector, at byte 40, keeps its old value.
  image.PatchLe32(entry + 32, static_cast<uint32_t>(firstSector));
  image.PatchLe32(entry + 36, static_cast<uint32_t>(firstSector >> 32));
  // The CRC of the entries goes in before that of the header, because byte 88 is among the 92
  // bytes that the header's CRC covers. In the other order the header would no longer match its
  // own CRC.
  const std::vector<uint8_t> entries = image.Read(kGptEntries, 128 * 128);
  image.PatchLe32(kGptHeader + 88, Crc32(entries));
  // The header's CRC is taken with its own field at byte 16 zeroed.
  image.PatchLe32(kGptHeader + 16, 0);
  image.PatchLe32(kGptHeader + 16, Crc32(image.Read(kGptHeader, 92)));
  const uint64_t size = image.Bytes().size();
  // The backup header is the last sector, and losing the first byte of its signature is enough to
  // rule it out. A second call writes the same zero again.
  image.Patch(size - 512, {0});
}

// Times 2,048 this is the byte offset of the root's first record, which is where the directory
// cases write their damage.
uint64_t RootBlock(const FatImageFile& image) {
  return Le32(image.Read(kRootRecord + 2, 4).data());
}

// One fixture, the damage done to it and the failure expected. Without a partition number the
// drive chooses the volume itself.
struct DamageCase {
  const char* name;
  std::string fixture;
  std::optional<uint32_t> partition;
  std::function<void(FatImageFile&)> damage;
  int code;
  std::string reason;  // "" when the failure carries no detail
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name << " in " << c.fixture;
  if (c.partition) *os << '#' << *c.partition;
}

class DamagedImageTest : public testing::TestWithParam<DamageCase> {};

// The listing of the root, as a run starts it: the label, the figures, the root directory.
TEST_P(DamagedImageTest, FailsWithTheCodeOfBadMedia) {
  // The damage is done before the drive is opened. Opening has to succeed even so: it stands
  // outside FailureOfFirstSteps, so an exception from it would fail the test instead of being
  // compared.
  FatImageFile image(GetParam().fixture);
  GetParam().damage(image);
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image.path(), GetParam().partition);
  const std::optional<DosFailure> failure = test::FailureOfFirstSteps(*drive);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), GetParam().code);
  // A case with no reason demands that the failure has no detail at all, not merely an empty text.
  if (GetParam().reason.empty()) {
    EXPECT_FALSE(failure->detail());
  } else {
    ASSERT_TRUE(failure->detail());
    EXPECT_EQ(failure->detail()->reason, GetParam().reason);
  }
}

// The partition number decides how far the chain is followed: 5 needs only the first boot record,
// 6 the second and 7 the third. A loop on the second record therefore shows only when 7 is asked
// for.
INSTANTIATE_TEST_SUITE_P(
    Images, DamagedImageTest,
    testing::Values(
        DamageCase{"ChainLoopsBackToItsFirstRecord", "mbrdisk", 6,
                   [](auto& i) { i.PatchLe32(kFirstLogicalRecord + kLinkSlot + 8, 0); },
                   failure::kUnknownMedia, "the chain of logical drives loops"},
        DamageCase{"ChainLoopsOnItsSecondRecord", "mbrdisk", 7,
                   [](auto& i) { i.PatchLe32(kSecondLogicalRecord + kLinkSlot + 8, 4096); },
                   failure::kUnknownMedia, "the chain of logical drives loops"},
        DamageCase{"ChainLeavesTheImage", "mbrdisk", 6,
                   [](auto& i) { i.PatchLe32(kFirstLogicalRecord + kLinkSlot + 8, 1u << 30); },
                   failure::kUnknownMedia, "the chain of logical drives leaves the image"},
        DamageCase{"LogicalRecordWithoutSignature", "mbrdisk", 6,
                   [](auto& i) {
                     // The two signature bytes close the 512-byte record. Its table is left
                     // intact, so the signature alone is what fails.
                     i.Patch(kSecondLogicalRecord + 510, {0, 0});
                   },
                   failure::kUnknownMedia, "a logical drive's boot record is damaged"},
        DamageCase{"ImageCutBeforeTheChain", "mbrdisk", 5,
                   [](auto& i) { i.Truncate(kFirstLogicalRecord); }, failure::kUnknownMedia,
                   "the chain of logical drives leaves the image"},
        DamageCase{"PrimaryPastTheEnd", "mbrdisk", 2,
                   [](auto& i) { i.PatchLe32(446 + 16 + 8, 1u << 30); }, failure::kUnknownMedia,
                   "the partition lies past the end of the image"},
        DamageCase{"LogicalVolumeCutOff", "mbrdisk", 7,
                   [](auto& i) { i.Truncate(26624 * 512 + 100); }, failure::kUnknownMedia,
                   "no FAT volume in the partition"},
        DamageCase{"BothGptHeadersDamaged", "gpt", std::nullopt,
                   [](auto& i) {
                     // Byte 40 is covered by the header's CRC, which then no longer matches.
                     // Cutting off the last sector takes the backup away, since either header
                     // alone would do.
                     i.Patch(kGptHeader + 40, {0xFF});
                     i.Truncate(i.Bytes().size() - 512);
                   },
                   failure::kUnknownMedia, "the GPT header and its backup are damaged"},
        DamageCase{"GptEntryPastTheEnd", "gpt", 3, [](auto& i) { MoveGptEntry(i, 2, 1u << 30); },
                   failure::kUnknownMedia, "the partition lies past the end of the image"},
        DamageCase{"GptHasNoFatVolume", "gpt", std::nullopt,
                   [](auto& i) {
                     // Both FAT partitions go to a sector where no FAT volume starts. The second
                     // call computes the CRCs over the whole table again, so both moves hold.
                     MoveGptEntry(i, 0, 4096);
                     MoveGptEntry(i, 2, 4096);
                   },
                   failure::kUnknownMedia, "no FAT volume found"},
        DamageCase{"DynamicVhdBothFootersDamaged", "dynamicvhd", std::nullopt,
                   [](auto& i) {
                     // The footer stands at both ends of the file, and its checksum covers byte
                     // 48. Both copies are spoilt so that neither can stand in for the other.
                     i.Patch(48, {0xFF});
                     i.Patch(i.Bytes().size() - 512 + 48, {0xFF});
                   },
                   failure::kUnknownMedia, "the VHD footer is damaged"},
        DamageCase{"DifferencingVhd", "dynamicvhd", std::nullopt,
                   [](auto& i) {
                     // The word at 60 is the disk type, 4 for a differencing disk. The checksums
                     // are renewed so that the type is what gets refused, not a damaged footer.
                     PatchVhdFooter(i, 0, 60, 4);
                     PatchVhdFooter(i, i.Bytes().size() - 512, 60, 4);
                   },
                   failure::kUnknownMedia,
                   "a differencing VHD: its parent disk holds the data, and is not read"},
        DamageCase{"VhdDynamicHeaderDamaged", "dynamicvhd", std::nullopt,
                   [](auto& i) { i.Patch(kVhdDynamicHeader + 40, {0xFF}); }, failure::kUnknownMedia,
                   "the VHD's dynamic header is damaged"},
        DamageCase{"VhdBlockTableCutOff", "dynamicvhd", std::nullopt,
                   [](auto& i) { i.Truncate(kVhdBlockTable + 2); }, failure::kUnknownMedia,
                   "the VHD's block table is cut off"},
        DamageCase{"VhdBlockPastTheEnd", "dynamicvhd", std::nullopt,
                   [](auto& i) { PatchBe32(i, kVhdBlockTable, 0x00FFFFF0); },
                   failure::kGeneralFailure, ""},
        DamageCase{"VhdCutInItsBlock", "dynamicvhd", std::nullopt,
                   [](auto& i) { i.Truncate(8192); }, failure::kGeneralFailure, ""},
        DamageCase{"CdWithoutPrimaryDescriptor", "cdrom", std::nullopt,
                   [](auto& i) { i.Patch(kPrimaryDescriptor, {2}); }, failure::kUnknownMedia,
                   "the CD image has no primary volume descriptor"},
        DamageCase{"CdBlockSizeZero", "cdrom", std::nullopt,
                   [](auto& i) { i.PatchLe16(kPrimaryDescriptor + 128, 0); },
                   failure::kUnknownMedia, "the CD image's primary volume descriptor is damaged"},
        DamageCase{"CdRootRecordOfLengthZero", "cdrom", std::nullopt,
                   [](auto& i) { i.Patch(kRootRecord, {0}); }, failure::kUnknownMedia,
                   "the CD image's primary volume descriptor is damaged"},
        DamageCase{"CdDirectoryRecordOfLengthZero", "cdrom", std::nullopt,
                   [](auto& i) { i.Patch(RootBlock(i) * 2048, {0}); }, failure::kGeneralFailure,
                   ""},
        DamageCase{"CdRecordPastItsDirectory", "cdrom", std::nullopt,
                   [](auto& i) { i.PatchLe32(kRootRecord + 10, 100); }, failure::kGeneralFailure,
                   ""},
        DamageCase{"CdRecordTooShortForItsName", "cdrom", std::nullopt,
                   [](auto& i) { i.Patch(RootBlock(i) * 2048 + 32, {200}); },
                   failure::kGeneralFailure, ""},
        DamageCase{"CdRootPastTheEnd", "cdrom", std::nullopt,
                   [](auto& i) { i.PatchLe32(kRootRecord + 2, 1u << 20); },
                   failure::kGeneralFailure, ""},
        DamageCase{"CdFileWhoseLastExtentIsMissing", "cdextents", std::nullopt,
                   [](auto& i) { i.Patch(test::IsoRecordOffset(i, {}, "SMALL.TXT") + 25, {0x80}); },
                   failure::kGeneralFailure, ""},
        DamageCase{
            "CdFileWhoseNextExtentHasAnotherName", "cdextents", std::nullopt,
            [](auto& i) { i.Patch(test::IsoRecordOffset(i, {}, "FILE1.TXT", 1) + 25, {0x80}); },
            failure::kGeneralFailure, ""},
        DamageCase{"CdCutInItsRoot", "cdrom", std::nullopt,
                   [](auto& i) { i.Truncate(RootBlock(i) * 2048 + 100); }, failure::kGeneralFailure,
                   ""}),
    test::CaseName());

}  // namespace
}  // namespace tav
