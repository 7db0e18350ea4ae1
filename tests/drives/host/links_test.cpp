/*
 * Checks how symbolic links look on a host drive and where paths through them lead. One tree
 * serves all the tests, with links to a file, to a directory, to nothing, to an ancestor and to
 * another link. A link to a file takes on the file's figures, while the remaining kinds are listed
 * as system entries without the directory bit. Such a path still resolves when it is named, yet a
 * program that walks directory entries does not enter it, which keeps a link to an ancestor from
 * causing an endless walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "dos/types.h"
#include "drives/host/drive.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

using test::FindEntry;
using test::List;
using test::NamesOf;

// The two times are years apart, so a date alone tells whether an entry shows its target's time or
// its own.
constexpr time_t kTargetTime = 1262304000;  // 2010
constexpr time_t kLinkTime = 1577836800;    // 2020

class HostDriveLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    tree_.File("data.bin", 1234);
    tree_.Time("data.bin", kTargetTime);
    tree_.Dir("sub");
    tree_.File("sub/inner.txt");
    tree_.Link("data.bin", "tofile");
    tree_.Link("sub", "todir");
    tree_.Link("nowhere", "dangling");
    // Link targets are relative to the directory holding the link: sub/up leads to the tree's
    // root, and sub/chain goes through tofile to data.bin.
    tree_.Link("..", "sub/up");
    tree_.Link("../tofile", "sub/chain");
    for (const char* link : {"tofile", "todir", "dangling"}) tree_.Time(link, kLinkTime);
    drive_ = OpenHostDrive(tree_.root());
  }

  test::HostTree tree_;
  std::unique_ptr<HostDrive> drive_;
};

TEST_F(HostDriveLinksTest, LinkToFileIsListedAsTheFile) {
  const auto listing = List(*drive_, {});
  const DirEntry* link = FindEntry(*listing, "TOFILE");
  const DirEntry* file = FindEntry(*listing, "DATA.BIN");
  ASSERT_NE(link, nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(link->attributes, attr::kArchive);
  EXPECT_EQ(link->size, 1234u);
  EXPECT_EQ(link->date, file->date);
  EXPECT_EQ(link->time, file->time);
  // A link to a link to a file is the file too.
  EXPECT_EQ(FindEntry(*List(*drive_, {"SUB"}), "CHAIN")->size, 1234u);
}

TEST_F(HostDriveLinksTest, LinksToDirectoriesAndDanglingLinksAreSystemEntriesWithTheirOwnTime) {
  const auto listing = List(*drive_, {});
  const DirEntry* file = FindEntry(*listing, "DATA.BIN");
  for (const char* name : {"TODIR", "DANGLING"}) {
    const DirEntry* link = FindEntry(*listing, name);
    ASSERT_NE(link, nullptr) << name;
    EXPECT_EQ(link->attributes, attr::kSystem) << name;
    EXPECT_EQ(link->size, 0u) << name;
    EXPECT_NE(link->date, file->date) << name;
  }
  // Both links were given the same time, so equal dates show that each uses its own.
  EXPECT_EQ(FindEntry(*listing, "TODIR")->date, FindEntry(*listing, "DANGLING")->date);
}

TEST_F(HostDriveLinksTest, PathsThroughLinksToDirectoriesResolve) {
  EXPECT_EQ(NamesOf(*List(*drive_, {"TODIR"})), NamesOf(*List(*drive_, {"SUB"})));
  // Through a link to an ancestor, as deep as the path says.
  const auto again = List(*drive_, {"SUB", "UP", "SUB", "UP"});
  // Each UP returns to the root, so the path ends there and shows DATA.BIN.
  EXPECT_NE(FindEntry(*again, "DATA.BIN"), nullptr);
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive_->ReadDirectory({"DANGLING"}, listing), PathStatus::kNotFound);
  EXPECT_EQ(drive_->ReadDirectory({"TOFILE"}, listing), PathStatus::kNotFound);
  DosPath up = {"SUB", "UP"};
  EXPECT_EQ(drive_->FindDirectory(up), PathStatus::kOk);
}

// A walk that descends every directory entry ends, and meets every directory once.
TEST_F(HostDriveLinksTest, WalkOverDirectoryEntriesNeverGoesThroughALink) {
  // A multiset keeps repeats, so a directory met twice would fail the final comparison.
  std::multiset<std::string> visited;
  std::function<void(const DosPath&)> walk = [&](const DosPath& dir) {
    std::string text;
    for (const std::string& part : dir) text += "\\" + part;
    visited.insert(text);
    // The bound stops a runaway walk. The assertion returns from the current call alone, but the
    // set never shrinks, so later calls stop at once too.
    ASSERT_LT(visited.size(), 10u);
    for (const DirEntry& entry : List(*drive_, dir)->entries) {
      // The dot entries carry the directory bit, and following "." would walk the same directory
      // again.
      if (entry.name == "." || entry.name == "..") continue;
      if ((entry.attributes & attr::kDirectory) == 0) continue;
      DosPath below = dir;
      below.push_back(entry.name);
      walk(below);
    }
  };
  walk({});
  EXPECT_EQ(visited, (std::multiset<std::string>{"", "\\SUB"}));
}

}  // namespace
}  // namespace tav
