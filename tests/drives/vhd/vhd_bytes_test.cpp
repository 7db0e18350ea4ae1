#include "drives/vhd/vhd_bytes.h"

#include <gtest/gtest.h>

#include <vector>

#include "dos/failure.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"
#include "support/memory_bytes.h"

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
  ASSERT_TRUE(IsVhd(*fixedSource));
  std::unique_ptr<ByteSource> fixed = OpenVhdDisk(std::move(fixedSource));
  EXPECT_EQ(fixed->Size(), kDiskBytes);
  EXPECT_EQ(DiskBytes(*fixed), raw);

  std::unique_ptr<ByteSource> dynamicSource = MemoryBytes(test::FatFixtureBytes("dynamicvhd"));
  ASSERT_TRUE(IsVhd(*dynamicSource));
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
  EXPECT_FALSE(IsVhd(*raw));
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

}  // namespace
}  // namespace tav
