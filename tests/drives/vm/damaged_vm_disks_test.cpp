// Virtual machines' disk files damaged in their counts, offsets, sizes and links, or cut off:
// each ends in unknown media (72) with the reason when the mount finds no sound structure, or in
// a general failure (57) when a read lands outside the file or on data that does not inflate, as
// a bad sector does. Counts are bounded by the file, so none takes memory it does not hold.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/image/disk_image_drive.h"
#include "drives/partition/crc32.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav::test {
namespace {

// Where qemu-img laid the fixtures' structures: the qcow2 images' L1 and L2 tables and first
// cluster (of 64 KiB), the VDI's block map, the sparse VMDK's grain directory and table (sector
// 26 and 27) and first grain (sector 128), the VHDX's headers, region tables, block table and
// metadata (its file parameters, disk size and first table row).
constexpr uint64_t kQcow2L1 = 196608;
constexpr uint64_t kQcow2L2 = 262144;
// The three are clusters in a row, 3, 4 and 5 times 65536, so a file cut 100 bytes into this one
// keeps both tables whole.
constexpr uint64_t kQcow2FirstCluster = 0x50000;
constexpr uint64_t kVdiMap = 512;
constexpr uint64_t kVmdkDirectory = 26 * 512;
constexpr uint64_t kVmdkTable = 27 * 512;
constexpr uint64_t kVmdkFirstGrain = 128 * 512;
// Headers and region tables each exist twice and one sound copy is enough to open the file, so a
// case that must fail damages both places.
constexpr uint64_t kVhdxHeaders[] = {64 << 10, 128 << 10};
constexpr uint64_t kVhdxRegionTables[] = {192 << 10, 256 << 10};
constexpr uint64_t kVhdxBat = 2 << 20;
constexpr uint64_t kVhdxMetadata = 3 << 20;
// The items lie behind the region's 64 KiB table; the file parameters take 8 bytes, the block size
// and then the flags, which puts the disk size at 65544.
constexpr uint64_t kVhdxFileParameters = kVhdxMetadata + 65536;
constexpr uint64_t kVhdxDiskSize = kVhdxMetadata + 65544;

// Writes the low `bytes` bytes of `value`, the most significant first, as qcow2 stores its
// numbers: 31 in 4 bytes becomes 00 00 00 1F. `bytes` is at most 8, since a longer field would
// shift by 64 bits or more.
void PatchBe(FatImageFile& image, uint64_t at, uint64_t value, int bytes) {
  std::vector<uint8_t> raw(bytes);
  for (int i = 0; i < bytes; ++i) raw[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
  image.Patch(at, raw);
}
// Writes the low half first: 1 << 50 becomes 0 at `at` and 1 << 18 at `at` + 4.
void PatchLe64(FatImageFile& image, uint64_t at, uint64_t value) {
  image.PatchLe32(at, static_cast<uint32_t>(value));
  image.PatchLe32(at + 4, static_cast<uint32_t>(value >> 32));
}

// The VHDX structures of `length` bytes at each of `places`, patched at `field` and their CRC-32C
// made to hold again.
void PatchVhdx(FatImageFile& image, const uint64_t (&places)[2], size_t length, uint64_t field,
               const std::vector<uint8_t>& bytes) {
  for (const uint64_t at : places) {
    image.Patch(at + field, bytes);
    // The checksum covers the structure with its own field zero, so the field is cleared after the
    // patch and before the sum is taken. With the sum sound again, the reader gets as far as the
    // patched field instead of rejecting the copy.
    image.PatchLe32(at + 4, 0);
    image.PatchLe32(at + 4, Crc32c(image.Read(at, length)));
  }
}

// One row of the suites below: the damage is done to the fixture's file before it is opened, and
// `code` and `reason` are what the first failing step must give. `damage` must hold a function, as
// calling an empty std::function throws.
struct DamageCase {
  const char* name;
  std::string fixture;
  std::function<void(FatImageFile&)> damage;
  int code;
  std::string reason;  // "" when the failure carries no detail
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name << " in " << c.fixture;
}

class DamagedVmDiskTest : public testing::TestWithParam<DamageCase> {};

// The listing of the root, as a run starts it, and of its one directory, whose clusters lie
// further into the disk.
TEST_P(DamagedVmDiskTest, FailsWithTheCodeOfBadMedia) {
  FatImageFile image(GetParam().fixture);
  GetParam().damage(image);
  // Opening stands outside FailureOfFirstSteps, so it must not throw even for a damaged image; the
  // failure is expected from the listings that follow.
  std::unique_ptr<Drive> drive = OpenDiskImageDrive(image.path());
  const std::optional<DosFailure> failure = FailureOfFirstSteps(*drive, {{}, {"GAMES"}});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), GetParam().code);
  if (GetParam().reason.empty()) {
    // No detail and a detail with an empty reason both pass. The message after << is evaluated
    // only when the check fails, and then the detail is present, so the dereference holds.
    EXPECT_FALSE(failure->detail() && !failure->detail()->reason.empty())
        << failure->detail()->reason;
  } else {
    ASSERT_TRUE(failure->detail());
    EXPECT_EQ(failure->detail()->reason, GetParam().reason);
  }
}

