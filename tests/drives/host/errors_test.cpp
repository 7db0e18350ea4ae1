#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/host/drive.h"
#include "drives/host/errors.h"
#include "drives/host/listing.h"
#include "support/case_name.h"
#include "support/failure_of.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

using test::FailureOf;
using test::List;

TEST(HostDriveErrorsTest, MissingAndNonDirectoryPathsAreNotFound) {
  test::HostTree tree;
  tree.File("file.txt");
  tree.Dir("sub");
  auto drive = OpenHostDrive(tree.root());
  std::shared_ptr<const DirectoryListing> listing;
  // The last path goes through a file as if it were a directory, which counts as not found just
  // like a missing name.
  for (const DosPath& path :
       {DosPath{"NOPE"}, DosPath{"FILE.TXT"}, DosPath{"SUB", "NOPE"}, DosPath{"FILE.TXT", "SUB"}}) {
    EXPECT_EQ(drive->ReadDirectory(path, listing), PathStatus::kNotFound) << path.back();
  }
  // Each path is a copy because FindDirectory rewrites its argument: "sub" goes in and the drive's
  // own spelling, "SUB", comes out.
  for (DosPath path : {DosPath{"SUB"}, DosPath{"sub"}}) {  // names match in any case
    EXPECT_EQ(drive->FindDirectory(path), PathStatus::kOk);
    EXPECT_EQ(path, DosPath{"SUB"});
  }
}

// Root passes every permission check, so a refusal cannot be shown when the tests run as root.
TEST(HostDriveErrorsTest, RefusedDirectoriesAreAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: the host refuses root nothing";
  test::HostTree tree;
  tree.Dir("closed");
  tree.Dir("noexec");
  tree.File("noexec/x");
  tree.Dir("noread");
  tree.Dir("noread/inner");
  // Modes are set after the tree is filled, since creating noexec/x needs search permission on its
  // parent. Mode 0644 lets the names be read but not the entries looked up; 0311 is the reverse,
  // letting a path pass through but not be listed. Both must be refused, and so must the directory
  // inside the unlistable one.
  tree.Mode("closed", 0);
  tree.Mode("noexec", 0644);
  tree.Mode("noread", 0311);
  auto drive = OpenHostDrive(tree.root());
  std::shared_ptr<const DirectoryListing> listing;
  for (const DosPath& path :
       {DosPath{"CLOSED"}, DosPath{"NOEXEC"}, DosPath{"NOREAD"}, DosPath{"NOREAD", "INNER"}}) {
    EXPECT_EQ(drive->ReadDirectory(path, listing), PathStatus::kAccessDenied) << path.back();
  }
  // A refusal at the drive's own root is still access denied, unlike a missing root.
  auto closedDrive = OpenHostDrive(tree.Path("closed"));
  EXPECT_EQ(closedDrive->ReadDirectory({}, listing), PathStatus::kAccessDenied);
}

TEST(HostDriveErrorsTest, VanishedDriveDirectoryIsNotReady) {
  test::HostTree tree;
  tree.Dir("drive");
  auto drive = OpenHostDrive(tree.Path("drive"));
  // Listing once first shows that the drive worked before its directory went away, so the failures
  // below come from the removal.
  List(*drive, {});
  ASSERT_EQ(::rmdir(tree.Path("drive").c_str()), 0);
  std::shared_ptr<const DirectoryListing> listing;
  EXPECT_EQ(FailureOf([&] { drive->ReadDirectory({}, listing); }), failure::kNotReady);
  EXPECT_EQ(FailureOf([&] { drive->DiskSpace(); }), failure::kNotReady);
  // Opening a drive on a missing directory does not fail by itself; the failure appears at the
  // first use.
  auto never = OpenHostDrive(tree.Path("never"));
  EXPECT_EQ(FailureOf([&] { never->ReadDirectory({}, listing); }), failure::kNotReady);
  DosPath dir = {"X"};
  EXPECT_EQ(FailureOf([&] { never->FindDirectory(dir); }), failure::kNotReady);
}

