// A Windows directory's identity as the drive tells it: the volume's serial number and the file id
// that its listings show, the same in its parent's listing as in its own and kept when it is
// renamed, so that a walk knows a directory whatever it is named.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/drive.h"
#include "drives/win32/drive.h"
#include "support/win32/win_tree.h"

namespace tav {
namespace {

class Win32DirectoryIdTest : public ::testing::Test {
 protected:
  Win32DirectoryIdTest() {
    for (const char* dir : {"sub", "sub\\deeper", "other"}) tree_.Dir(dir);
    tree_.File("plain.txt", "four");
    tree_.File("sub\\inner.txt", "inner");
    // In the past, so that a rename in the root, or a directory made in place of sub, is seen as
    // a change whatever the grain of the clock.
    for (const char* dir : {"", "sub"}) tree_.Stamp(dir, 1994, 3, 7, 14, 5, 8);
  }

  std::shared_ptr<const DirectoryListing> Listing(const DosPath& dir) {
    std::shared_ptr<const DirectoryListing> listing;
    EXPECT_EQ(drive_.ReadDirectory(dir, listing), PathStatus::kOk);
    return listing ? listing : std::make_shared<const DirectoryListing>();
  }

  // The identity `listing` gives the entry `name`; none for an entry it gives none.
  static std::optional<DirectoryId> IdIn(const DirectoryListing& listing, const std::string& name) {
    for (const SubdirectoryId& known : listing.subdirectoryIds) {
      if (listing.entries.at(known.entry).name == name) return known.id;
    }
    return std::nullopt;
  }

  std::optional<DirectoryId> FoundId(DosPath dir) {
    EXPECT_EQ(drive_.FindDirectory(dir), PathStatus::kOk);
    return drive_.FoundDirectoryId();
  }

  test::WinTree tree_;
  Win32Drive drive_{tree_.root()};
};

// Files, "." and ".." have none; every directory has its own.
TEST_F(Win32DirectoryIdTest, ASubdirectoryHasInItsParentsListingTheIdOfItsOwn) {
  const auto root = Listing({});
  const auto sub = Listing({"SUB"});
  const auto deeper = Listing({"SUB", "DEEPER"});
  const auto other = Listing({"OTHER"});
  ASSERT_TRUE(root->id && sub->id && deeper->id && other->id);

  EXPECT_EQ(IdIn(*root, "SUB"), sub->id);
  EXPECT_EQ(IdIn(*root, "OTHER"), other->id);
  EXPECT_EQ(IdIn(*sub, "DEEPER"), deeper->id);
  EXPECT_EQ(root->subdirectoryIds.size(), 2u);
  EXPECT_EQ(sub->subdirectoryIds.size(), 1u);
  const std::vector<DirectoryId> ids = {*root->id, *sub->id, *deeper->id, *other->id};
  for (size_t a = 0; a < ids.size(); ++a) {
    for (size_t b = a + 1; b < ids.size(); ++b) EXPECT_NE(ids[a], ids[b]) << a << " and " << b;
  }
  EXPECT_EQ(FoundId({}), root->id);
  EXPECT_EQ(FoundId({"sub", "deeper"}), deeper->id);
}

// A directory made under the old name is another directory.
TEST_F(Win32DirectoryIdTest, ARenamedDirectoryKeepsItsIdAndItsOldNameNowNamesAnother) {
  const std::optional<DirectoryId> before = Listing({"SUB"})->id;
  ASSERT_TRUE(before);
  tree_.Rename("sub", "moved");
  tree_.Dir("sub");

  const auto root = Listing({});
  EXPECT_EQ(IdIn(*root, "MOVED"), before);
  EXPECT_EQ(Listing({"MOVED"})->id, before);
  EXPECT_EQ(FoundId({"MOVED"}), before);
  const std::optional<DirectoryId> fresh = Listing({"SUB"})->id;
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, before);
  EXPECT_EQ(IdIn(*root, "SUB"), fresh);
  EXPECT_EQ(FoundId({"SUB"}), fresh);
}

}  // namespace
}  // namespace tav