// For the cases whose damage is the absence of a file the image names.
const auto kNothing = [](FatImageFile&) {};

// Numbers here are big-endian. The cluster size is stored as an exponent, so 31 means 1 << 31
// bytes, 2 GiB. In the table entries the top bit is a flag and the rest an offset:
// 0x8000010000000000 points at 1 TiB and 0x8000000100000000 at 4 GiB, both on a 64 KiB boundary,
// so it is the read that fails. 0x50200 is 512 bytes past a boundary and is refused for that,
// though it lies inside the file. Damage to the header or the L1 table's place gives 72; a bad
// entry is met only by a read and gives 57.
INSTANTIATE_TEST_SUITE_P(
    Qcow2, DamagedVmDiskTest,
    testing::Values(
        DamageCase{"Version1", "qcow2", [](auto& i) { PatchBe(i, 4, 1, 4); },
                   failure::kUnknownMedia, "the qcow2 image is of version 1, which is not read"},
        DamageCase{"ClustersOf2GiB", "qcow2", [](auto& i) { PatchBe(i, 20, 31, 4); },
                   failure::kUnknownMedia, "the qcow2 image's header is damaged"},
        DamageCase{"HeaderLongerThanACluster", "qcow2",
                   [](auto& i) { PatchBe(i, 100, 1 << 20, 4); }, failure::kUnknownMedia,
                   "the qcow2 image's header is damaged"},
        DamageCase{"Encrypted", "qcow2", [](auto& i) { PatchBe(i, 32, 2, 4); },
                   failure::kUnknownMedia, "the qcow2 image is encrypted, and is not read"},
        DamageCase{"ZstdClusters", "qcow2",
                   [](auto& i) {
                     // The value 8 sets the incompatible-feature bit saying that the header names
                     // a compression method, and byte 104 then names zstd. The two go together, as
                     // a method other than zlib requires the bit.
                     PatchBe(i, 72, 8, 8);
                     i.Patch(104, {1});
                   },
                   failure::kUnknownMedia,
                   "the qcow2 image's clusters are compressed with zstd or another method than "
                   "zlib, and are not read"},
        DamageCase{"ExternalDataFile", "qcow2", [](auto& i) { PatchBe(i, 72, 4, 8); },
                   failure::kUnknownMedia,
                   "the qcow2 image keeps its data in an external file, which is not read"},
        DamageCase{"UnknownIncompatibleFeature", "qcow2", [](auto& i) { PatchBe(i, 72, 32, 8); },
                   failure::kUnknownMedia, "the qcow2 image has features that are not read"},
        DamageCase{"NoL1Entries", "qcow2", [](auto& i) { PatchBe(i, 36, 0, 4); },
                   failure::kUnknownMedia, "the qcow2 image's L1 table is too small for its disk"},
        DamageCase{"DiskLargerThanItsL1Maps", "qcow2v2",
                   [](auto& i) { PatchBe(i, 24, uint64_t{1} << 40, 8); }, failure::kUnknownMedia,
                   "the qcow2 image's L1 table is too small for its disk"},
        DamageCase{"L1CountOf4GiB", "qcow2", [](auto& i) { PatchBe(i, 36, 0xFFFFFFFF, 4); },
                   failure::kUnknownMedia, "the qcow2 image's L1 table is cut off"},
        DamageCase{"L1PastTheEnd", "qcow2", [](auto& i) { PatchBe(i, 40, uint64_t{1} << 40, 8); },
                   failure::kUnknownMedia, "the qcow2 image's L1 table is cut off"},
        DamageCase{"L2TablePastTheEnd", "qcow2",
                   [](auto& i) { PatchBe(i, kQcow2L1, 0x8000010000000000, 8); },
                   failure::kGeneralFailure, ""},
        DamageCase{"ClusterPastTheEnd", "qcow2",
                   [](auto& i) { PatchBe(i, kQcow2L2, 0x8000000100000000, 8); },
                   failure::kGeneralFailure, ""},
        DamageCase{"ClusterOffItsBoundary", "qcow2",
                   [](auto& i) { PatchBe(i, kQcow2L2, 0x8000000000050200, 8); },
                   failure::kGeneralFailure, "a qcow2 cluster is placed off its boundary"},
        DamageCase{"CompressedClusterDamaged", "qcow2zlib",
                   [](auto& i) { i.Patch(kQcow2FirstCluster, std::vector<uint8_t>(16, 0xFF)); },
                   failure::kGeneralFailure, "a compressed qcow2 cluster is damaged"},
        DamageCase{"CompressedClusterCutOff", "qcow2zlib",
                   [](auto& i) { i.Truncate(kQcow2FirstCluster + 100); }, failure::kGeneralFailure,
                   "a compressed qcow2 cluster is damaged"},
        DamageCase{"CutInItsHeader", "qcow2", [](auto& i) { i.Truncate(40); },
                   failure::kUnknownMedia, "the qcow2 image is cut off in its header"},
        DamageCase{"CutInItsData", "qcow2", [](auto& i) { i.Truncate(kQcow2FirstCluster + 100); },
                   failure::kGeneralFailure, ""},
        DamageCase{"BackingNamePastTheEnd", "qcow2backed",
                   [](auto& i) { PatchBe(i, 8, uint64_t{1} << 40, 8); }, failure::kUnknownMedia,
                   "the qcow2 image names its backing file outside the file"},
        DamageCase{"BackingNameOf5000Bytes", "qcow2backed",
                   [](auto& i) { PatchBe(i, 16, 5000, 4); }, failure::kUnknownMedia,
                   "the qcow2 image names its backing file outside the file"},
        // The image copied alone, without the raw disk it names.
        DamageCase{"BackingFileMissing", "qcow2backed", kNothing, failure::kUnknownMedia,
                   "its backing file vmdisk.img is missing"}),
    CaseName());

