// A walk's directories are read ahead on other threads: what the walk is given must still be
// each directory as it stands when the walk gets there.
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
#include "support/entry_lines.h"
#include "support/posix/host_tree.h"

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
    for (int i = 0; i < 2; ++i) {
      List(*drive_, {"D"});
      List(*drive_, {"D", Dos(i)});
    }
  }

  static std::string Sub(int i) { return "d/sub" + std::to_string(i); }
  static std::string Dos(int i) { return "SUB" + std::to_string(i); }

  // The walk goes on through every subdirectory after the first two.
  void WalkTheRest() {
    for (int i = 2; i < kSubdirectories; ++i) {
      List(*drive_, {"D"});
      EXPECT_EQ(test::ListingLines(*drive_, {"D", Dos(i)}), AsFreshDriveLists(tree_, {"D", Dos(i)}))
          << i;
    }
  }

  test::HostTree tree_;
  std::unique_ptr<HostDrive> drive_;
};

TEST_F(HostDriveReadAheadChangeTest, DirectoriesChangedBeforeTheWalkGetsThereAreReadAgain) {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time to read them all ahead
  tree_.File(Sub(10) + "/added.txt", 3);
  ASSERT_EQ(::unlink(tree_.Path(Sub(20) + "/f.txt").c_str()), 0);
  tree_.Dir(Sub(25) + "/inner");

  WalkTheRest();
  EXPECT_NE(FindEntry(*List(*drive_, {"D", "SUB10"}), "ADDED.TXT"), nullptr);
  EXPECT_EQ(FindEntry(*List(*drive_, {"D", "SUB20"}), "F.TXT"), nullptr);
  EXPECT_NE(FindEntry(*List(*drive_, {"D", "SUB25"}), "INNER"), nullptr);
}

// The directory above changes too: what the name leads to now is what the walk is given.
TEST_F(HostDriveReadAheadChangeTest, DirectoryReplacedBeforeTheWalkGetsThereIsReadAgain) {
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  tree_.Dir("d/other");
  tree_.File("d/other/moved-in.txt");
  ASSERT_EQ(std::rename(tree_.Path(Sub(30)).c_str(), tree_.Path("d/gone").c_str()), 0);
  ASSERT_EQ(std::rename(tree_.Path("d/other").c_str(), tree_.Path(Sub(30)).c_str()), 0);

  WalkTheRest();
  EXPECT_NE(FindEntry(*List(*drive_, {"D", "SUB30"}), "MOVED-IN.TXT"), nullptr);
}

// A file's new size leaves its directory as it was: what was read ahead a while ago is not
// trusted for it.
TEST_F(HostDriveReadAheadChangeTest, FilesChangedWhileTheWalkWaitedAreSeen) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Resize(tree_, Sub(5) + "/f.txt", 77);
  Resize(tree_, Sub(kSubdirectories - 1) + "/f.txt", 0);

  WalkTheRest();
  const DirEntry* resized = FindEntry(*List(*drive_, {"D", "SUB5"}), "F.TXT");
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(resized->size, 77u);
}

// The root changed while the walk reads ahead: the walk reads it again, and reading ahead begins
// anew from it, instead of failing the walk.
TEST(HostDriveReadAheadRootTest, RootChangedDuringAWalkIsReadAgain) {
  test::HostTree tree;
  for (const char* dir : {"D1", "D2", "D3"}) {
    tree.Dir(dir);
    tree.Dir(std::string(dir) + "/SUB");
  }
  auto drive = OpenHostDrive(tree.root());
  List(*drive, {"D1"});
  List(*drive, {"D2"});  // a second subdirectory of the root: the walk reads ahead from here
  tree.File("NEW.TXT");
  tree.Time(".", 1'000'000'000);  // a change within the same clock tick shows all the same

  const std::shared_ptr<const DirectoryListing> root = List(*drive, {});
  ASSERT_NE(root, nullptr);
  EXPECT_NE(FindEntry(*root, "NEW.TXT"), nullptr);
  EXPECT_NE(List(*drive, {"D3", "SUB"}), nullptr);
}

}  // namespace
}  // namespace tav
