// A walk's directories are read ahead on other threads once the walk is announced: the walk is
// given each directory's own listing, read once, as it was at the moment it was read.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "dos/path_text.h"
#include "dos/types.h"
#include "drives/host/drive.h"
#include "os/posix/usable_cpus.h"
#include "support/entry_lines.h"
#include "support/posix/host_tree.h"
#include "support/run_tav.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::FindEntry;
using test::List;

// The listing of a drive opened for this one look, which has walked nowhere.
std::vector<std::string> AsFreshDriveLists(const test::HostTree& tree, const DosPath& dir) {
  auto drive = OpenHostDrive(tree.root());
  return test::ListingLines(*drive, dir);
}

using Visit = std::function<void(const DosPath&, const DirectoryListing& listing,
                                 const DirectoryListing* parent)>;

// The drive's calls of a subdirectory walk: a directory, then each subdirectory's walk, with the
// directory searched again after each one. `visit` sees each directory as the walk is given it.
void Walk(HostDrive& drive, const DosPath& dir, const DirectoryListing* parent,
          const Visit& visit) {
  const auto listing = List(drive, dir);
  visit(dir, *listing, parent);
  for (const DirEntry& entry : listing->entries) {
    if (!(entry.attributes & attr::kDirectory) || entry.name == "." || entry.name == "..") {
      continue;
    }
    DosPath child = dir;
    child.push_back(entry.name);
    Walk(drive, child, listing.get(), visit);
    List(drive, dir);
  }
}

void Resize(const test::HostTree& tree, const std::string& relative, off_t size) {
  ASSERT_EQ(::truncate(tree.Path(relative).c_str(), size), 0);
}

// More directories than are ever held read ahead, hidden ones (not read ahead) among them, and
// levels below levels. Each directory holds one file whose size tells the directory, so that a
// listing given for the wrong directory shows; its ".." entry must be its parent's ".".
TEST(HostDriveReadAheadTest, WalkIsGivenEachDirectorysOwnListing) {
  test::HostTree tree;
  std::map<std::string, off_t> sizes;  // by DOS path
  const auto dir = [&](const std::string& host, const std::string& dos) {
    tree.Dir(host);
    const off_t size = static_cast<off_t>(sizes.size());
    tree.File(host + "/id.dat", size);
    sizes[dos] = size;
  };
  dir("wide", "\\WIDE");
  for (int i = 0; i < 1500; ++i) {
    dir("wide/w" + std::to_string(i), "\\WIDE\\W" + std::to_string(i));
  }
  dir(".hidden", "\\HIDDEN~1");
  dir(".hidden/a", "\\HIDDEN~1\\A");
  dir(".hidden/b", "\\HIDDEN~1\\B");
  const std::function<void(const std::string&, const std::string&, int)> deep =
      [&](const std::string& host, const std::string& dos, int level) {
        dir(host, dos);
        for (int b = 0; level < 4 && b < 3; ++b) {
          const std::string name = "d" + std::to_string(b);
          deep(host + "/" + name, dos + "\\D" + std::to_string(b), level + 1);
        }
      };
  deep("deep", "\\DEEP", 1);

  auto drive = OpenHostDrive(tree.root());
  drive->AnnounceWalk({{}, WalkPlan{}});
  size_t visited = 0;
  Walk(*drive, {}, nullptr,
       [&](const DosPath& dir, const DirectoryListing& listing, const DirectoryListing* parent) {
         ++visited;
         if (dir.empty()) return;
         const std::string path = DirectoryText(dir);
         const DirEntry* id = FindEntry(listing, "ID.DAT");
         ASSERT_NE(id, nullptr) << path;
         const auto expected = sizes.find(path);
         ASSERT_NE(expected, sizes.end()) << path;
         EXPECT_EQ(id->size, static_cast<uint64_t>(expected->second)) << path;
         ASSERT_GE(listing.entries.size(), 2u);
         if (dir.size() > 1) {
           EXPECT_EQ(listing.entries[1].date, parent->entries[0].date) << path;
           EXPECT_EQ(listing.entries[1].time, parent->entries[0].time) << path;
         }
       });
  EXPECT_EQ(visited, 1 + sizes.size());
}

class HostDriveReadAheadChangeTest : public ::testing::Test {
 protected:
  static constexpr int kSubdirectories = 40;

  void SetUp() override {
    tree_.Dir("d");
    for (int i = 0; i < kSubdirectories; ++i) {
      tree_.Dir(Sub(i));
      tree_.File(Sub(i) + "/f.txt", 10);
    }
    drive_ = OpenHostDrive(tree_.root());
    // Into the first two subdirectories, as a walk goes: the rest are read ahead from here on.
    List(*drive_, {"D"});
    drive_->AnnounceWalk({{"D"}, WalkPlan{}});
    for (int i = 0; i < 2; ++i) {
      List(*drive_, {"D"});
      List(*drive_, {"D", Dos(i)});
    }
  }

  static std::string Sub(int i) { return "d/sub" + std::to_string(i); }
  static std::string Dos(int i) { return "SUB" + std::to_string(i); }