// The version keeps its major number in the upper 16 bits, so 0x00020000 is 2.0. A map offset of
// 0xFFFFFF00 is 256 bytes short of 4 GiB, so the end of a longer map would wrap to a small number
// in 32-bit arithmetic and seem to fit. A map entry is a block's number, not an offset, and 0x7000
// names block 28672, far past the file's end. That entry and the cut at 4096 bytes leave the
// header and map readable, so they give 57 from a read, not 72.
INSTANTIATE_TEST_SUITE_P(
    Vdi, DamagedVmDiskTest,
    testing::Values(
        DamageCase{"Differencing", "vdi", [](auto& i) { i.PatchLe32(0x4C, 4); },
                   failure::kUnknownMedia,
                   "a differencing VDI: its parent disk holds the data, and is not read"},
        DamageCase{"UnknownKind", "vdi", [](auto& i) { i.PatchLe32(0x4C, 9); },
                   failure::kUnknownMedia, "the VDI names an unknown kind of disk"},
        DamageCase{"Version2", "vdi", [](auto& i) { i.PatchLe32(0x44, 0x00020000); },
                   failure::kUnknownMedia, "the VDI is of a version that is not read"},
        DamageCase{"BlocksOfNoBytes", "vdi", [](auto& i) { i.PatchLe32(0x178, 0); },
                   failure::kUnknownMedia, "the VDI header is damaged"},
        DamageCase{"TooFewBlocksForTheDisk", "vdi", [](auto& i) { i.PatchLe32(0x180, 1); },
                   failure::kUnknownMedia, "the VDI header is damaged"},
        DamageCase{"MapPastTheEnd", "vdifixed", [](auto& i) { i.PatchLe32(0x154, 0xFFFFFF00); },
                   failure::kUnknownMedia, "the VDI's block map is cut off"},
        DamageCase{"BlockPastTheEnd", "vdi", [](auto& i) { i.PatchLe32(kVdiMap, 0x7000); },
                   failure::kGeneralFailure, ""},
        DamageCase{"CutInItsHeader", "vdi", [](auto& i) { i.Truncate(0x100); },
                   failure::kUnknownMedia, "the VDI header is cut off"},
        DamageCase{"CutInItsFirstBlock", "vdifixed", [](auto& i) { i.Truncate(4096); },
                   failure::kGeneralFailure, ""}),
    CaseName());

