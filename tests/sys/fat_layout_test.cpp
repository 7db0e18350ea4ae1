#include "sys/fat_layout.h"

#include <gtest/gtest.h>

#include "sys/fat_image_file.h"

namespace tav {
namespace {

struct LayoutCase {
  std::string fixture;
  FatType type;
  uint32_t clusterCount;
  uint8_t media;
  uint64_t volumeOffset;  // where the boot sector lies in the image
};

class FatLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The FAT type follows the count of clusters, except that a FAT32-form boot sector is FAT32
// however few clusters it has; on a partitioned disk the volume is the first FAT partition.
TEST_P(FatLayoutTest, TypeClustersAndWhereTheVolumeLies) {
  const LayoutCase& expected = GetParam();
  std::vector<uint8_t> image = test::FatFixtureBytes(expected.fixture);
  std::unique_ptr<ByteSource> bytes = MemoryBytes(image);
  FatLayout layout = ReadFatLayout(*bytes);
  EXPECT_EQ(layout.type, expected.type);
  EXPECT_EQ(layout.clusterCount, expected.clusterCount);
  EXPECT_EQ(layout.media, expected.media);
  EXPECT_GT(layout.fatOffset, expected.volumeOffset);
  EXPECT_LT(layout.fatOffset, expected.volumeOffset + 64 * layout.bytesPerSector);
}

INSTANTIATE_TEST_SUITE_P(
    Images, FatLayoutTest,
    ::testing::Values(LayoutCase{"floppy12", FatType::kFat12, 2847, 0xF0, 0},
                      LayoutCase{"hd16", FatType::kFat16, 5101, 0xF8, 2048 * 512},
                      LayoutCase{"fat32", FatType::kFat32, 66922, 0xF8, 0},
                      LayoutCase{"fat32small", FatType::kFat32, 2016, 0xF8, 0},
                      LayoutCase{"sector4k", FatType::kFat12, 1017, 0xF8, 256 * 4096}));

// FAT16 by its boot sector's form but FAT12 by its count of clusters: the count decides.
TEST(FatLayoutTest, AFewClustersMakeFat12) {
  std::vector<uint8_t> image = test::FatFixtureBytes("hd16");
  image[(1 << 20) + 0x0D] = 16;  // sectors per cluster: 5101 clusters become 1275
  std::unique_ptr<ByteSource> bytes = MemoryBytes(image);
  FatLayout layout = ReadFatLayout(*bytes);
  EXPECT_EQ(layout.type, FatType::kFat12);
  EXPECT_EQ(layout.clusterCount, 1275u);
}

}  // namespace
}  // namespace tav
