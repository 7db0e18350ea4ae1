// The walk over host directories: links (one to an ancestor among them) never make it list a
// directory twice or run forever, a directory that the host refuses is told and left out while the
// walk goes on, and a deep tree is walked to its bottom.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "dos/failure.h"
#include "drives/host/drive.h"
#include "support/posix/host_tree.h"
#include "support/run_tav.h"
#include "support/walk_expect.h"

namespace tav::test {
namespace {

// C: is the host tree, D: gives the space figures, so that the host's disk does not show.
RunResult RunOnHost(const HostTree& tree, const std::string& commandLine) {
  TestMachine machine;
  machine.SetDrive('C', OpenHostDrive(tree.root()));
  machine.Drive('D').SetFigures(kWalkFigures);
  return RunTav(machine, commandLine + " }D:");
}

class SubdirectoryHostLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Dir("A");
    tree_.Dir("A/B");
    tree_.File("F0.TXT", 1);
    tree_.File("A/F1.TXT", 2);
    tree_.File("A/B/F2.TXT", 3);
    tree_.Link("../..", "A/B/UP");  // the root, an ancestor
    tree_.Link(".", "A/SELF");
    tree_.Link("A", "TOA");
    tree_.Link("NOWHERE", "DANGLE");
  }

  HostTree tree_;
};

// Links to directories are system entries, never subdirectories: with "+S" they are listed as
// entries, and the tree holds every real directory once.
TEST_F(SubdirectoryHostLinksTest, TreeHoldsEveryDirectoryOnce) {
  const RunResult result = RunOnHost(tree_, "/DT +S");

  std::vector<std::string> lines = {"C:\\", "C:\\A", "C:\\A\\B"};
  for (const std::string& line : SummaryLines("", 3, "Directories")) lines.push_back(line);
  EXPECT_EQ(AfterVolumeLine(result.bytes), Lines(lines));
  EXPECT_EQ(result.status, 0);
}

TEST_F(SubdirectoryHostLinksTest, WalkListsEveryEntryOnceAndEnds) {
  const RunResult result = RunOnHost(tree_, "/E /B +S");

  EXPECT_EQ(result.bytes, Lines({"C:\\DANGLE      ", "C:\\F0.TXT      ", "C:\\TOA         ",
                                 "C:\\A\\F1.TXT      ", "C:\\A\\SELF        ",
                                 "C:\\A\\B\\F2.TXT      ", "C:\\A\\B\\UP          "}));
  EXPECT_EQ(result.status, 0);
}

// Byte order of the host names would be B, Upper.TXT, Zeta, _under, a file, alpha dir in the root
// and X long, a.b, y below alpha dir: the walk and its read-ahead go by the 8.3 names instead.
class SubdirectoryHostOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir :
         {"Zeta", "alpha dir", "B", "_under", "alpha dir/y", "alpha dir/X long", "alpha dir/a.b"}) {
      tree_.Dir(dir);
    }
    for (const char* file :
         {"Upper.TXT", "a file", "alpha dir/y/Note.txt", "alpha dir/X long/c", "alpha dir/a.b/b"}) {
      tree_.File(file, 1);
    }
  }

  HostTree tree_;
};

TEST_F(SubdirectoryHostOrderTest, TreeFollowsTheNamesShown) {
  const RunResult result = RunOnHost(tree_, "/DT");

  std::vector<std::string> lines = {
      "C:\\",  "C:\\ALPHAD~1", "C:\\ALPHAD~1\\A.B", "C:\\ALPHAD~1\\XLONG~1", "C:\\ALPHAD~1\\Y",
      "C:\\B", "C:\\ZETA",     "C:\\_UNDER"};
  for (const std::string& line : SummaryLines("", 8, "Directories")) lines.push_back(line);
  EXPECT_EQ(AfterVolumeLine(result.bytes), Lines(lines));
  EXPECT_EQ(result.status, 0);
}

TEST_F(SubdirectoryHostOrderTest, WalkListsFilesInTheOrderOfTheNamesShown) {
  const RunResult result = RunOnHost(tree_, "/E /B");

  EXPECT_EQ(result.bytes,
            Lines({"C:\\AFILE~1     ", "C:\\UPPER.TXT   ", "C:\\ALPHAD~1\\A.B\\B           ",
                   "C:\\ALPHAD~1\\XLONG~1\\C           ", "C:\\ALPHAD~1\\Y\\NOTE.TXT    "}));
  EXPECT_EQ(result.status, 0);
}

// A directory that went between its parent's listing and its entry is not found, with the
// host's detail that tells the walk it is the host's doing.
TEST(VanishedDirectoryTest, IsNotFoundWithTheHostsDetail) {
  HostTree tree;
  tree.Dir("GONE");
  TestMachine machine;
  machine.SetDrive('C', OpenHostDrive(tree.root()));
  DosServices& dos = machine.Machine();
  ASSERT_EQ(dos.FindFirst("C:\\*.*", attr::kAll), SearchStatus::kFound);
  ASSERT_EQ(::rmdir(tree.Path("GONE").c_str()), 0);
  try {
    dos.ChangeDirectory("C:\\GONE");
    ADD_FAILURE() << "entered a directory that is gone";
  } catch (const DosFailure& failed) {
    EXPECT_EQ(failed.code(), failure::kPathNotFound);
    ASSERT_TRUE(failed.detail());
    EXPECT_EQ(failed.detail()->where, tree.Path("GONE"));
    EXPECT_EQ(failed.detail()->reason, "No such file or directory");
  }
}

