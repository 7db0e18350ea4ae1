/*
 * Changes a real directory tree behind an open host drive and checks which listings are served
 * again and which are read anew. Each test lists a directory first, so that the drive has
 * something cached, then alters the tree and lists again. The comparison with the earlier result
 * tells a reused listing from a fresh one.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sys/host_drive.h"
#include "sys/host_tree.h"

namespace tav {
namespace {

using test::FindEntry;
using test::List;

TEST(HostDriveCacheTest, UnchangedDirectoryIsServedAsTheSameListing) {
  test::HostTree tree;
  tree.Dir("sub");
  tree.File("sub/a.txt");
  auto drive = OpenHostDrive(tree.root());
  const auto first = List(*drive, {"SUB"});
  EXPECT_EQ(List(*drive, {"SUB"}), first);
  EXPECT_EQ(List(*drive, {}), List(*drive, {}));
  // A change in the parent leaves the unchanged child's listing as it was.
  tree.File("b.txt");
  EXPECT_EQ(List(*drive, {"SUB"}), first);
  EXPECT_NE(FindEntry(*List(*drive, {}), "B.TXT"), nullptr);
}

TEST(HostDriveCacheTest, ChangedDirectoryIsReadAgain) {
  test::HostTree tree;
  tree.Dir("sub");
  auto drive = OpenHostDrive(tree.root());
  const auto before = List(*drive, {"SUB"});
  // The earlier listing stays valid and unaltered: the change shows only in the result of the next
  // List call.
  tree.File("sub/new.txt");
  const auto after = List(*drive, {"SUB"});
  EXPECT_NE(after, before);
  EXPECT_EQ(FindEntry(*before, "NEW.TXT"), nullptr);
  EXPECT_NE(FindEntry(*after, "NEW.TXT"), nullptr);
  ASSERT_EQ(::unlink(tree.Path("sub/new.txt").c_str()), 0);
  EXPECT_EQ(FindEntry(*List(*drive, {"SUB"}), "NEW.TXT"), nullptr);
}

// An alias that moves to another host entry leads to that entry, not to the one it named before.
TEST(HostDriveCacheTest, PathFollowsAnAliasThatMovedToAnotherEntry) {
  test::HostTree tree;
  tree.Dir("long name b");
  tree.File("long name b/in-b.txt");
  auto drive = OpenHostDrive(tree.root());
  // With a single long name in the tree, "long name b" has the alias LONGNA~1. This lookup also
  // lets the drive remember where that alias leads.
  EXPECT_NE(FindEntry(*List(*drive, {"LONGNA~1"}), "IN-B.TXT"), nullptr);
  // The second directory takes over LONGNA~1 and pushes "long name b" to LONGNA~2, so a path
  // remembered by alias alone would now show the wrong directory.
  tree.Dir("long name a");
  tree.File("long name a/in-a.txt");
  EXPECT_NE(FindEntry(*List(*drive, {"LONGNA~1"}), "IN-A.TXT"), nullptr);
  EXPECT_NE(FindEntry(*List(*drive, {"LONGNA~2"}), "IN-B.TXT"), nullptr);
}

TEST(HostDriveCacheTest, DirectoryReplacedUnderTheSameNameIsReadAgain) {
  test::HostTree tree;
  tree.Dir("sub");
  tree.File("sub/old.txt");
  auto drive = OpenHostDrive(tree.root());
  const auto before = List(*drive, {"SUB"});
  tree.Dir("other");
  tree.File("other/new.txt");
  // The old directory has to move away first, since rename() does not replace a directory that
  // still has entries. Afterwards the path is the same but leads to another directory.
  ASSERT_EQ(std::rename(tree.Path("sub").c_str(), tree.Path("gone").c_str()), 0);
  ASSERT_EQ(std::rename(tree.Path("other").c_str(), tree.Path("sub").c_str()), 0);
  const auto after = List(*drive, {"SUB"});
  EXPECT_EQ(FindEntry(*after, "OLD.TXT"), nullptr);
  EXPECT_NE(FindEntry(*after, "NEW.TXT"), nullptr);
}

}  // namespace
}  // namespace tav
