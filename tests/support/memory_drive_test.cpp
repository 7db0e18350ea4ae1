/*
 * Tests MemoryDrive in two ways: the parameterised DriveConformance suite runs on a drive filled
 * from kConformanceTree, and separate tests cover implicit parents, the identity of listings, the
 * dot in labels and failures set on purpose.
 */
#include "support/memory_drive.h"

#include <gmock/gmock.h>

#include "dos/failure.h"
#include "support/conformance_tree.h"
#include "support/drive_conformance.h"
#include "support/failure_of.h"

namespace tav::test {
namespace {

std::unique_ptr<Drive> MemoryConformanceDrive() {
  auto drive = std::make_unique<MemoryDrive>();
  for (const ConformanceEntry& entry : kConformanceTree) {
    // AddDirectory throws for a directory that already exists, even one made as a parent, so the
    // table has to name a directory before anything below it.
    if (entry.attributes & attr::kDirectory) {
      drive->AddDirectory(entry.path, entry.attributes, DateOf(entry), TimeOf(entry));
    } else {
      drive->AddFile(entry.path, entry.size, entry.attributes, DateOf(entry), TimeOf(entry));
    }
  }
  drive->SetLabel(kConformanceLabel);
  return drive;
}

INSTANTIATE_TEST_SUITE_P(Memory, DriveConformance,
                         testing::Values(ConformanceDrive{"Memory", MemoryConformanceDrive, true}),
                         ConformanceName);

std::vector<std::string> Names(MemoryDrive& drive, std::string_view path) {
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive.ReadDirectory(SplitPath(path), listing), PathStatus::kOk);
  std::vector<std::string> names;
  // EXPECT_EQ lets the test continue after a mismatch, so a listing that was never set must not be
  // dereferenced.
  if (listing) {
    for (const DirEntry& entry : listing->entries) names.push_back(entry.name);
  }
  return names;
}

TEST(MemoryDriveTest, ParentsAreMadeAndEntriesKeepInsertionOrder) {
  MemoryDrive drive;
  drive.AddFile("\\Z.TXT", 1);
  drive.AddFile("\\SUB\\DEEP\\B.TXT", 2);
  drive.AddFile("\\SUB\\A.TXT", 3);
  EXPECT_THAT(Names(drive, "\\"), testing::ElementsAre("Z.TXT", "SUB"));
  // DEEP precedes A.TXT because adding B.TXT created it first; SUB likewise takes its place in the
  // root at that moment and is not entered again for A.TXT.
  EXPECT_THAT(Names(drive, "\\SUB"), testing::ElementsAre(".", "..", "DEEP", "A.TXT"));
  EXPECT_THAT(Names(drive, "\\SUB\\DEEP"), testing::ElementsAre(".", "..", "B.TXT"));
  EXPECT_THROW(drive.AddFile("\\SUB\\A.TXT", 1), std::logic_error);
}

TEST(MemoryDriveTest, ListingStaysTheSameObjectUntilItsDirectoryChanges) {
  MemoryDrive drive;
  drive.AddFile("\\SUB\\A.TXT", 1);
  std::shared_ptr<const DirectoryListing> first, again, changed, other;
  drive.ReadDirectory({}, first);
  drive.ReadDirectory({}, again);
  EXPECT_EQ(first, again);
  // SUB is read before the root changes, so that the last check can show that adding B.TXT
  // replaced the root's listing alone.
  drive.ReadDirectory({"SUB"}, other);
  drive.AddFile("\\B.TXT", 1);
  drive.ReadDirectory({}, changed);
  EXPECT_NE(first, changed);
  EXPECT_EQ(first->entries.size(), 1u);  // what was handed out does not change under its holder
  std::shared_ptr<const DirectoryListing> otherAgain;
  drive.ReadDirectory({"SUB"}, otherAgain);
  EXPECT_EQ(other, otherAgain);
}

TEST(MemoryDriveTest, LabelLongerThanEightCharactersGetsADot) {
  MemoryDrive drive;
  EXPECT_FALSE(drive.VolumeLabelEntry());
  drive.SetLabel("MYDISK");
  EXPECT_EQ(drive.VolumeLabelEntry()->name, "MYDISK");
  // A second call replaces the label, and eleven characters is the longest that passes uncut.
  drive.SetLabel("ABCDEFGHIJK");
  EXPECT_EQ(drive.VolumeLabelEntry()->name, "ABCDEFGH.IJK");
  EXPECT_EQ(drive.VolumeLabelEntry()->attributes, attr::kVolume);
}

TEST(MemoryDriveTest, FailuresAreThrownOrReportedAsAsked) {
  MemoryDrive drive;
  drive.AddDirectory("\\LOCKED");
  drive.FailPath("\\LOCKED", PathStatus::kAccessDenied);
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive.ReadDirectory({"LOCKED"}, listing), PathStatus::kAccessDenied);
  // The failure set for LOCKED does not spread to other paths, so a missing directory still
  // reports kNotFound.
  EXPECT_EQ(drive.ReadDirectory({"MISSING"}, listing), PathStatus::kNotFound);
  drive.FailAll(failure::kNotReady);
  // With the whole medium failing, each access must throw the code; a directory read does so too
  // instead of returning a status.
  for (const auto& access : std::vector<std::function<void()>>{
           [&] { drive.ReadDirectory({}, listing); }, [&] { drive.DiskSpace(); },
           [&] { drive.VolumeLabelEntry(); }}) {
    EXPECT_EQ(FailureOf(access), failure::kNotReady);
  }
  drive.FailAll(0);
  // Code 0 ends the general failure, and the root was never given one of its own, so it can be
  // read again.
  EXPECT_EQ(drive.ReadDirectory({}, listing), PathStatus::kOk);
}

}  // namespace
}  // namespace tav::test