  // What a drive that has walked nowhere lists of each subdirectory now.
  std::vector<std::vector<std::string>> FreshListings() const {
    std::vector<std::vector<std::string>> listings;
    for (int i = 0; i < kSubdirectories; ++i) {
      listings.push_back(AsFreshDriveLists(tree_, {"D", Dos(i)}));
    }
    return listings;
  }

  // The walk goes on through every subdirectory after the first two; each is given as it stood
  // either `before` or `after` the changes, whole, and is given so again when asked once more.
  // Its ".." entry is D as the walk was given it, which a fresh drive reads anew.
  void WalkTheRest(std::vector<std::vector<std::string>> before,
                   std::vector<std::vector<std::string>> after) {
    const auto parent = List(*drive_, {"D"});
    for (int i = 2; i < kSubdirectories; ++i) {
      List(*drive_, {"D"});
      const auto given = List(*drive_, {"D", Dos(i)});
      std::vector<std::string> lines = test::ListingLines(*given);
      ASSERT_GE(lines.size(), 2u);
      EXPECT_EQ(given->entries[1].date, parent->entries[0].date) << i;
      EXPECT_EQ(given->entries[1].time, parent->entries[0].time) << i;
      for (auto* texts : {&lines, &before[i], &after[i]}) texts->erase(texts->begin() + 1);
      EXPECT_TRUE(lines == before[i] || lines == after[i]) << i;
      EXPECT_EQ(List(*drive_, {"D", Dos(i)}), given) << i;
    }
  }

  test::HostTree tree_;
  std::unique_ptr<HostDrive> drive_;
};

TEST_F(HostDriveReadAheadChangeTest, DirectoriesChangedBeforeTheWalkGetsThereShowOneState) {
  const auto before = FreshListings();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time to read them all ahead
  tree_.File(Sub(10) + "/added.txt", 3);
  ASSERT_EQ(::unlink(tree_.Path(Sub(20) + "/f.txt").c_str()), 0);
  tree_.Dir(Sub(25) + "/inner");
  Resize(tree_, Sub(5) + "/f.txt", 77);

  WalkTheRest(before, FreshListings());
}

// The directory above changes too: the walk goes by D's listing as it was read, and is given
// under SUB30 either the directory that had the name then or the one that has it now, never a mix.
TEST_F(HostDriveReadAheadChangeTest, DirectoryReplacedBeforeTheWalkGetsThereIsOneOrTheOther) {
  const auto before = FreshListings();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  tree_.Dir("d/other");
  tree_.File("d/other/moved-in.txt");
  ASSERT_EQ(std::rename(tree_.Path(Sub(30)).c_str(), tree_.Path("d/gone").c_str()), 0);
  ASSERT_EQ(std::rename(tree_.Path("d/other").c_str(), tree_.Path(Sub(30)).c_str()), 0);

  WalkTheRest(before, FreshListings());
}

// The root changed during the walk: the walk goes on by the root's listing as it was read.
TEST(HostDriveReadAheadRootTest, RootChangedDuringAWalkIsShownAsRead) {
  test::HostTree tree;
  for (const char* dir : {"D1", "D2", "D3"}) {
    tree.Dir(dir);
    tree.Dir(std::string(dir) + "/SUB");
  }
  auto drive = OpenHostDrive(tree.root());
  const std::shared_ptr<const DirectoryListing> root = List(*drive, {});
  drive->AnnounceWalk({{}, WalkPlan{}});
  List(*drive, {"D1"});
  List(*drive, {"D2"});
  tree.File("NEW.TXT");
  tree.Time(".", 1'000'000'000);  // a change within the same clock tick shows all the same

  EXPECT_EQ(List(*drive, {}), root);
  EXPECT_EQ(FindEntry(*root, "NEW.TXT"), nullptr);
  EXPECT_NE(List(*drive, {"D3", "SUB"}), nullptr);
}

// The whole program's walk announces itself: on several CPUs most of the directories it enters
// are taken from the readers, read while the walk was elsewhere.
TEST(HostDriveReadAheadUseTest, WalkOnSeveralCpusTakesMostListingsFromTheReaders) {
  if (UsableCpus() < 2) GTEST_SKIP() << "one CPU: the walk reads everything itself";
  test::HostTree tree;
  for (int i = 0; i < 8; ++i) {
    const std::string top = "t" + std::to_string(i);
    tree.Dir(top);
    for (int j = 0; j < 25; ++j) {
      tree.Dir(top + "/s" + std::to_string(j));
      tree.File(top + "/s" + std::to_string(j) + "/f.txt", j);
    }
  }
  test::TestMachine machine;
  auto owned = OpenHostDrive(tree.root());
  const HostDrive& drive = *owned;
  machine.SetDrive('C', std::move(owned));

  const test::RunResult result = test::RunTav(machine, "C:\\ /DT");

  ASSERT_EQ(result.status, 0) << result.errors;
  const HostDrive::WalkReads& reads = drive.walkReads();
  EXPECT_EQ(reads.taken + reads.readItself, 8u * 26u);
  EXPECT_GT(reads.taken, reads.readItself);
}

}  // namespace
}  // namespace tav