// A directory removed after it was opened reads as gone from its parent, not as a lost medium: a
// walk that meets it goes on.
TEST(HostDriveErrorsTest, DirectoryRemovedWhileOpenIsNotFound) {
  test::HostTree tree;
  tree.Dir("going");
  UniqueFd dir(::open(tree.Path("going").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(dir);
  ASSERT_EQ(::rmdir(tree.Path("going").c_str()), 0);
  HostListing listing;
  HostDirectoryPlace place;
  place.path = tree.Path("going");
  place.parentTime = 0;
  EXPECT_EQ(ReadHostListing(std::move(dir), place, listing), ENOENT);
}

TEST(HostErrorsTest, HostErrorsAsDosSeesThem) {
  EXPECT_EQ(PathStatusOfErrno(EACCES), PathStatus::kAccessDenied);
  EXPECT_EQ(PathStatusOfErrno(EPERM), PathStatus::kAccessDenied);
  for (int error : {ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG}) {
    EXPECT_EQ(PathStatusOfErrno(error), PathStatus::kNotFound) << error;
  }
  for (int error : {EIO, EINVAL, ESTALE, EOVERFLOW, ENODEV}) {
    EXPECT_EQ(PathStatusOfErrno(error), std::nullopt) << error;
  }
  EXPECT_EQ(FailureOf([] { ThrowHostFailure(EIO, "/x"); }), failure::kGeneralFailure);
  for (int error : {ENODEV, ENXIO, ENOMEDIUM, ESTALE}) {
    EXPECT_EQ(FailureOf([error] { ThrowHostFailure(error, "/x"); }), failure::kNotReady) << error;
  }
  EXPECT_EQ(FailureOf([] { RootStatusOfErrno(ENOENT, "/gone"); }), failure::kNotReady);
  EXPECT_EQ(FailureOf([] { RootStatusOfErrno(EIO, "/bad"); }), failure::kGeneralFailure);
  EXPECT_EQ(RootStatusOfErrno(EACCES, "/closed"), PathStatus::kAccessDenied);
}

// Builds a chain of directories whose host path is far longer than PATH_MAX.
DosPath MakeDeepTree(const test::HostTree& tree, int depth, std::string& hostPath) {
  // Each level is made relative to the descriptor of the one above, because a single absolute path
  // this long would be refused with ENAMETOOLONG.
  int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  hostPath = tree.root();
  DosPath dosPath;
  for (int level = 0; level < depth; ++level) {
    // A name has 206 or 207 characters, within the usual limit of 255 for one component. Thirty
    // levels add 6230 characters with their slashes, which is where the test's bound of 6000 comes
    // from.
    const std::string name = "level" + std::to_string(level) + std::string(200, 'x');
    EXPECT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
    const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    // The parent is closed before moving on, so one descriptor is held at a time however deep the
    // tree goes.
    fd = next;
    hostPath += "/" + name;
    // The short name keeps six characters before the tail, so level 12 becomes "LEVEL1~1". The
    // tail stays ~1 because each directory holds a single subdirectory.
    dosPath.push_back("LEVEL" + std::to_string(level).substr(0, 1) + "~1");
  }
  const int file = ::openat(fd, "end.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ::fsetxattr(file, "user.DOSATTRIB", "0x22", 4, 0);  // where the file system keeps them
  ::close(file);
  ::close(fd);
  return dosPath;
}

TEST(HostDriveErrorsTest, HostPathsLongerThanTheKernelTakesAtOnce) {
  test::HostTree tree;
  std::string hostPath;
  const DosPath deep = MakeDeepTree(tree, 30, hostPath);
  ASSERT_GT(hostPath.size(), 6000u);
  auto drive = OpenHostDrive(tree.root());
  const auto listing = List(*drive, deep);
  const DirEntry* end = test::FindEntry(*listing, "END.TXT");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(drive->DosPathOf(hostPath), deep);
  char value[8];
  // A file system that supports user attributes but has none stored here fails with a different
  // errno, so only ENOTSUP skips. The check comes late so that the listing and path translation
  // are tested everywhere.
  if (::getxattr(tree.root().c_str(), "user.DOSATTRIB", value, sizeof value) < 0 &&
      errno == ENOTSUP) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  EXPECT_EQ(end->attributes, 0x22);  // read by a path the kernel takes
}

TEST(HostDriveDosPathTest, HostPathsBelowTheDriveInDosForm) {
  test::HostTree tree;
  tree.Dir("drive");
  tree.Dir("drive/Long Directory");
  tree.Dir("drive/Long Directory/sub");
  tree.File("drive/file.txt");
  tree.Dir("driveother");
  tree.Link("drive", "alias");
  auto drive = OpenHostDrive(tree.Path("drive"));
  const std::string base = tree.Path("drive");
  EXPECT_EQ(drive->DosPathOf(base), DosPath{});
  EXPECT_EQ(drive->DosPathOf(base + "/"), DosPath{});
  EXPECT_EQ(drive->DosPathOf(base + "/Long Directory/sub"), (DosPath{"LONGDI~1", "SUB"}));
  EXPECT_EQ(drive->DosPathOf(base + "//Long Directory/./sub/"), (DosPath{"LONGDI~1", "SUB"}));
  for (const std::string& elsewhere : {tree.Path("driveother"), tree.root(), base + "/nope/sub",
                                       base + "/file.txt", base + "/Long Directory/.."}) {
    EXPECT_EQ(drive->DosPathOf(elsewhere), std::nullopt) << elsewhere;
  }
  // A directory gone from its parent keeps its host name, which later accesses do not find.
  EXPECT_EQ(drive->DosPathOf(base + "/Long Directory/gone"), (DosPath{"LONGDI~1", "gone"}));
  // A drive mapped through a link knows the real path of its directory as well.
  auto linked = OpenHostDrive(tree.Path("alias"));
  EXPECT_EQ(linked->DosPathOf(base + "/Long Directory"), DosPath{"LONGDI~1"});
  EXPECT_EQ(linked->DosPathOf(tree.Path("alias/Long Directory")), DosPath{"LONGDI~1"});
  // The host root as a drive.
  auto root = OpenHostDrive("/");
  EXPECT_EQ(root->DosPathOf("/"), DosPath{});
  const std::optional<DosPath> fromRoot = root->DosPathOf(base + "/Long Directory");
  ASSERT_TRUE(fromRoot.has_value());
  ASSERT_FALSE(fromRoot->empty());
  EXPECT_EQ(fromRoot->back(), "LONGDI~1");
}

// The way down names the ancestors' entries only; each is still listed whole when asked for,
// before a walk and by a walk that starts there.
TEST(HostDriveDosPathTest, DirectoriesNamedOnTheWayAreListedWhole) {
  test::HostTree tree;
  tree.Dir("Long Directory");
  tree.Dir("Long Directory/sub");
  tree.Dir("Long Directory/sub/deeper");
  tree.File("file.txt", 5);
  tree.File("Long Directory/inner.dat", 3);
  tree.File("Long Directory/sub/last one.txt", 7);
  const DosPath deep{"LONGDI~1", "SUB", "DEEPER"};
  const struct {
    DosPath dir;
    const char* file;
    uint64_t size;
    const char* subdirectory;
  } kLevels[] = {{{}, "FILE.TXT", 5, "LONGDI~1"},
                 {{"LONGDI~1"}, "INNER.DAT", 3, "SUB"},
                 {{"LONGDI~1", "SUB"}, "LASTON~1.TXT", 7, "DEEPER"}};
  for (const bool walk : {false, true}) {
    for (const auto& level : kLevels) {
      auto drive = OpenHostDrive(tree.root());
      ASSERT_EQ(drive->DosPathOf(tree.Path("Long Directory/sub/deeper")), deep);
      if (walk) drive->AnnounceWalk({level.dir, WalkPlan{}});
      const auto listing = List(*drive, level.dir);
      const DirEntry* file = test::FindEntry(*listing, level.file);
      ASSERT_NE(file, nullptr) << level.file;
      EXPECT_EQ(file->size, level.size) << level.file << (walk ? " in a walk" : "");
      EXPECT_NE(file->attributes, 0) << level.file;
      EXPECT_NE(file->date, 0) << level.file;
      const DirEntry* subdirectory = test::FindEntry(*listing, level.subdirectory);
      ASSERT_NE(subdirectory, nullptr) << level.subdirectory;
      EXPECT_NE(subdirectory->date, 0) << level.subdirectory;
      EXPECT_EQ(listing->subdirectoryIds.size(), 1u) << level.subdirectory;
    }
  }
}

// A directory on the way keeps its own name only where no other name beside it takes the same
// 8.3 form; beside one that does it has the alias its parent's whole listing gives it.
struct AncestorNameCase {
  const char* name;
  const char* ancestor;                // host name of the directory on the way
  std::vector<const char*> besides;    // host names of the entries beside it (files)
  const char* dosName;                 // what the way names it
  std::vector<const char*> besideDos;  // and the entries beside it, in the whole listing
};

void PrintTo(const AncestorNameCase& c, std::ostream* os) {
  *os << c.name;
}

class HostDriveAncestorNameTest : public testing::TestWithParam<AncestorNameCase> {};

TEST_P(HostDriveAncestorNameTest, NamedAsTheWholeListingNamesIt) {
  const AncestorNameCase& c = GetParam();
  test::HostTree tree;
  const std::string ancestor = c.ancestor;
  tree.Dir(ancestor);
  tree.Dir(ancestor + "/inner");
  tree.Dir(ancestor + "/inner/deep");
  tree.Dir(ancestor + "/side");
  for (const char* beside : c.besides) tree.File(beside);
  auto drive = OpenHostDrive(tree.root());
  const DosPath deep{c.dosName, "INNER", "DEEP"};
  ASSERT_EQ(drive->DosPathOf(tree.Path(ancestor + "/inner/deep")), deep);
  EXPECT_NO_THROW(List(*drive, deep));
  // A level named for one way only leads elsewhere too, and is listed whole when asked for.
  EXPECT_NO_THROW(List(*drive, {c.dosName, "SIDE"}));
  const auto root = List(*drive, {});
  EXPECT_NE(test::FindEntry(*root, c.dosName), nullptr) << c.dosName;
  for (const char* dos : c.besideDos) EXPECT_NE(test::FindEntry(*root, dos), nullptr) << dos;
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostDriveAncestorNameTest,
    testing::Values(
        AncestorNameCase{"OwnName",
                         "plain",
                         {"other file.txt", "plainer"},
                         "PLAIN",
                         {"OTHERF~1.TXT", "PLAINER"}},
        AncestorNameCase{"BesideItsUpperCase", "abc", {"ABC"}, "ABC~2", {"ABC~1"}},
        AncestorNameCase{"UpperCaseBesideLower", "ABC", {"abc"}, "ABC~1", {"ABC~2"}},
        AncestorNameCase{
            "BesideALongNameOfTheSameAlias", "longna~1", {"Long Name"}, "LONGNA~1", {"LONGNA~2"}},
        AncestorNameCase{
            "LongNameBesideItsAlias", "Long Name", {"longna~1"}, "LONGNA~2", {"LONGNA~1"}},
        AncestorNameCase{"InvalidCharacter", "a+b", {"a_b"}, "A_B~1", {"A_B"}},
        AncestorNameCase{"NonAscii", "caf\xc3\xa9", {"cafe"}, "CAF\x90", {"CAFE"}},
        AncestorNameCase{"NonAsciiBesideItsUpperCase",
                         "caf\xc3\xa9",
                         {"CAF\xc3\x89"},
                         "CAF\x90~2",
                         {"CAF\x90~1"}},
        AncestorNameCase{
            "BesideANonAsciiOfAnotherForm", "cafe", {"caf\xc3\xa9"}, "CAFE", {"CAF\x90"}}),
    test::CaseName());

}  // namespace
}  // namespace tav
