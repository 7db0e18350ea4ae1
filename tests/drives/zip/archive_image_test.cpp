// The disk image inside an archive: the member named, or an .IMZ's sole image; what is refused,
// and why, before anything larger than the bound is read.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/memory_bytes.h"
#include "drives/image/disk_image_drive.h"
#include "support/case_name.h"
#include "support/fat_image_file.h"
#include "support/zip_records.h"

namespace tav {
namespace {

using test::ZipLayout;
using test::ZipMember;

// The fixture is read once and kept, since many cases build an archive around it; each caller gets
// its own copy.
std::string Floppy() {
  static const std::vector<uint8_t> bytes = test::FatFixtureBytes("floppy12");
  return std::string(bytes.begin(), bytes.end());
}

// A CD image with a partition table beside its volume descriptor: small, and with partitions.
std::string HybridCd() {
  static const std::vector<uint8_t> bytes = test::FatFixtureBytes("hybridcd");
  return std::string(bytes.begin(), bytes.end());
}

// One archive, how to spoil it, what to ask of it, and the result. A case fills either label or
// reason; an empty reason means that the mount must succeed, even where the label is "-".
struct MemberCase {
  const char* name;
  // A function rather than a finished layout, so that the images are loaded when a case runs and
  // not while the table is being registered.
  std::function<ZipLayout()> layout;
  // Runs on the finished bytes, so the sizes, checksums and offsets written by the builder are not
  // adjusted to the damage.
  std::function<void(test::BuiltZip&)> damage;  // none for a sound archive
  std::optional<std::string> member;
  std::optional<uint32_t> partition;
  std::string label;   // of the drive, when it mounts ("-" for an archive listed as such)
  std::string reason;  // else why not, with "Check your disk" (72); ": " ends a reason's start
};
void PrintTo(const MemberCase& c, std::ostream* os) {
  *os << c.name;
}

// Three files, so none of them is the sole one. The order matters: the table addresses HD.IMG as
// member 2.
ZipLayout Disks() {
  ZipLayout layout;
  layout.members = {ZipMember{.name = "README.TXT", .data = "read me"},
                    ZipMember{.name = "IMAGES/DISK1.IMG", .data = Floppy(), .deflate = true},
                    ZipMember{.name = "HD.IMG", .data = HybridCd(), .deflate = true}};
  return layout;
}

// The directory record in front must not count as a file, or the archive would no longer have a
// sole member.
ZipLayout Sole(ZipMember member) {
  ZipLayout layout;
  layout.members = {ZipMember{.name = "DISKS/"}, std::move(member)};
  return layout;
}

ZipLayout SoleFloppy() {
  return Sole(ZipMember{.name = "DISKS/GAME.IMA", .data = Floppy(), .deflate = true});
}

class ArchiveImageTest : public testing::TestWithParam<MemberCase> {};

// Builds the archive, spoils it if the case says so, and lets the first access to the drive
// decide. Either the volume's label is compared, or the failure's code, place and reason are.
TEST_P(ArchiveImageTest, MountsTheImageOrSaysWhyNot) {
  test::BuiltZip built = test::BuildZip(GetParam().layout());
  if (GetParam().damage) GetParam().damage(built);
  // The lambda refers to built, which therefore has to outlive the drive. Construction stands
  // outside the try block: a refusal is expected from the first access, not from here.
  DiskImageDrive drive([&] { return MemoryBytes(built.bytes); }, "disks.zip", GetParam().partition,
                       ImageFiles{}, GetParam().member);
  try {
    const std::optional<DirEntry> label = drive.VolumeLabelEntry();
    // Reached only when the mount succeeded, so a case that expects a reason fails here and tells
    // which one.
    ASSERT_TRUE(GetParam().reason.empty()) << "mounted; expected: " << GetParam().reason;
    // An archive listed as it is has no clusters: its total is its size.
    const bool listed = drive.DiskSpace().totalBytes == static_cast<int64_t>(built.bytes.size());
    // A volume without a label compares as an empty string, distinct from the "-" of a listed
    // archive.
    EXPECT_EQ(listed ? "-" : (label ? label->name : ""), GetParam().label);
  } catch (const DosFailure& failure) {
    EXPECT_EQ(failure.code(), failure::kUnknownMedia);
    ASSERT_TRUE(failure.detail());
    // The place is the name handed to the drive; the member appears only in the reason.
    EXPECT_EQ(failure.detail()->where, "disks.zip");
    // zlib's own words for damaged data end the reason; they vary with the data and zlib.
    const std::string& reason = GetParam().reason;
    if (reason.ends_with(": ")) {
      EXPECT_TRUE(failure.detail()->reason.starts_with(reason)) << failure.detail()->reason;
    } else {
      EXPECT_EQ(failure.detail()->reason, reason);
    }
  }
}

// The central record's size of member `index`, as an archive that claims more than it holds.
std::function<void(test::BuiltZip&)> ClaimSize(size_t index, uint32_t size) {
  // Offset 24 of a central directory record holds the uncompressed size. The lambda copies index
  // and size because it is called long after this function has returned.
  return [=](test::BuiltZip& z) { test::PutLe32(z.bytes, z.centralAt[index] + 24, size); };
}

// Ends in a space so that a reason can follow directly. The cases wrap it in std::string because
// two character arrays cannot be joined with +.
const char kHd[] = "the archive's member HD.IMG ";

// The claimed sizes of HD.IMG reach four different checks. 0xFFFFFFF0 is over the 256 MiB bound,
// yet is not 0xFFFFFFFF, which in ZIP refers to a Zip64 field. 200 << 20 is 200 MiB, under the
// bound but more than the compressed bytes could yield. 1 << 20 is plausible, so only inflating
// shows that the data ends early. With 1000 the data is longer than claimed, and the CRC tells.
// CrcDiffers flips one bit at offset 16 of the central record, where the CRC lies, and leaves the
// data intact.
INSTANTIATE_TEST_SUITE_P(
    Members, ArchiveImageTest,
    testing::Values(
        MemberCase{"NamedAsStored", Disks, nullptr, "HD.IMG", std::nullopt, "HYBRIDCD", ""},
        MemberCase{"NamedInAPath", Disks, nullptr, "IMAGES/DISK1.IMG", std::nullopt, "FLOPPY12",
                   ""},
        MemberCase{"NamedInAnyCaseWithBackslashes", Disks, nullptr, "images\\disk1.img",
                   std::nullopt, "FLOPPY12", ""},
        MemberCase{"NamedWithAPartition", Disks, nullptr, "HD.IMG", 2, "EFIPART", ""},
        MemberCase{"NamedButAbsent", Disks, nullptr, "DISK2.IMG", std::nullopt, "",
                   "the archive has no member DISK2.IMG"},
        MemberCase{"NamedButNoImage", Disks, nullptr, "README.TXT", std::nullopt, "",
                   "no FAT volume found"},
        MemberCase{"SeveralFilesAreListed", Disks, nullptr, std::nullopt, std::nullopt, "-", ""},
        MemberCase{"SeveralFilesAndAPartition", Disks, nullptr, std::nullopt, 2, "",
                   "the archive holds no single disk image: name its member "
                   "(ARCHIVE#MEMBER#N)"},
        MemberCase{"SoleImageMounts", SoleFloppy, nullptr, std::nullopt, std::nullopt, "FLOPPY12",
                   ""},
        MemberCase{"SoleStoredImageMounts",
                   [] { return Sole(ZipMember{.name = "DISKS/GAME.IMA", .data = Floppy()}); },
                   nullptr, std::nullopt, std::nullopt, "FLOPPY12", ""},
        MemberCase{
            "SolePartitionedDiskByNumber",
            [] { return Sole(ZipMember{.name = "HD.IMG", .data = HybridCd(), .deflate = true}); },
            nullptr, std::nullopt, 2, "EFIPART", ""},
        MemberCase{
            "SoleTextIsListed",
            [] { return Sole(ZipMember{.name = "README.TXT", .data = "text", .deflate = true}); },
            nullptr, std::nullopt, std::nullopt, "-", ""},
        MemberCase{
            "SoleBzip2IsListed",
            [] { return Sole(ZipMember{.name = "GAME.IMA", .data = Floppy(), .method = 12}); },
            nullptr, std::nullopt, std::nullopt, "-", ""},
        MemberCase{"OtherMethodRefused",
                   [] {
                     // Member 2 is HD.IMG. The method is refused only because the member is named;
                     // a sole member with method 12 is listed instead, as SoleBzip2IsListed
                     // expects.
                     ZipLayout layout = Disks();
                     layout.members[2].method = 12;
                     layout.members[2].deflate = false;
                     return layout;
                   },
                   nullptr, "HD.IMG", std::nullopt, "",
                   std::string(kHd) +
                       "is compressed by method 12, of which only stored (0) and deflated (8) "
                       "are read"},
        MemberCase{"EncryptedRefused",
                   [] {
                     ZipLayout layout = Disks();
                     // Bit 0 of a ZIP member's flags marks it as encrypted.
                     layout.members[2].flags = 1;
                     return layout;
                   },
                   nullptr, "HD.IMG", std::nullopt, "", std::string(kHd) + "is encrypted"},
        MemberCase{"LargerThanTheBoundRefused", Disks, ClaimSize(2, 0xFFFFFFF0), "HD.IMG",
                   std::nullopt, "",
                   std::string(kHd) + "is larger than the 256 MiB that are read into memory"},
        MemberCase{"SizeBeyondWhatItsDataCanInflateTo", Disks, ClaimSize(2, 200 << 20), "HD.IMG",
                   std::nullopt, "", std::string(kHd) + "claims more bytes than its data can hold"},
        MemberCase{"SizeShortOfTheData", Disks, ClaimSize(2, 1000), "HD.IMG", std::nullopt, "",
                   std::string(kHd) + "does not match its CRC"},
        MemberCase{"SizeBeyondTheData", Disks, ClaimSize(2, 1 << 20), "HD.IMG", std::nullopt, "",
                   std::string(kHd) + "inflates short of its size"},
        MemberCase{"CrcDiffers", Disks,
                   [](test::BuiltZip& z) { z.bytes[z.centralAt[2] + 16] ^= 1; }, "HD.IMG",
                   std::nullopt, "", std::string(kHd) + "does not match its CRC"},
        MemberCase{"DeflatedDataDamaged", Disks,
                   [](test::BuiltZip& z) {
                     // The local header takes 30 bytes and the name HD.IMG 6, so 36 is where the
                     // compressed data starts when no extra field follows. Bytes 40 to 59 of that
                     // data are overwritten, which leaves the headers whole and makes the
                     // inflating itself fail.
                     for (size_t i = 40; i < 60; ++i) z.bytes[z.localAt[2] + 36 + i] = 0xFF;
                   },
                   "HD.IMG", std::nullopt, "", std::string(kHd) + "does not inflate: "},
        MemberCase{"LocalHeaderLost", Disks, [](test::BuiltZip& z) { z.bytes[z.localAt[2]] = 'X'; },
                   "HD.IMG", std::nullopt, "", std::string(kHd) + "has a damaged local header"},
        MemberCase{"LocalNameRunsOutside", Disks,
                   [](test::BuiltZip& z) { test::PutLe16(z.bytes, z.localAt[2] + 26, 0xFFFF); },
                   "HD.IMG", std::nullopt, "", std::string(kHd) + "lies outside the archive"}),
    test::CaseName());

// Naming a member demands an archive: the bytes are a valid floppy that could mount by itself, but
// the drive must not fall back to it.
TEST(ArchiveImageTest, AMemberOfAFileThatIsNoArchiveIsRefused) {
  DiskImageDrive drive([] { return MemoryBytes(test::FatFixtureBytes("floppy12")); },
                       "floppy12.img", std::nullopt, ImageFiles{}, "DISK1.IMG");
  try {
    drive.VolumeLabelEntry();
    // Reached only if nothing was thrown; without it a successful mount would pass unnoticed.
    FAIL() << "mounted a member of a floppy";
  } catch (const DosFailure& failure) {
    EXPECT_EQ(failure.code(), failure::kUnknownMedia);
    ASSERT_TRUE(failure.detail());
    EXPECT_EQ(failure.detail()->reason,
              "the file is no ZIP archive, so it has no member DISK1.IMG");
  }
}

}  // namespace
}  // namespace tav
