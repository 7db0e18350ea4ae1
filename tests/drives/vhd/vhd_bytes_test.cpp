#include "drives/vhd/vhd_bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/memory_bytes.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

constexpr uint64_t kDiskBytes = 6 << 20;  // the MBR disk that both VHD fixtures hold
constexpr size_t kFooterBytes = 512;

std::vector<uint8_t> DiskBytes(ByteSource& disk) {
  std::vector<uint8_t> bytes(disk.Size());
  disk.ReadAt(0, bytes.data(), bytes.size());
  return bytes;
}

// The fixed VHD is the raw disk followed by its footer, so its first bytes are the disk.
TEST(VhdBytesTest, FixedAndDynamicDisksHoldTheSameBytes) {
  const std::vector<uint8_t> fixedFile = test::FatFixtureBytes("fixedvhd");
  ASSERT_EQ(fixedFile.size(), kDiskBytes + kFooterBytes);
  const std::vector<uint8_t> raw(fixedFile.begin(), fixedFile.end() - kFooterBytes);

  std::unique_ptr<ByteSource> fixedSource = MemoryBytes(fixedFile);
  ASSERT_EQ(VhdEvidenceOf(*fixedSource), VhdEvidence::kFixedDisk);
  std::unique_ptr<ByteSource> fixed = OpenVhdDisk(std::move(fixedSource));
  EXPECT_EQ(fixed->Size(), kDiskBytes);
  EXPECT_EQ(DiskBytes(*fixed), raw);

  std::unique_ptr<ByteSource> dynamicSource = MemoryBytes(test::FatFixtureBytes("dynamicvhd"));
  ASSERT_EQ(VhdEvidenceOf(*dynamicSource), VhdEvidence::kDynamicDisk);
  EXPECT_LT(dynamicSource->Size(), kDiskBytes);  // two of its three blocks are not allocated
  std::unique_ptr<ByteSource> dynamic = OpenVhdDisk(std::move(dynamicSource));
  EXPECT_EQ(DiskBytes(*dynamic), raw);
}

// A read across the end of a block and into the next, unallocated one.
TEST(VhdBytesTest, AReadAcrossBlocksJoinsDataAndZeros) {
  std::unique_ptr<ByteSource> dynamic =
      OpenVhdDisk(MemoryBytes(test::FatFixtureBytes("dynamicvhd")));
  std::vector<uint8_t> raw = test::FatFixtureBytes("fixedvhd");
  std::vector<uint8_t> piece(4096);
  dynamic->ReadAt((2 << 20) - 2048, piece.data(), piece.size());
  EXPECT_TRUE(std::equal(piece.begin(), piece.end(), raw.begin() + (2 << 20) - 2048));
  EXPECT_EQ(test::FailureOf([&] { dynamic->ReadAt(kDiskBytes - 1, piece.data(), 2); }),
            failure::kGeneralFailure);
}

TEST(VhdBytesTest, ARawDiskIsNoVhd) {
  std::unique_ptr<ByteSource> raw = MemoryBytes(test::FatFixtureBytes("mbrdisk"));
  EXPECT_EQ(VhdEvidenceOf(*raw), VhdEvidence::kNone);
}

// The dynamic disk's footer at the end spoilt, its copy at the start serves.
TEST(VhdBytesTest, ADynamicDiskIsReadByTheFootersCopy) {
  std::vector<uint8_t> file = test::FatFixtureBytes("dynamicvhd");
  file[file.size() - kFooterBytes + 48] ^= 0x01;
  std::unique_ptr<ByteSource> dynamic = OpenVhdDisk(MemoryBytes(file));
  EXPECT_EQ(dynamic->Size(), kDiskBytes);
  file.resize(file.size() - kFooterBytes);
  EXPECT_EQ(OpenVhdDisk(MemoryBytes(file))->Size(), kDiskBytes);
}

// A VHD copied as the last file of a larger image leaves its footer at the image's end: a fixed
// disk's then does not fill the file, a dynamic disk's points at no header of its own. Neither
// proves a VHD, and opening it anyway says why.
TEST(VhdBytesTest, AFooterAtTheEndOfALargerImageProvesNothing) {
  for (const char* fixture : {"fixedvhd", "dynamicvhd"}) {
    std::vector<uint8_t> file(64 << 10, 0xF6);
    const std::vector<uint8_t> vhd = test::FatFixtureBytes(fixture);
    file.insert(file.end(), vhd.begin(), vhd.end());
    std::unique_ptr<ByteSource> source = MemoryBytes(file);
    EXPECT_EQ(VhdEvidenceOf(*source), VhdEvidence::kDoubtful) << fixture;
    std::optional<DosFailure> failure;
    try {
      OpenVhdDisk(std::move(source));
    } catch (const DosFailure& failed) {
      failure = failed;
    }
    ASSERT_TRUE(failure && failure->detail()) << fixture;
    EXPECT_EQ(failure->code(), failure::kUnknownMedia);
    EXPECT_EQ(failure->detail()->reason, fixture == std::string("fixedvhd")
                                             ? "the VHD footer does not fit the file"
                                             : "the VHD's dynamic header is damaged");
  }
}

}  // namespace
}  // namespace tav
