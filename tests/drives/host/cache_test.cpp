#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "drives/host/drive.h"
#include "support/posix/host_tree.h"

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
  tree.File("sub/new.txt");
  const auto after = List(*drive, {"SUB"});
  EXPECT_NE(after, before);
  EXPECT_EQ(FindEntry(*before, "NEW.TXT"), nullptr);
  EXPECT_NE(FindEntry(*after, "NEW.TXT"), nullptr);
  ASSERT_EQ(::unlink(tree.Path("sub/new.txt").c_str()), 0);
  EXPECT_EQ(FindEntry(*List(*drive, {"SUB"}), "NEW.TXT"), nullptr);
}

// The same changes in the root and two levels down, where the drive goes on from the path it
// resolved before instead of from the root.
struct ChangePlace {
  std::string host;  // "" or "a/b/", below the drive's directory
  DosPath dos;
};
void PrintTo(const ChangePlace& c, std::ostream* os) {
  *os << (c.host.empty() ? std::string("the drive's root") : c.host);
}

class HostDriveChangeTest : public ::testing::TestWithParam<ChangePlace> {
 protected:
  void SetUp() override {
    if (!GetParam().host.empty()) {
      tree_.Dir("a");
      tree_.Dir("a/b");
    }
  }
  std::string Host(const std::string& relative) const { return GetParam().host + relative; }
  DosPath Dos(const std::string& name) const {
    DosPath path = GetParam().dos;
    path.push_back(name);
    return path;
  }

  test::HostTree tree_;
};

// An alias that moves to another host entry leads to that entry, not to the one it named before.
TEST_P(HostDriveChangeTest, PathFollowsAnAliasThatMovedToAnotherEntry) {
  tree_.Dir(Host("long name b"));
  tree_.File(Host("long name b/in-b.txt"));
  auto drive = OpenHostDrive(tree_.root());
  EXPECT_NE(FindEntry(*List(*drive, Dos("LONGNA~1")), "IN-B.TXT"), nullptr);
  tree_.Dir(Host("long name a"));
  tree_.File(Host("long name a/in-a.txt"));
  EXPECT_NE(FindEntry(*List(*drive, Dos("LONGNA~1")), "IN-A.TXT"), nullptr);
  EXPECT_NE(FindEntry(*List(*drive, Dos("LONGNA~2")), "IN-B.TXT"), nullptr);
}

TEST_P(HostDriveChangeTest, DirectoryReplacedUnderTheSameNameIsReadAgain) {
  tree_.Dir(Host("sub"));
  tree_.File(Host("sub/old.txt"));
  auto drive = OpenHostDrive(tree_.root());
  const auto before = List(*drive, Dos("SUB"));
  tree_.Dir(Host("other"));
  tree_.File(Host("other/new.txt"));
  ASSERT_EQ(std::rename(tree_.Path(Host("sub")).c_str(), tree_.Path(Host("gone")).c_str()), 0);
  ASSERT_EQ(std::rename(tree_.Path(Host("other")).c_str(), tree_.Path(Host("sub")).c_str()), 0);
  const auto after = List(*drive, Dos("SUB"));
  EXPECT_EQ(FindEntry(*after, "OLD.TXT"), nullptr);
  EXPECT_NE(FindEntry(*after, "NEW.TXT"), nullptr);
}

// A directory removed while the drive still holds the path to it is gone at the next access.
TEST_P(HostDriveChangeTest, RemovedDirectoryIsNotFound) {
  tree_.Dir(Host("sub"));
  auto drive = OpenHostDrive(tree_.root());
  List(*drive, Dos("SUB"));
  ASSERT_EQ(::rmdir(tree_.Path(Host("sub")).c_str()), 0);
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(drive->ReadDirectory(Dos("SUB"), listing), PathStatus::kNotFound);
}

INSTANTIATE_TEST_SUITE_P(Places, HostDriveChangeTest,
                         ::testing::Values(ChangePlace{"", {}}, ChangePlace{"a/b/", {"A", "B"}}),
                         [](const auto& info) {
                           return std::string(info.param.dos.empty() ? "Root" : "TwoDown");
                         });

// Below an unchanged root: the directory above the replaced one has changed, and says so.
TEST(HostDriveCacheTest, DeepDirectoryReplacedUnderTheSameNameIsReadAgain) {
  test::HostTree tree;
  tree.Dir("a");
  tree.Dir("a/b");
  tree.Dir("a/b/sub");
  tree.File("a/b/sub/old.txt");
  tree.Dir("a/b/other");
  tree.File("a/b/other/new.txt");
  auto drive = OpenHostDrive(tree.root());
  ASSERT_NE(FindEntry(*List(*drive, {"A", "B", "SUB"}), "OLD.TXT"), nullptr);
  ASSERT_EQ(std::rename(tree.Path("a/b/sub").c_str(), tree.Path("a/b/gone").c_str()), 0);
  ASSERT_EQ(std::rename(tree.Path("a/b/other").c_str(), tree.Path("a/b/sub").c_str()), 0);
  const auto after = List(*drive, {"A", "B", "SUB"});
  EXPECT_EQ(FindEntry(*after, "OLD.TXT"), nullptr);
  EXPECT_NE(FindEntry(*after, "NEW.TXT"), nullptr);
  EXPECT_NE(FindEntry(*List(*drive, {"A", "B", "GONE"}), "OLD.TXT"), nullptr);
}

// A link on the path is looked up again each time: what it leads to may change outside the
// drive, where no directory of the drive notices.
TEST(HostDriveCacheTest, PathThroughALinkFollowsWhatTheLinkLeadsToNow) {
  test::HostTree tree;
  tree.Dir("drive");
  tree.Dir("out");
  tree.Dir("out/cur");
  tree.Dir("out/cur/d");
  tree.File("out/cur/d/old.txt");
  tree.Link(tree.Path("out/cur/d"), "drive/link");
  auto drive = OpenHostDrive(tree.Path("drive"));
  ASSERT_NE(FindEntry(*List(*drive, {"LINK"}), "OLD.TXT"), nullptr);
  // Moving the directory above leaves the old target itself untouched.
  ASSERT_EQ(std::rename(tree.Path("out/cur").c_str(), tree.Path("out/old").c_str()), 0);
  tree.Dir("out/cur");
  tree.Dir("out/cur/d");
  tree.File("out/cur/d/new.txt");
  const auto after = List(*drive, {"LINK"});
  EXPECT_EQ(FindEntry(*after, "OLD.TXT"), nullptr);
  EXPECT_NE(FindEntry(*after, "NEW.TXT"), nullptr);
}

}  // namespace
}  // namespace tav