// The same refusal from a drive held in memory, which runs whoever runs the tests: the rule is
// the failure's, whatever the drive; without a host's account the line gives the failure's words.
TEST(SubdirectoryRefusedTest, RefusedDirectoryIsLeftOutOnAnyDrive) {
  TestMachine machine;
  machine.Drive('C').SetFigures(kWalkFigures);
  machine.Drive('C').AddDirectory("\\A");
  machine.Drive('C').AddDirectory("\\SHUT");
  machine.Drive('C').AddDirectory("\\Z");
  machine.Drive('C').FailPath("\\SHUT", PathStatus::kAccessDenied);

  const RunResult result = RunTav(machine, "/DT");

  std::vector<std::string> lines = {NoLabelLine(), "C:\\", "C:\\A", "C:\\Z"};
  for (const std::string& line : SummaryLines("", 3, "Directories")) lines.push_back(line);
  EXPECT_EQ(result.bytes, Lines(lines));
  EXPECT_EQ(result.errors, "tav: cannot list C:\\SHUT: path or file access error\n");
  EXPECT_EQ(result.status, 1);
}

// Deep enough that a drive walking each path from its root again, or holding a descriptor for
// every level, shows; the 10,000-level walk itself runs in memory.
constexpr int kDepth = 2'000;

// A host chain D/D/.../D, kDepth levels, with BOTTOM.TXT at the bottom, made and removed one level
// at a time through descriptors, so that no path of it need fit the host's path limit.
class DeepHostChain {
 public:
  explicit DeepHostChain(const std::string& root) : root_(root) {
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < kDepth && fd >= 0; ++level) {
      const int next = ::mkdirat(fd, "D", 0755) == 0
                           ? ::openat(fd, "D", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                           : -1;
      ::close(fd);
      fd = next;
    }
    if (fd < 0) throw std::runtime_error("cannot make the deep chain");
    const int file = ::openat(fd, "BOTTOM.TXT", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const bool written = file >= 0 && ::write(file, "1234567", 7) == 7;
    if (file >= 0) ::close(file);
    ::close(fd);
    if (!written) throw std::runtime_error("cannot write the bottom file");
  }
  DeepHostChain(const DeepHostChain&) = delete;
  DeepHostChain& operator=(const DeepHostChain&) = delete;

  // Down to the deepest level there is, then up through "..", removing each level on the way.
  ~DeepHostChain() {
    int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int levels = 0;
    for (int next; fd >= 0 &&
                   (next = ::openat(fd, "D", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) >= 0;
         ++levels) {
      ::close(fd);
      fd = next;
    }
    if (fd < 0) return;
    ::unlinkat(fd, "BOTTOM.TXT", 0);
    for (; levels > 0; --levels) {
      const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(fd);
      if (parent < 0) return;
      fd = parent;
      ::unlinkat(fd, "D", AT_REMOVEDIR);
    }
    ::close(fd);
  }

 private:
  std::string root_;
};

class SubdirectoryHostDeepTest : public ::testing::Test {
 protected:
  HostTree tree_;
  DeepHostChain chain_{tree_.root()};  // removed before the tree
};

// Lowers the soft limit on open descriptors for one test and puts it back.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t soft) {
    if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0) throw std::runtime_error("getrlimit failed");
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit saved_{};
};

std::string DeepTreeLines() {
  std::string expected = "C:\\\r\n";
  std::string path;
  for (int level = 0; level < kDepth; ++level) {
    path += "\\D";
    // A path longer than the rest of the line after "C:" starts on a line of its own.
    expected += "C:" + std::string(path.size() > 78 ? "\r\n" : "") + path + "\r\n";
  }
  return expected + Lines(SummaryLines("", kDepth + 1, "Directories"));
}

void ExpectDeepTreeLines(const RunResult& result) {
  const std::string expected = DeepTreeLines();
  EXPECT_EQ(result.status, 0);
  const std::string shown = AfterVolumeLine(result.bytes);
  EXPECT_TRUE(shown == expected) << shown.size() << " bytes shown, " << expected.size()
                                 << " expected; shown ends "
                                 << shown.substr(shown.size() -
                                                 std::min<size_t>(shown.size(), 200));
}

TEST_F(SubdirectoryHostDeepTest, TreeLinesReachTheBottom) {
  ExpectDeepTreeLines(RunOnHost(tree_, "/DT"));
}

// Far fewer descriptors than levels: the drive keeps only some of the levels' open.
TEST_F(SubdirectoryHostDeepTest, TreeLinesReachTheBottomWithFewDescriptors) {
  const DescriptorLimit limit(kDepth / 8);
  ExpectDeepTreeLines(RunOnHost(tree_, "/DT"));
}

// So few descriptors that the window and the checkpoints cannot all be held: the drive holds
// fewer as it runs short, instead of failing the walk.
TEST_F(SubdirectoryHostDeepTest, TreeLinesReachTheBottomWithAFewDescriptorsInAll) {
  const DescriptorLimit limit(32);
  ExpectDeepTreeLines(RunOnHost(tree_, "/DT"));
}

TEST_F(SubdirectoryHostDeepTest, WalkListsTheBottomFileFromTheBottom) {
  TestMachine machine;
  machine.SetDrive('C', OpenHostDrive(tree_.root()));

  const RunResult result = RunTav(machine, "/E /B");

  std::string path;
  for (int level = 0; level < kDepth; ++level) path += "\\D";
  EXPECT_EQ(result.status, 0) << result.bytes.substr(0, 200);
  EXPECT_TRUE(result.bytes == "C:" + path + "\\BOTTOM.TXT  \r\n") << result.bytes.substr(0, 200);
}

}  // namespace
}  // namespace tav::test
