/*
 * Runs ReadGpt over fixture images held in memory and checks the partitions, the sector size and
 * the failure code it ends in. GptOf wraps the bytes in a source that lives only for the call, and
 * Numbers reduces the result to partition numbers, so the damage tests compare one short list.
 * Damage is done by flipping bits in a copy of the image, first in the primary structures alone,
 * then in both headers.
 */
#include "drives/partition/gpt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/memory_bytes.h"
#include "drives/partition/crc32.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

std::vector<uint32_t> Numbers(const GptDisk& disk) {
  std::vector<uint32_t> numbers;
  for (const Partition& p : disk.partitions) numbers.push_back(p.number);
  return numbers;
}

GptDisk GptOf(const std::vector<uint8_t>& image) {
  std::unique_ptr<ByteSource> disk = MemoryBytes(image);
  return ReadGpt(*disk);
}

TEST(Crc32Test, TheCheckValueOfItsStandard) {
  const std::string text = "123456789";
  EXPECT_EQ(Crc32({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
}

// gpt: an EFI system partition, a Linux one and a basic-data one; gpt4k one basic-data partition.
TEST(GptTest, EntriesWithTheirKindsAndTheSectorSizeFromWhereTheHeaderLies) {
  const GptDisk disk = GptOf(test::FatFixtureBytes("gpt"));
  EXPECT_EQ(disk.sectorBytes, 512u);
  ASSERT_EQ(Numbers(disk), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(disk.partitions[0].kind, PartitionKind::kFat);
  EXPECT_EQ(disk.partitions[1].kind, PartitionKind::kOther);
  EXPECT_EQ(disk.partitions[2].kind, PartitionKind::kFat);
  EXPECT_EQ(disk.partitions[2].firstSector, 6144u);
  EXPECT_EQ(disk.partitions[2].sectorCount, 8192u);

  const GptDisk large = GptOf(test::FatFixtureBytes("gpt4k"));
  EXPECT_EQ(large.sectorBytes, 4096u);
  ASSERT_EQ(Numbers(large), (std::vector<uint32_t>{1}));
  // Counted in the disk's own sectors: 256 * 4096 bytes is 1 MiB.
  EXPECT_EQ(large.partitions[0].firstSector, 256u);
}

// The primary header lies in sector 1, its entries from sector 2; the backup in the last sector.
TEST(GptTest, ADamagedPrimaryHeaderOrEntryArrayFallsBackToTheBackup) {
  // Byte 40 lies behind the header's signature and, in sector 2, inside the first entry, so either
  // flip is told by a checksum.
  for (const size_t damaged : {size_t{512 + 40}, size_t{1024 + 40}}) {
    std::vector<uint8_t> image = test::FatFixtureBytes("gpt");
    image[damaged] ^= 0xFF;
    SCOPED_TRACE(damaged);
    EXPECT_EQ(Numbers(GptOf(image)), (std::vector<uint32_t>{1, 2, 3}));
  }
  std::vector<uint8_t> large = test::FatFixtureBytes("gpt4k");
  large[4096 + 40] ^= 0xFF;
  EXPECT_EQ(Numbers(GptOf(large)), (std::vector<uint32_t>{1}));
}

TEST(GptTest, NeitherHeaderSoundIsUnknownMedia) {
  std::vector<uint8_t> image = test::FatFixtureBytes("gpt");
  image[512 + 40] ^= 0xFF;
  image[image.size() - 512 + 40] ^= 0xFF;
  EXPECT_EQ(test::FailureOf([&] { GptOf(image); }), failure::kUnknownMedia);
  // Sectors 0 and 1 remain, the latter still holding the header damaged above.
  image.resize(1024);  // the backup is gone with the end of the image
  EXPECT_EQ(test::FailureOf([&] { GptOf(image); }), failure::kUnknownMedia);
}

}  // namespace
}  // namespace tav
