/*
 * Runs Win32Drive against real files that WinTree makes on the host, and compares what the drive
 * tells with what Windows itself reports or what the fixture set. The fixture's drive is rooted at
 * the tree, so a test changes the host through tree_ and observes the effect through drive_. The
 * checks go from listings and their order through path lookup in both directions and the reuse of
 * listings to the figures of the volume. The last test stands apart, with a drive whose root does
 * not exist.
 */
#include "drives/win32/drive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "dos/types.h"
#include "support/entry_lines.h"
#include "support/failure_of.h"
#include "support/win32/win_tree.h"

namespace tav {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// The names of a directory in the order FindFirstFileW gives them, "." and ".." left out.
std::vector<std::string> HostOrder(const std::wstring& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW data;
  // The first call already yields an entry, so the loop handles data before it asks for the next
  // one. A search that cannot start gives an empty list, and there is then no handle to close.
  const HANDLE search = FindFirstFileW((dir + L"*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Copied out of data, because the next FindNextFileW overwrites the buffer.
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.push_back(WideToUtf8(std::wstring_view(name)));
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return names;
}

class Win32DriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.File("plain.txt", "four");
    tree_.File("A long file name.text", "long!");
    tree_.File("hidden.dat", "h");
    tree_.File("system.sys", "sys");
    tree_.File("readonly.txt", "ro");
    tree_.Dir("sub");
    tree_.File("sub\\inner.txt", "inner");
    // Stamped only after inner.txt exists, since making a file in sub can move that directory's
    // own write time. inner.txt itself gets no stamp, so tests must not expect a fixed time for
    // it.
    for (const char* name : {"plain.txt", "A long file name.text", "hidden.dat", "system.sys",
                             "readonly.txt", "sub"}) {
      tree_.Stamp(name, 1994, 3, 7, 14, 5, 8);
    }
    // The archive bit goes along with each special bit, so the listing shows 22, 24 and 21 in hex
    // rather than 02, 04 and 01.
    tree_.Attributes("hidden.dat", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    tree_.Attributes("system.sys", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    tree_.Attributes("readonly.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  }

  // The order of these two matters: drive_ is initialized from tree_.root() and is destroyed
  // before the tree. Both exist before SetUp runs, so the files appear under a drive that is
  // already constructed.
  test::WinTree tree_;
  Win32Drive drive_{tree_.root()};
};

TEST_F(Win32DriveTest, ListsEveryEntryWithItsRealAttributesSizeAndLocalTime) {
  const std::string stamp = " 1994-03-07 14:05:08";
  // Each line is name, attribute byte in hex, size and time. The long name is expected as the 8.3
  // name the host gave it, asked of the host because its form is the file system's choice.
  EXPECT_THAT(test::ListingLines(drive_, {}),
              UnorderedElementsAreArray({
                  "PLAIN.TXT 20 4" + stamp,
                  tree_.ShortName("A long file name.text") + " 20 5" + stamp,
                  "HIDDEN.DAT 22 1" + stamp,
                  "SYSTEM.SYS 24 3" + stamp,
                  "READONLY.TXT 21 2" + stamp,
                  "SUB 10 0" + stamp,
              }));
}

// The drive's root has no "." and ".."; the entries come as the file system gives them.
TEST_F(Win32DriveTest, KeepsTheOrderOfTheFileSystem) {
  std::shared_ptr<const DirectoryListing> listing;
  ASSERT_EQ(drive_.ReadDirectory({}, listing), PathStatus::kOk);
  std::vector<std::string> order = HostOrder(tree_.Wide(""));
  std::vector<std::string> shown;
  for (const DirEntry& entry : listing->entries) shown.push_back(entry.name);
  // Must stop the test on a mismatch, as the loop below indexes both lists with the same i.
  ASSERT_EQ(shown.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    std::string upper = order[i];
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Twelve is eight characters, a dot and three more. For the fixture's names this test is
    // enough: "plain.txt" has 9 characters and no space and is expected as PLAIN.TXT, while "A
    // long file name.text" has 21 and is looked up by its short name.
    if (upper.size() <= 12 && upper.find(' ') == std::string::npos) {
      EXPECT_EQ(shown[i], upper) << "entry " << i;
    } else {
      EXPECT_EQ(shown[i], tree_.ShortName(order[i])) << "entry " << i;
    }
  }
}

TEST_F(Win32DriveTest, ASubdirectoryHasItsDotEntriesAsPlainDirectories) {
  const std::vector<std::string> lines = test::ListingLines(drive_, {"SUB"});
  ASSERT_EQ(lines.size(), 3u);
  std::vector<std::string> names;
  // Keeps the name, the space and two hex digits: in "INNER.TXT 20 5 ..." the first space is at 9,
  // so 12 characters remain. Sizes and times are cut off because the times here are not fixed.
  for (const std::string& line : lines) names.push_back(line.substr(0, line.find(' ') + 3));
  EXPECT_THAT(names, ::testing::UnorderedElementsAre(". 10", ".. 10", "INNER.TXT 20"));
}

TEST_F(Win32DriveTest, PathsFollowTheEightThreeNamesInAnyCase) {
  // FindDirectory rewrites its argument: on success the typed components are replaced by the names
  // the drive lists.
  DosPath sub{"sub"};
  EXPECT_EQ(drive_.FindDirectory(sub), PathStatus::kOk);
  EXPECT_EQ(sub, DosPath{"SUB"});
  // The opposite direction, from a host path to a DOS path. The root gives an empty path, which
  // differs from nullopt, the answer for a path outside the root or for a file.
  EXPECT_EQ(drive_.DosPathOf(tree_.root() + "sub"), DosPath{"SUB"});
  EXPECT_EQ(drive_.DosPathOf(tree_.root()), DosPath{});
  EXPECT_EQ(drive_.DosPathOf("Q:\\elsewhere"), std::nullopt);
  EXPECT_EQ(drive_.DosPathOf(tree_.root() + "plain.txt"), std::nullopt);
  // A directory gone from its parent keeps its host name, which later accesses do not find.
  EXPECT_EQ(drive_.DosPathOf(tree_.root() + "sub\\Gone"), (DosPath{"SUB", "Gone"}));
  // Here the missing directory is not the last component, so unlike sub\Gone there is no parent to
  // hang the rest on.
  EXPECT_EQ(drive_.DosPathOf(tree_.root() + "gone\\sub"), std::nullopt);
}

// A directory named by its long name, as typed or upper-cased, is kept by its 8.3 name.
TEST_F(Win32DriveTest, LongNamesLeadToTheDirectoryAndGiveItsEightThreePath) {
  tree_.Dir("Long directory name");
  tree_.File("Long directory name\\in.txt", "in");
  const std::string shortName = tree_.ShortName("Long directory name");
  for (const std::string typed : {"Long directory name", "LONG DIRECTORY NAME"}) {
    DosPath dir{typed};
    ASSERT_EQ(drive_.FindDirectory(dir), PathStatus::kOk) << typed;
    EXPECT_EQ(dir, DosPath{shortName}) << typed;
    std::shared_ptr<const DirectoryListing> listing;
    // Reading takes the long name as well, without a FindDirectory before it.
    ASSERT_EQ(drive_.ReadDirectory({typed}, listing), PathStatus::kOk) << typed;
    EXPECT_EQ(listing->entries.back().name, "IN.TXT") << typed;
  }
  // A file is no directory even though the name exists, and a failed lookup leaves the path as it
  // was typed.
  DosPath file{"A long file name.text"};
  EXPECT_EQ(drive_.FindDirectory(file), PathStatus::kNotFound);
  EXPECT_EQ(file, DosPath{"A long file name.text"});
}

// Components are code page 437 as typed: a long name beyond ASCII is found as Windows holds it
// in UTF-16, exactly or in another case, and a name not found is told in UTF-8.
TEST_F(Win32DriveTest, CodePageComponentsFindTheirUtf16Names) {
  // The literals are split after the hex escape because "b" and "e" are hex digits and would be
  // read as part of it.
  const std::string longName =
      "\xC3\x9C"
      "berweisungen 2024";  // U+00DC, which is 9Ah
  tree_.Dir(longName);
  const std::string shortName = tree_.ShortName(longName);
  // In code page 437 9Ah is the capital U with diaeresis and 81h the small one, so the second
  // spelling matches only if case is ignored beyond ASCII too.
  for (const std::string typed : {"\x9A"
                                  "berweisungen 2024",
                                  "\x81"
                                  "BERWEISUNGEN 2024"}) {
    DosPath dir{typed};
    ASSERT_EQ(drive_.FindDirectory(dir), PathStatus::kOk) << typed;
    EXPECT_EQ(dir, DosPath{shortName}) << typed;
  }
  DosPath missing{
      "\x9A"
      "ber"};
  EXPECT_EQ(drive_.FindDirectory(missing), PathStatus::kNotFound);
  ASSERT_TRUE(drive_.LastFailureDetail().has_value());
  EXPECT_EQ(drive_.LastFailureDetail()->where, tree_.root() +
                                                   "\xC3\x9C"
                                                   "ber");
}

TEST_F(Win32DriveTest, WhatIsNoDirectoryIsNotFoundWithTheHostsAccount) {
  std::shared_ptr<const DirectoryListing> listing;
  // Three ways to fail: a missing name, a file, and a missing name below a directory that exists.
  for (const DosPath& path : {DosPath{"NOSUCH"}, DosPath{"PLAIN.TXT"}, DosPath{"SUB", "NONE"}}) {
    EXPECT_EQ(drive_.ReadDirectory(path, listing), PathStatus::kNotFound) << path.back();
    ASSERT_TRUE(drive_.LastFailureDetail().has_value());
    EXPECT_THAT(drive_.LastFailureDetail()->where, ::testing::StartsWith(tree_.root()));
  }
}

TEST_F(Win32DriveTest, AListingIsServedAgainUntilItsDirectoryChanges) {
  std::shared_ptr<const DirectoryListing> first, again, changed;
  ASSERT_EQ(drive_.ReadDirectory({"SUB"}, first), PathStatus::kOk);
  ASSERT_EQ(drive_.ReadDirectory({"SUB"}, again), PathStatus::kOk);
  // Compares the pointers, not the contents: the second read must hand out the very same listing
  // object.
  EXPECT_EQ(again, first);
  tree_.File("sub\\added.txt", "new");
  // Sets a write time that surely differs from the 1994 stamp, so that noticing the change does
  // not hang on the clock.
  tree_.Stamp("sub", 2001, 1, 2, 3, 4, 6);
  ASSERT_EQ(drive_.ReadDirectory({"SUB"}, changed), PathStatus::kOk);
  EXPECT_NE(changed, first);
  EXPECT_EQ(changed->entries.size(), first->entries.size() + 1);
}

TEST_F(Win32DriveTest, AMappedDirectoryHasTheFiguresOfItsVolumeAndNoLabel) {
  // Only bounds are checked, as the real numbers depend on the volume the tree lies on.
  const DiskFigures figures = drive_.DiskSpace();
  EXPECT_GT(figures.totalBytes, 0);
  EXPECT_LE(figures.freeBytes, figures.totalBytes);
  EXPECT_GE(figures.sectorsPerCluster, 1u);
  EXPECT_LE(figures.sectorsPerCluster, 255u);
  EXPECT_GE(figures.bytesPerSector, 512u);
  EXPECT_EQ(drive_.VolumeLabelEntry(), std::nullopt);
  EXPECT_FALSE(drive_.Traits().removable);
}

TEST(Win32DriveRootTest, ADirectoryThatIsGoneIsADriveWithoutMedium) {
  test::WinTree tree;
  // Constructing the drive on a missing directory succeeds; the failure comes with each access.
  Win32Drive drive(tree.root() + "gone\\");
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(test::FailureOf([&] { drive.ReadDirectory({}, listing); }), failure::kNotReady);
  EXPECT_EQ(test::FailureOf([&] { drive.DiskSpace(); }), failure::kNotReady);
}

}  // namespace
}  // namespace tav
