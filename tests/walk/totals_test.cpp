// The byte sums, the space used on the target drive and the entry count of a pass.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/listing_fixture.h"
#include "support/stored_name_drive.h"

namespace tav::test {
namespace {

// Checks the summary figures of a pass against exact output: bytes listed, space those bytes take
// in whole clusters, and the number of entries. One test varies the cluster size and the target
// drive over four boundary sizes, and two others push the byte sums and the count past the range
// of small signed integers. The volume line and the heading are each 79 columns wide; the heading
// has no line end, because every row after it begins with one.
const std::string kNoLabel = Sp(26) + "Drive C: has no volume name" + Sp(26) + kCrLf;
const std::string kRootHeading = Sp(32) + "Directory of C:\\" + Sp(31);

// Four files in the root of C:, from empty to one byte past a 4,096-byte cluster.
void AddClusterFiles(TestMachine& machine, const DiskFigures& figures) {
  MemoryDrive& c = machine.Drive('C');
  c.SetFigures(figures);
  // The sizes sit on the edges of rounding up: nothing takes no cluster, one byte takes a whole
  // one, 4,096 fills one exactly and 4,097 needs a second. Together they are 8,194 bytes.
  c.AddFile("\\E.BIN", 0);
  c.AddFile("\\ONE.BIN", 1);
  c.AddFile("\\FULL.BIN", 4096);
  c.AddFile("\\OVER.BIN", 4097);
  machine.platform.freeMemory = 500'000;
}

TEST(SpaceUsedTest, WholeClustersOnTheTargetDrive) {
  const struct {
    const char* name;
    // A cluster is sectors times bytes: 8 x 512 is 4,096, so 4,097 bytes use 8,192. With 0 sectors
    // there is no cluster to round to and the file's own size is expected.
    uint32_t sectors, bytes;  // the target drive's cluster
    const char* target;
    const char* used[4];
    // Start of the first summary line, padded to 29 columns, where the drive total begins. The
    // figure in brackets is the sum of the used values: 512 + 4,096 + 4,608 = 9,216 for D:.
    std::string first;
  } cases[] = {
      {"4,096-byte clusters",
       8,
       512,
       "",
       {"0", "4,096", "4,096", "8,192"},
       "8,194 (16,384) Bytes" + Sp(9)},
      {"65,536-byte clusters",
       128,
       512,
       "",
       {"0", "65,536", "65,536", "65,536"},
       "8,194 (196,608) Bytes" + Sp(8)},
      {"no cluster size", 0, 512, "", {"0", "1", "4,096", "4,097"}, "8,194 (8,194) Bytes" + Sp(10)},
      {"target D: with 512-byte clusters",
       1,
       512,
       "}D:",
       {"0", "512", "4,096", "4,608"},
       "8,194 (9,216) Bytes" + Sp(10)},
  };
  for (const auto& c : cases) {
    TestMachine machine;
    const bool onD = c.target[0] != '\0';
    // When D: is the target, C: keeps 4,096-byte clusters, so rounding by the wrong drive would
    // show: ONE.BIN would use 4,096 instead of 512.
    AddClusterFiles(machine, {onD ? 8u : c.sectors, 512, 20'000'000, 5'000'000});
    if (onD) machine.Drive('D').SetFigures({c.sectors, c.bytes, 20'000'000, 5'000'000});
    const RunResult run = RunTav(machine, std::string("/Z ") + c.target);
    const std::string drive = onD ? "D:" : "C:";
    const char* names[] = {"E        BIN", "ONE      BIN", "FULL     BIN", "OVER     BIN"};
    const char* sizes[] = {"         0", "         1", "     4,096", "     4,097"};
    std::string expected = kNoLabel + kRootHeading;
    for (int i = 0; i < 4; ++i) {
      const std::string used = c.used[i];
      // The used figure is right-aligned in 11 columns, so "8,192" gets six spaces before it and
      // "65,536" five.
      expected += kCrLf + std::string(names[i]) + sizes[i] + "   3-07-94  2:05p" + kBar + " ->" +
                  Sp(11 - static_cast<int>(used.size())) + used + " Bytes used on drive " + drive;
    }
    expected += kCrLf + c.first + DocsDriveTotal() + Sp(6) + " 4  Files" + Sp(14) + DocsDriveFree();
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.bytes, expected) << c.name;
  }
}

// Three files of 1,000,000,000 bytes: the sums pass 2 GiB and are written in full, grouped; the
// memory total has no room left on the first line and gives way.
TEST(ByteSumsTest, SumsBeyondThirtyTwoBits) {
  TestMachine machine;
  AddDocsTree(machine);
  MemoryDrive& c = machine.Drive('C');
  // Two files still fit a signed 32-bit sum, whose top is 2,147,483,647; the third takes it past.
  // Each file needs 244,141 clusters of 4,096 bytes, that is 1,000,001,536, and three of them make
  // the 3,000,004,608 in brackets. The count of 5 includes "." and "..".
  for (const char* name : {"\\HUGE\\A.BIN", "\\HUGE\\B.BIN", "\\HUGE\\C.BIN"}) {
    c.AddFile(name, 1'000'000'000);
  }
  const RunResult run = RunTav(machine, "\\HUGE -L");
  EXPECT_EQ(run.bytes,
            "                      Volume label of drive C: is : MYDISK                     \r\n"
            "                              Directory of C:\\HUGE                             \r\n"
            "3,000,000,000 (3,000,004,608) Bytes 20,000,000 disk bytes total \r\n"
            "       5  Files               5,000,000 disk bytes free   570,624 bytes free \r\n");
}

// A root directory of many empty files, built once, without a volume label.
class ManyFilesDrive : public StoredNameDrive {
 public:
  explicit ManyFilesDrive(int count) : listing_(std::make_shared<DirectoryListing>()) {
    for (int i = 0; i < count; ++i) {
      // Adding 100000 and dropping the first digit pads the number to five digits: 7 gives F00007.
      // Names stay unique up to a count of 100,000.
      listing_->entries.push_back({"F" + std::to_string(100000 + i).substr(1), attr::kArchive, 0,
                                   kDefaultDate, kDefaultTime});
    }
  }
  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    if (!dir.empty()) return PathStatus::kNotFound;
    // Each read shares the one listing instead of copying its entries; the caller gets it as
    // const.
    listing = listing_;
    return PathStatus::kOk;
  }
  DiskFigures DiskSpace() override { return {8, 512, 20'000'000, 5'000'000}; }
  std::optional<DirEntry> VolumeLabelEntry() override { return std::nullopt; }
  DriveTraits Traits() override { return {}; }

 private:
  std::shared_ptr<DirectoryListing> listing_;
};

TEST(EntryCountTest, CountsBeyondSixteenBits) {
  TestMachine machine;
  // 33,000 is past 32,767, the top of a signed 16-bit count, which would wrap to -32,536. This
  // root holds no "." or "..", so the count is the files alone, and unlike the byte figures it is
  // printed without grouping.
  machine.SetDrive('C', std::make_unique<ManyFilesDrive>(33'000));
  machine.platform.freeMemory = 500'000;
  const RunResult run = RunTav(machine, "-L");
  EXPECT_EQ(run.bytes,
            "                          Drive C: has no volume name                          \r\n"
            "                                Directory of C:\\                               \r\n"
            "0 (0) Bytes                  20,000,000 disk bytes total  640K total DOS memory\r\n"
            "       33000  Files           5,000,000 disk bytes free   570,624 bytes free \r\n");
}

}  // namespace
}  // namespace tav::test
