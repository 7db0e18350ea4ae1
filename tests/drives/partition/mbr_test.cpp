/*
 * Checks how the partitions of an MBR disk are read: the four slots from its first sector alone,
 * the logical drives by following the chain through the whole disk. The comparison and the printer
 * for Partition let a test compare whole lists and show the entries that differ.
 */
#include "drives/partition/mbr.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "drives/bytes/memory_bytes.h"
#include "support/fat_image_file.h"

namespace tav {

// Stands in tav, outside the unnamed namespace, so that the vector comparison finds it by the
// namespace of Partition.
bool operator==(const Partition& a, const Partition& b) {
  return a.number == b.number && a.kind == b.kind && a.firstSector == b.firstSector &&
         a.sectorCount == b.sectorCount;
}
void PrintTo(const Partition& p, std::ostream* os) {
  *os << "#" << p.number << " kind " << static_cast<int>(p.kind) << " at " << p.firstSector
      << " for " << p.sectorCount;
}

namespace {

MbrSector FirstSector(const std::vector<uint8_t>& image) {
  // The image must hold at least one sector, as copy_n does not check its length.
  MbrSector sector{};
  std::copy_n(image.begin(), sector.size(), sector.begin());
  return sector;
}

// mbrdisk: FAT12 and FAT16 in slots 1 and 2, the extended partition in slot 3, slot 4 unused; its
// chain of three boot records at sectors 12288, 16384 and 24576.
TEST(MbrTest, PrimarySlotsAreNumberedOneToFourAndUnusedOnesLeftOut) {
  const MbrSector mbr = FirstSector(test::FatFixtureBytes("mbrdisk"));
  EXPECT_TRUE(HasBootSignature(mbr));
  EXPECT_FALSE(IsProtectiveMbr(mbr));
  EXPECT_EQ(PrimaryPartitions(mbr),
            (std::vector<Partition>{{1, PartitionKind::kFat, 2048, 2048},
                                    {2, PartitionKind::kFat, 4096, 8192},
                                    {3, PartitionKind::kExtended, 12288, 20480}}));
}

TEST(MbrTest, LogicalDrivesAreNumberedFromFiveInChainOrder) {
  const std::vector<uint8_t> image = test::FatFixtureBytes("mbrdisk");
  std::unique_ptr<ByteSource> disk = MemoryBytes(image);
  const Partition extended = PrimaryPartitions(FirstSector(image))[2];
  // Places are absolute: each drive starts 2048 sectors after its own boot record, as 12288 + 2048
  // = 14336 and 24576 + 2048 = 26624.
  EXPECT_EQ(LogicalPartitions(*disk, extended, 512),
            (std::vector<Partition>{{5, PartitionKind::kFat, 14336, 2048},
                                    {6, PartitionKind::kFat, 18432, 6144},
                                    {7, PartitionKind::kFat, 26624, 2048}}));
}

TEST(MbrTest, AGptDiskHasAProtectiveRecord) {
  EXPECT_TRUE(IsProtectiveMbr(FirstSector(test::FatFixtureBytes("gpt"))));
  EXPECT_TRUE(IsProtectiveMbr(FirstSector(test::FatFixtureBytes("gpt4k"))));
}

}  // namespace
}  // namespace tav