// Places and sizes in the sparse header count sectors of 512 bytes: a directory at 1 << 30 lies at
// 512 GiB, and a grain at 0x7FFFFFFF just under 1 TiB, a product that needs 64 bits. A grain must
// be a power of two sectors, which 3 is not. The directory's own place is checked at the mount
// (72), while the entries in the directory and the tables are met only by a read (57).
INSTANTIATE_TEST_SUITE_P(
    Vmdk, DamagedVmDiskTest,
    testing::Values(
        DamageCase{"Version7", "vmdk", [](auto& i) { i.PatchLe32(4, 7); }, failure::kUnknownMedia,
                   "the VMDK is of a version that is not read"},
        DamageCase{"GrainOf3Sectors", "vmdk", [](auto& i) { PatchLe64(i, 20, 3); },
                   failure::kUnknownMedia, "the VMDK sparse header is damaged"},
        DamageCase{"GrainTablesOfNoEntries", "vmdk", [](auto& i) { i.PatchLe32(44, 0); },
                   failure::kUnknownMedia, "the VMDK sparse header is damaged"},
        DamageCase{"DiskOf2PiB", "vmdk", [](auto& i) { PatchLe64(i, 12, uint64_t{1} << 52); },
                   failure::kUnknownMedia, "the VMDK sparse header is damaged"},
        DamageCase{"DirectoryPastTheEnd", "vmdk", [](auto& i) { PatchLe64(i, 56, 1 << 30); },
                   failure::kUnknownMedia, "the VMDK's grain directory is cut off"},
        DamageCase{"DescriptorPastTheEnd", "vmdk", [](auto& i) { PatchLe64(i, 28, 1 << 30); },
                   failure::kUnknownMedia, "the VMDK's descriptor is cut off"},
        DamageCase{"GrainTablePastTheEnd", "vmdk",
                   [](auto& i) { i.PatchLe32(kVmdkDirectory, 0x7FFFFFFF); },
                   failure::kGeneralFailure, ""},
        DamageCase{"GrainPastTheEnd", "vmdk", [](auto& i) { i.PatchLe32(kVmdkTable, 0x7FFFFFFF); },
                   failure::kGeneralFailure, ""},
        DamageCase{"Differencing", "vmdk",
                   [](auto& i) {
                     const std::string hint = "parentFileNameHint=\"base.vmdk\"\n";
                     // The descriptor starts in sector 1, and its first line, "# Disk
                     // DescriptorFile" with its newline, takes 22 bytes, so the hint starts a line
                     // of its own. It overwrites the 31 bytes there, and the file keeps its
                     // length.
                     i.Patch(512 + 22, std::vector<uint8_t>(hint.begin(), hint.end()));
                   },
                   failure::kUnknownMedia,
                   "a differencing VMDK: its parent disk holds the data, and is not read"},
        DamageCase{"StreamFooterMissing", "vmdkstream",
                   [](auto& i) {
                     // All ones in place of the directory's offset leave it to the footer at the
                     // file's end, so the header alone no longer suffices.
                     PatchLe64(i, 56, ~uint64_t{0});
                     i.Truncate(i.Bytes().size() - 512);
                   },
                   failure::kUnknownMedia, "the stream-optimized VMDK's footer is missing"},
        DamageCase{"StreamGrainDamaged", "vmdkstream",
                   [](auto& i) {
                     // A grain starts with its 8-byte sector number and the 4-byte length of its
                     // data, so byte 12 is the first compressed one. The length stays true, and it
                     // is the inflating that fails.
                     i.Patch(kVmdkFirstGrain + 12, {0xFF, 0xFF, 0xFF, 0xFF});
                   },
                   failure::kGeneralFailure, "a compressed VMDK grain is damaged"},
        DamageCase{"StreamGrainOf2GiB", "vmdkstream",
                   [](auto& i) { i.PatchLe32(kVmdkFirstGrain + 8, 0x7FFFFFFF); },
                   failure::kGeneralFailure, "a compressed VMDK grain is cut off"},
        DamageCase{"StreamGrainsByAnotherMethod", "vmdkstream", [](auto& i) { i.Patch(77, {2}); },
                   failure::kUnknownMedia,
                   "the VMDK's grains are compressed by a method that is not read"},
        // The descriptors copied alone, without their extents.
        DamageCase{"FlatExtentMissing", "vmdkflat", kNothing, failure::kUnknownMedia,
                   "its extent vmdkflat-flat.img is missing"},
        DamageCase{"SparseExtentMissing", "vmdksplit", kNothing, failure::kUnknownMedia,
                   "its extent vmdksplit-s001.img is missing"},
        DamageCase{"ExtentOfAnotherKind", "vmdkflat",
                   [](auto& i) {
                     const std::vector<uint8_t> bytes = i.Bytes();
                     const std::string flat = " FLAT ";
                     const auto at =
                         std::search(bytes.begin(), bytes.end(), flat.begin(), flat.end());
                     // The match begins at the space, so + 1 lands on the F. COWD is as long as
                     // FLAT, which keeps the rest of the line in place.
                     i.Patch(at - bytes.begin() + 1, {'C', 'O', 'W', 'D'});
                   },
                   failure::kUnknownMedia,
                   "the VMDK descriptor names an extent of the kind COWD, which is not read"},
        DamageCase{"NoExtents", "vmdkflat",
                   [](auto& i) {
                     const std::vector<uint8_t> bytes = i.Bytes();
                     const std::string rw = "RW ";
                     const auto at = std::search(bytes.begin(), bytes.end(), rw.begin(), rw.end());
                     // The extent's line now begins "#W ", which makes it a comment, and no other
                     // extent is left.
                     i.Patch(at - bytes.begin(), {'#'});
                   },
                   failure::kUnknownMedia, "the VMDK descriptor names no extent"},
        DamageCase{"ExtentLineWithoutFile", "vmdkflat",
                   [](auto& i) {
                     const std::vector<uint8_t> bytes = i.Bytes();
                     const std::string quote = "\"vmdkflat";
                     const auto at =
                         std::search(bytes.begin(), bytes.end(), quote.begin(), quote.end());
                     // The match begins at the quote that opens the file's name; without it the
                     // line holds only the closing one.
                     i.Patch(at - bytes.begin(), {'x'});
                   },
                   failure::kUnknownMedia, "a VMDK extent's line names no file"}),
    CaseName());

