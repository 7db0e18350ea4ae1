#include "drives/fat/layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/bytes/memory_bytes.h"
#include "support/fat_image_file.h"

namespace tav {
namespace {

struct LayoutCase {
  std::string fixture;
  FatType type;
  uint32_t clusterCount;
  uint8_t media;
  uint64_t volumeOffset;  // where the boot sector lies in the image
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.fixture;
}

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
                      LayoutCase{"sector4k", FatType::kFat12, 1017, 0xF8, 256 * 4096}),
    [](const auto& info) { return info.param.fixture; });

// FAT16 by its boot sector's form but FAT12 by its count of clusters: the count decides.
TEST(FatLayoutTest, AFewClustersMakeFat12) {
  std::vector<uint8_t> image = test::FatFixtureBytes("hd16");
  image[(1 << 20) + 0x0D] = 16;  // sectors per cluster: 5101 clusters become 1275
  std::unique_ptr<ByteSource> bytes = MemoryBytes(image);
  FatLayout layout = ReadFatLayout(*bytes);
  EXPECT_EQ(layout.type, FatType::kFat12);
  EXPECT_EQ(layout.clusterCount, 1275u);
}

// A boot sector of one sector per cluster, one reserved sector, one FAT of 256 sectors and a root
// of 16 entries, followed by `clusters` data clusters.
std::vector<uint8_t> BootSectorFor(uint32_t clusters, uint16_t bytesPerSector = 512) {
  std::vector<uint8_t> sector(512, 0);
  uint32_t total = 1 + 256 + 1 + clusters;
  sector[0x0B] = static_cast<uint8_t>(bytesPerSector);
  sector[0x0C] = static_cast<uint8_t>(bytesPerSector >> 8);
  sector[0x0D] = 1;
  sector[0x0E] = 1;
  sector[0x10] = 1;
  sector[0x11] = 16;
  sector[0x15] = 0xF8;
  sector[0x17] = 0x01;  // 256 sectors per FAT
  for (int i = 0; i < 4; ++i) sector[0x20 + i] = static_cast<uint8_t>(total >> (8 * i));
  return sector;
}

struct CountCase {
  uint32_t clusters;
  std::optional<FatType> type;  // none: no usable boot sector
};
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.clusters << " clusters";
}

class FatTypeByCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(FatTypeByCountTest, TheCountOfClustersDecides) {
  std::unique_ptr<ByteSource> bytes = MemoryBytes(BootSectorFor(GetParam().clusters));
  if (!GetParam().type) {
    EXPECT_THROW(ReadFatLayout(*bytes), DosFailure);
    return;
  }
  FatLayout layout = ReadFatLayout(*bytes);
  EXPECT_EQ(layout.type, *GetParam().type);
  EXPECT_EQ(layout.clusterCount, GetParam().clusters);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, FatTypeByCountTest,
    ::testing::Values(CountCase{1, FatType::kFat12}, CountCase{4084, FatType::kFat12},
                      CountCase{4085, FatType::kFat16}, CountCase{65524, FatType::kFat16},
                      CountCase{65525, std::nullopt}, CountCase{0, std::nullopt}),
    [](const auto& info) { return "Clusters" + std::to_string(info.param.clusters); });

struct SectorCase {
  uint16_t bytesPerSector;
  bool usable;
};
void PrintTo(const SectorCase& c, std::ostream* os) {
  *os << c.bytesPerSector << " bytes per sector";
}

class FatSectorSizeTest : public ::testing::TestWithParam<SectorCase> {};

TEST_P(FatSectorSizeTest, PowersOfTwoFrom512To4096) {
  std::unique_ptr<ByteSource> bytes = MemoryBytes(BootSectorFor(2000, GetParam().bytesPerSector));
  if (GetParam().usable) {
    EXPECT_EQ(ReadFatLayout(*bytes).ClusterBytes(), GetParam().bytesPerSector);
  } else {
    EXPECT_THROW(ReadFatLayout(*bytes), DosFailure);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FatSectorSizeTest,
                         ::testing::Values(SectorCase{512, true}, SectorCase{1024, true},
                                           SectorCase{2048, true}, SectorCase{4096, true},
                                           SectorCase{256, false}, SectorCase{8192, false},
                                           SectorCase{1536, false}, SectorCase{0, false}),
                         [](const auto& info) {
                           return "SectorOf" + std::to_string(info.param.bytesPerSector) + "Bytes";
                         });

}  // namespace
}  // namespace tav
