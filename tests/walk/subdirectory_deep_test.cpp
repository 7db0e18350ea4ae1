// A tree 10,000 levels deep is walked to its bottom by "/E" and "/DT" without running out of
// stack: the walk keeps its levels on the heap.
#include <gtest/gtest.h>

#include "support/run_tav.h"
#include "support/stored_name_drive.h"
#include "support/walk_expect.h"

namespace tav::test {
namespace {

constexpr int kDepth = 10'000;

// Where two long outputs part, with a little of each from there.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return "outputs of " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         " bytes part at " + std::to_string(at) + ": \"" + actual.substr(at, 60) + "\" against \"" +
         expected.substr(at, 60) + "\"";
}

// \D, \D\D, ... down to kDepth levels, with one file at the bottom, held in memory. Each kind of
// directory is one listing, handed out for every directory of that kind as a drive hands out
// the same listing for an unchanged directory; building it costs nothing at any depth.
class ChainDrive : public StoredNameDrive {
 public:
  ChainDrive()
      : root_(Listing({Directory("D")})),
        inner_(Listing({Directory("."), Directory(".."), Directory("D")})),
        bottom_(Listing({Directory("."), Directory(".."),
                         DirEntry{"BOTTOM.TXT", attr::kArchive, 7, kDefaultDate, kDefaultTime}})) {}

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    // Every name on the drive is D, so a path is told by its depth alone.
    if (dir.size() > kDepth) return PathStatus::kNotFound;
    listing = dir.empty() ? root_ : dir.size() == kDepth ? bottom_ : inner_;
    return PathStatus::kOk;
  }
  DiskFigures DiskSpace() override { return kWalkFigures; }
  std::optional<DirEntry> VolumeLabelEntry() override { return std::nullopt; }
  DriveTraits Traits() override { return {}; }

 private:
  static DirEntry Directory(std::string name) {
    return DirEntry{std::move(name), attr::kDirectory, 0, kDefaultDate, kDefaultTime};
  }
  static std::shared_ptr<const DirectoryListing> Listing(std::vector<DirEntry> entries) {
    auto listing = std::make_shared<DirectoryListing>();
    listing->entries = std::move(entries);
    return listing;
  }

  std::shared_ptr<const DirectoryListing> root_, inner_, bottom_;
};

RunResult RunOnChain(const std::string& commandLine) {
  TestMachine machine;
  machine.SetDrive('C', std::make_unique<ChainDrive>());
  return RunTav(machine, commandLine);
}

TEST(SubdirectoryDeepTest, TreeLinesReachTheBottom) {
  const RunResult result = RunOnChain("/DT");

  std::string expected = Lines({NoLabelLine(), "C:\\"});
  std::string path;
  for (int level = 0; level < kDepth; ++level) {
    path += "\\D";
    // A path longer than the rest of the line after "C:" starts on a line of its own.
    expected += "C:" + std::string(path.size() > 78 ? "\r\n" : "") + path + "\r\n";
  }
  expected += Lines(SummaryLines("", kDepth + 1, "Directories"));
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.bytes == expected) << FirstDifference(result.bytes, expected);
}

// The full-path form names the directory that is current when the bottom file is listed: all
// 10,000 changes of directory happened, and nothing else is listed on the way.
TEST(SubdirectoryDeepTest, WalkListsTheBottomFileFromTheBottom) {
  const RunResult result = RunOnChain("/E /B");

  std::string path;
  for (int level = 0; level < kDepth; ++level) path += "\\D";
  const std::string expected = "C:" + path + "\\BOTTOM.TXT  \r\n";
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.bytes == expected) << FirstDifference(result.bytes, expected);
}

}  // namespace
}  // namespace tav::test
