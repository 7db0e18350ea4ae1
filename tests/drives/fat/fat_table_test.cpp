#include "drives/fat/fat_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "dos/failure.h"
#include "support/case_name.h"
#include "support/failure_of.h"

namespace tav {
namespace {

// An image in memory that counts what is read of it.
class CountedBytes final : public ByteSource {
 public:
  explicit CountedBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  uint64_t Size() const override { return bytes_.size(); }
  void ReadAt(uint64_t offset, uint8_t* buffer, size_t length) override {
    if (!Holds(offset, length)) throw DosFailure(failure::kGeneralFailure);
    std::memcpy(buffer, bytes_.data() + offset, length);
    bytesRead += length;
    longestRead = std::max(longestRead, length);
  }

  uint64_t bytesRead = 0;
  size_t longestRead = 0;

 private:
  std::vector<uint8_t> bytes_;
};

constexpr uint64_t kFatOffset = 1024;
// No read of the table is longer: less than the FAT32 case's FAT, far less than the gigabyte of a
// large volume's.
constexpr size_t kLongestBoundedRead = 1 << 20;

// The value stored for a cluster: every third one free, the others spread over the entry's bits;
// FAT32's top four bits are set, as they are not part of the entry.
uint32_t Stored(FatType type, uint32_t cluster) {
  if (cluster % 3 == 0) return 0;
  const uint32_t value = cluster * 2654435761u;
  switch (type) {
    case FatType::kFat12:
      return (value >> 20) | 1;
    case FatType::kFat16:
      return (value >> 16) | 1;
    case FatType::kFat32:
      return value | 0xF0000001;
  }
  return 0;
}

uint32_t Expected(FatType type, uint32_t cluster) {
  return type == FatType::kFat32 ? Stored(type, cluster) & 0x0FFFFFFF : Stored(type, cluster);
}

struct TableCase {
  const char* name;
  FatType type;
  uint32_t clusterCount;
  bool keptWhole;  // whether the blocks the table keeps hold the whole FAT
};
void PrintTo(const TableCase& c, std::ostream* os) {
  const char* const kinds[] = {"FAT12", "FAT16", "FAT32"};
  *os << kinds[static_cast<int>(c.type)] << " of " << c.clusterCount << " clusters"
      << (c.keptWhole ? ", kept whole" : ", larger than what is kept");
}

// A FAT of the case's kind after kFatOffset bytes, its entries as Stored gives them, and its
// layout.
struct FatImage {
  FatLayout layout;
  std::vector<uint8_t> bytes;
};

FatImage MakeFat(const TableCase& c) {
  FatImage image;
  image.layout.type = c.type;
  image.layout.clusterCount = c.clusterCount;
  image.layout.fatOffset = kFatOffset;
  const uint64_t entries = uint64_t{c.clusterCount} + 2;
  const uint64_t bits = c.type == FatType::kFat12 ? 12 : c.type == FatType::kFat16 ? 16 : 32;
  image.layout.fatBytes = (entries * bits + 7) / 8;
  image.bytes.assign(kFatOffset + image.layout.fatBytes, 0);
  uint8_t* fat = image.bytes.data() + kFatOffset;
  for (uint32_t cluster = 2; cluster < entries; ++cluster) {
    const uint32_t value = Stored(c.type, cluster);
    if (c.type == FatType::kFat12) {
      uint8_t* at = fat + cluster + cluster / 2;
      if ((cluster & 1) != 0) {
        at[0] = static_cast<uint8_t>((at[0] & 0x0F) | (value << 4));
        at[1] = static_cast<uint8_t>(value >> 4);
      } else {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>((at[1] & 0xF0) | (value >> 8));
      }
    } else {
      for (uint64_t byte = 0; byte < bits / 8; ++byte) {
        fat[cluster * bits / 8 + byte] = static_cast<uint8_t>(value >> (8 * byte));
      }
    }
  }
  return image;
}

class FatTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(FatTableTest, EveryEntryReadsAsStoredAcrossTheBlocks) {
  FatImage image = MakeFat(GetParam());
  CountedBytes source(image.bytes);
  FatTable table(source, image.layout);
  for (uint32_t cluster = 2; cluster < GetParam().clusterCount + 2; ++cluster) {
    ASSERT_EQ(table.Entry(cluster), Expected(GetParam().type, cluster)) << "cluster " << cluster;
  }
  EXPECT_LE(source.longestRead, kLongestBoundedRead);
}

TEST_P(FatTableTest, TheFreeCountReadsTheFatOnceInBoundedPieces) {
  FatImage image = MakeFat(GetParam());
  CountedBytes source(image.bytes);
  FatTable table(source, image.layout);
  uint32_t free = 0;
  for (uint32_t cluster = 2; cluster < GetParam().clusterCount + 2; ++cluster) {
    if (Expected(GetParam().type, cluster) == 0) ++free;
  }
  EXPECT_EQ(table.CountFree(), free);
  EXPECT_EQ(source.bytesRead, image.layout.fatBytes);
  EXPECT_LE(source.longestRead, kLongestBoundedRead);
}

// What a chain comes back to is not read again, while the table keeps only a few blocks: after
// every entry of a large FAT was read, the first entries are read from the image again.
TEST_P(FatTableTest, RecentBlocksAreKeptAndOldOnesLetGo) {
  FatImage image = MakeFat(GetParam());
  CountedBytes source(image.bytes);
  FatTable table(source, image.layout);
  table.Entry(2);
  const uint64_t firstRead = source.bytesRead;
  table.Entry(3);
  table.Entry(2);
  EXPECT_EQ(source.bytesRead, firstRead);
  for (uint32_t cluster = 2; cluster < GetParam().clusterCount + 2; ++cluster) table.Entry(cluster);
  const uint64_t wholeRead = source.bytesRead;
  table.Entry(2);
  EXPECT_EQ(source.bytesRead == wholeRead, GetParam().keptWhole);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FatTableTest,
                         ::testing::Values(TableCase{"Fat12", FatType::kFat12, 4084, true},
                                           TableCase{"Fat16", FatType::kFat16, 65524, true},
                                           TableCase{"Fat32", FatType::kFat32, 400000, false}),
                         test::CaseName());

// The image must hold the whole FAT before anything of it is believed.
TEST(FatTableTest, AFatThatTheImageCutsOffIsBadMedia) {
  FatImage image = MakeFat({"Fat32", FatType::kFat32, 400000, false});
  image.bytes.resize(image.bytes.size() - 1);
  CountedBytes source(image.bytes);
  FatTable table(source, image.layout);
  EXPECT_EQ(test::FailureOf([&] { table.Entry(2); }), failure::kGeneralFailure);
  EXPECT_EQ(test::FailureOf([&] { table.CountFree(); }), failure::kGeneralFailure);
  EXPECT_EQ(source.bytesRead, 0u);
}

}  // namespace
}  // namespace tav
