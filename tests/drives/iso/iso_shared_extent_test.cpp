// CD records that give one block two lengths: two directories, each read by its own extent, so
// that a directory reads the same whatever was read before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/image/disk_image_drive.h"
#include "support/entry_lines.h"
#include "support/fat_image_file.h"
#include "support/iso_records.h"
#include "support/run_tav.h"

namespace tav::test {
namespace {

// Every entry of `dir` as a line, or the failure that reading it gave.
std::vector<std::string> LinesOf(Drive& drive, const DosPath& dir) {
  try {
    std::shared_ptr<const DirectoryListing> listing;
    if (drive.ReadDirectory(dir, listing) != PathStatus::kOk) return {"not found"};
    std::vector<std::string> lines;
    for (const DirEntry& entry : listing->entries) lines.push_back(DescribeEntry(entry));
    return lines;
  } catch (const DosFailure& failure) {
    return {"failure " + std::to_string(failure.code())};
  }
}

// EMPTY's record given DOCS's block with a length that cuts DOCS's records, or one that runs on
// into the next directory's records: a damaged directory, whether DOCS was read first or not;
// with DOCS's own length it is DOCS again.
TEST(IsoSharedExtentTest, ARecordGivenAnotherDirectorysBlockReadsTheSameInEitherOrder) {
  for (const uint32_t bytes : {100u, 4096u, 2048u}) {
    FatImageFile image("cdrom");
    IsoExtent docs = IsoDirectoryExtent(image, {"DOCS"});
    ASSERT_EQ(docs.bytes, 2048u);
    docs.bytes = bytes;
    RelinkIsoDirectory(image, {}, "EMPTY", docs);
    std::unique_ptr<Drive> docsFirst = OpenDiskImageDrive(image.path());
    const std::vector<std::string> docsLines = LinesOf(*docsFirst, {"DOCS"});
    const std::vector<std::string> afterDocs = LinesOf(*docsFirst, {"EMPTY"});
    std::unique_ptr<Drive> alone = OpenDiskImageDrive(image.path());
    EXPECT_EQ(LinesOf(*alone, {"EMPTY"}), afterDocs) << bytes;
    if (bytes == 2048) {
      EXPECT_EQ(afterDocs, docsLines);
    } else {
      EXPECT_EQ(afterDocs, std::vector<std::string>{"failure 57"});
    }
  }
}

TEST(IsoSharedExtentTest, AWalkEndsAtARecordThatCutsAnotherDirectorysRecords) {
  FatImageFile image("cdrom");
  IsoExtent docs = IsoDirectoryExtent(image, {"DOCS"});
  docs.bytes = 100;
  RelinkIsoDirectory(image, {}, "EMPTY", docs);
  TestMachine machine;
  machine.SetDrive('A', OpenDiskImageDrive(image.path()));
  const RunResult run = RunTav(machine, "A:\\ /E");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.bytes.find("Directory of A:\\DOCS\\DEEPER\\DEEPEST"), std::string::npos);
  // EMPTY's heading, then the trap: none of DOCS's entries under it.
  const size_t empty = run.bytes.find("Directory of A:\\EMPTY");
  ASSERT_NE(empty, std::string::npos) << run.bytes;
  EXPECT_EQ(run.bytes.find("DEEPER", empty), std::string::npos) << run.bytes;
  EXPECT_TRUE(run.bytes.ends_with("Fatal error: general failure (code 57)\r\n")) << run.bytes;
}

}  // namespace
}  // namespace tav::test