// The headers and region tables carry checksums, so PatchVhdx changes them where the field itself
// is to be judged; the metadata and block table have none and are patched directly. A block table
// entry holds a state in its low bits and a place in MiB from bit 20 up: 6 is a block fully
// present, here at 0x7FFFF MiB, nearly 512 GiB, and 7 one present in part. The cut at 150000 bytes
// falls behind the second header, which ends at 131072 + 4096 = 135168, and before the first
// region table at 196608.
INSTANTIATE_TEST_SUITE_P(
    Vhdx, DamagedVmDiskTest,
    testing::Values(
        DamageCase{"BothHeadersDamaged", "vhdx",
                   [](auto& i) {
                     // The checksums are left as they were, so they alone give the damage away.
                     i.Patch(kVhdxHeaders[0] + 100, {0xFF});
                     i.Patch(kVhdxHeaders[1] + 100, {0xFF});
                   },
                   failure::kUnknownMedia, "both VHDX headers are damaged"},
        DamageCase{"LogNotEmpty", "vhdx",
                   [](auto& i) { PatchVhdx(i, kVhdxHeaders, 4096, 48, {0x16}); },
                   failure::kUnknownMedia,
                   "the VHDX's log is not empty: a writer must replay it first, and tav only "
                   "reads"},
        DamageCase{"Version2", "vhdx", [](auto& i) { PatchVhdx(i, kVhdxHeaders, 4096, 66, {2}); },
                   failure::kUnknownMedia, "the VHDX is of a version that is not read"},
        DamageCase{"BothRegionTablesDamaged", "vhdx",
                   [](auto& i) {
                     i.Patch(kVhdxRegionTables[0] + 20, {0xFF});
                     i.Patch(kVhdxRegionTables[1] + 20, {0xFF});
                   },
                   failure::kUnknownMedia, "both VHDX region tables are damaged"},
        DamageCase{"RegionCountOf4Billion", "vhdx",
                   [](auto& i) {
                     // The table's 65536 bytes have room for (65536 - 16) / 32 = 2047 entries, so
                     // the count must be bounded before it is used.
                     PatchVhdx(i, kVhdxRegionTables, 65536, 8, {0xFF, 0xFF, 0xFF, 0xFF});
                   },
                   failure::kUnknownMedia, "the VHDX region table is damaged"},
        DamageCase{"UnknownRequiredRegion", "vhdx",
                   [](auto& i) {
                     // The entries start at byte 16 and open with the region's GUID; changing its
                     // first byte makes the region unknown. The next patch sets the flag at byte
                     // 28 of the same entry, since an unknown region that is not required may be
                     // passed over.
                     PatchVhdx(i, kVhdxRegionTables, 65536, 16, {0x01});
                     PatchVhdx(i, kVhdxRegionTables, 65536, 16 + 28, {0x01});
                   },
                   failure::kUnknownMedia, "the VHDX has a required region that is not read"},
        DamageCase{"Differencing", "vhdx", [](auto& i) { i.PatchLe32(kVhdxFileParameters + 4, 2); },
                   failure::kUnknownMedia,
                   "a differencing VHDX: its parent disk holds the data, and is not read"},
        DamageCase{"BlocksOfNoBytes", "vhdx", [](auto& i) { i.PatchLe32(kVhdxFileParameters, 0); },
                   failure::kUnknownMedia, "the VHDX metadata is damaged"},
        DamageCase{"DiskOf1PiB", "vhdx",
                   [](auto& i) { PatchLe64(i, kVhdxDiskSize, uint64_t{1} << 50); },
                   failure::kUnknownMedia, "the VHDX metadata is damaged"},
        DamageCase{"MetadataCountOf65535", "vhdx",
                   [](auto& i) { i.PatchLe16(kVhdxMetadata + 10, 0xFFFF); }, failure::kUnknownMedia,
                   "the VHDX metadata table is damaged"},
        DamageCase{"MetadataItemOutsideItsRegion", "vhdx",
                   [](auto& i) { i.PatchLe32(kVhdxMetadata + 32 + 16, 0xFFFFFF00); },
                   failure::kUnknownMedia, "a VHDX metadata item lies outside its region"},
        DamageCase{"BlockPastTheEnd", "vhdx",
                   [](auto& i) { PatchLe64(i, kVhdxBat, (uint64_t{0x7FFFF} << 20) | 6); },
                   failure::kGeneralFailure, ""},
        DamageCase{"BlockPresentInPart", "vhdx", [](auto& i) { PatchLe64(i, kVhdxBat, 7); },
                   failure::kGeneralFailure, "a VHDX block is present only in part"},
        DamageCase{"BlockTableRegionTooSmall", "vhdx",
                   [](auto& i) {
                     // Byte 24 of the first entry is the region's length; 8 bytes hold a single
                     // block table entry, too few for this disk.
                     PatchVhdx(i, kVhdxRegionTables, 65536, 16 + 24, {8, 0, 0, 0});
                   },
                   failure::kUnknownMedia, "the VHDX block table is cut off"},
        DamageCase{"CutInItsMetadata", "vhdx", [](auto& i) { i.Truncate(kVhdxMetadata + 100); },
                   failure::kUnknownMedia, "the VHDX metadata is cut off"},
        DamageCase{"CutAfterItsHeaders", "vhdxfixed", [](auto& i) { i.Truncate(150000); },
                   failure::kUnknownMedia, "both VHDX region tables are damaged"}),
    CaseName());

}  // namespace
}  // namespace tav::test
