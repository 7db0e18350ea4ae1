#include "os/posix/usable_cpus.h"

#include <dirent.h>
#include <sched.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "drives/host/drive.h"
#include "support/case_name.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

TEST(CpusOfQuotaTest, QuotaRoundedUpToWholeCpus) {
  EXPECT_EQ(CpusOfQuota("150000 100000\n"), 2u);
  EXPECT_EQ(CpusOfQuota("200000 100000"), 2u);
  EXPECT_EQ(CpusOfQuota("50000 100000"), 1u);
  EXPECT_EQ(CpusOfQuota("400000\n 100000\n"), 4u);  // v1's two files, joined by a blank
}

TEST(CpusOfQuotaTest, NoQuotaIsNoLimit) {
  EXPECT_EQ(CpusOfQuota("max 100000\n"), std::nullopt);
  EXPECT_EQ(CpusOfQuota("-1\n 100000\n"), std::nullopt);
  EXPECT_EQ(CpusOfQuota(""), std::nullopt);
  EXPECT_EQ(CpusOfQuota(" "), std::nullopt);
  EXPECT_EQ(CpusOfQuota("100000"), std::nullopt);
  EXPECT_EQ(CpusOfQuota("100000 0"), std::nullopt);
}

// A control group tree of a test: the process's groups as /proc/self/cgroup would list them,
// and the files of the groups below a root of its own.
struct GroupCase {
  const char* name;
  const char* selfGroups;
  std::vector<std::pair<const char*, const char*>> files;  // path below the root, content
  std::optional<unsigned> cpus;
};

std::ostream& operator<<(std::ostream& out, const GroupCase& c) {
  return out << c.name;
}

class QuotaCpusTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(QuotaCpusTest, TheTightestQuotaOnTheWayToTheRoot) {
  test::HostTree tree;
  tree.Dir("root");
  for (const auto& [path, content] : GetParam().files) {
    const std::string file = std::string("root/") + path;
    for (size_t slash = file.find('/'); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
      ::mkdir(tree.Path(file.substr(0, slash)).c_str(), 0755);
    }
    std::ofstream(tree.Path(file)) << content;
  }
  std::ofstream(tree.Path("cgroup")) << GetParam().selfGroups;

  EXPECT_EQ(QuotaCpus(tree.Path("cgroup"), tree.Path("root")), GetParam().cpus);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, QuotaCpusTest,
    ::testing::Values(GroupCase{"V1OwnGroup",
                                "5:memory:/x\n4:cpu,cpuacct:/tavadv\n0::/\n",
                                {{"cpu,cpuacct/cpu.cfs_quota_us", "-1\n"},
                                 {"cpu,cpuacct/cpu.cfs_period_us", "100000\n"},
                                 {"cpu,cpuacct/tavadv/cpu.cfs_quota_us", "100000\n"},
                                 {"cpu,cpuacct/tavadv/cpu.cfs_period_us", "100000\n"}},
                                1u},
                      GroupCase{"V1AncestorTighter",
                                "4:cpu,cpuacct:/a/b\n",
                                {{"cpu,cpuacct/a/cpu.cfs_quota_us", "150000\n"},
                                 {"cpu,cpuacct/a/cpu.cfs_period_us", "100000\n"},
                                 {"cpu,cpuacct/a/b/cpu.cfs_quota_us", "400000\n"},
                                 {"cpu,cpuacct/a/b/cpu.cfs_period_us", "100000\n"}},
                                2u},
                      GroupCase{"V1MountedAsCpu",
                                "1:cpu:/g\n2:cpuacct:/g\n",
                                {{"cpu/g/cpu.cfs_quota_us", "300000\n"},
                                 {"cpu/g/cpu.cfs_period_us", "100000\n"},
                                 {"cpuacct/g/cpu.cfs_quota_us", "100000\n"},
                                 {"cpuacct/g/cpu.cfs_period_us", "100000\n"}},
                                3u},
                      // A container's own group mounted as the root, named by its path on the host.
                      GroupCase{"V1GroupMountedAsTheRoot",
                                "4:cpu,cpuacct:/docker/abc\n",
                                {{"cpu,cpuacct/cpu.cfs_quota_us", "200000\n"},
                                 {"cpu,cpuacct/cpu.cfs_period_us", "100000\n"}},
                                2u},
                      GroupCase{"V2Nested",
                                "0::/user.slice/app.scope\n",
                                {{"user.slice/cpu.max", "200000 100000\n"},
                                 {"user.slice/app.scope/cpu.max", "max 100000\n"}},
                                2u},
                      GroupCase{"NoQuota",
                                "4:cpu,cpuacct:/a\n0::/b\n",
                                {{"cpu,cpuacct/a/cpu.cfs_quota_us", "-1\n"},
                                 {"cpu,cpuacct/a/cpu.cfs_period_us", "100000\n"},
                                 {"b/cpu.max", "max 100000\n"}},
                                std::nullopt}),
    test::CaseName());

// Pins the calling thread to the first CPU it may use.
bool PinToOneCpu() {
  cpu_set_t mine;
  if (::sched_getaffinity(0, sizeof mine, &mine) != 0) return false;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &mine)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return ::sched_setaffinity(0, sizeof one, &one) == 0;
  }
  return false;
}

// Affinity is a thread's own: a thread pinned to one CPU sees one, whatever the machine has.
TEST(UsableCpusTest, FollowsTheAffinityMask) {
  cpu_set_t mine;
  ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
  EXPECT_GE(UsableCpus(), 1u);
  EXPECT_LE(UsableCpus(), static_cast<unsigned>(CPU_COUNT(&mine)));
  unsigned pinned = 0;
  std::thread([&] {
    if (PinToOneCpu()) pinned = UsableCpus();
  }).join();
  EXPECT_EQ(pinned, 1u);
}

size_t ThreadsOfThisProcess() {
  size_t count = 0;
  DIR* tasks = ::opendir("/proc/self/task");
  if (!tasks) return 0;
  while (const dirent* task = ::readdir(tasks)) count += task->d_name[0] != '.';
  ::closedir(tasks);
  return count;
}

// The read-ahead's threads keep their CPUs for good; a directory's describing helpers are lent
// what is left beside the drive's own thread, none when nothing is, and what they give back is
// lent again.
TEST(UsableCpusTest, ThreadsTakenLeaveTheRestToLend) {
  UsableCpuCount cpus;
  const unsigned all = cpus.Get();
  const auto lendAll = [&] {
    unsigned lent = 0;
    while (lent <= all && cpus.Lend()) ++lent;
    return lent;
  };
  cpus.Take(1);
  const unsigned lent = lendAll();
  EXPECT_EQ(lent, all > 2 ? all - 2 : 0);
  cpus.GiveBack(lent);
  EXPECT_EQ(lendAll(), lent);
  cpus.GiveBack(lent);
  cpus.Take(all);
  EXPECT_EQ(lendAll(), 0u);
}

// On one CPU a walk reads every directory itself: threads would only take turns with it.
TEST(UsableCpusTest, WalkOnOneCpuStartsNoThreads) {
  test::HostTree tree;
  tree.Dir("d");
  for (int i = 0; i < 50; ++i) tree.Dir("d/sub" + std::to_string(i));
  for (int i = 0; i < 3000; ++i) tree.File("d/sub0/f" + std::to_string(i));
  size_t during = 0;
  size_t listed = 0;
  std::thread([&] {
    if (!PinToOneCpu()) return;
    const size_t before = ThreadsOfThisProcess();
    auto drive = OpenHostDrive(tree.root());
    test::List(*drive, {});
    drive->AnnounceWalk({{}, WalkPlan{}});
    for (int i = 0; i < 50; ++i) {
      test::List(*drive, {"D"});
      listed += test::List(*drive, {"D", "SUB" + std::to_string(i)})->entries.size();
    }
    during = ThreadsOfThisProcess() - before;
  }).join();
  EXPECT_EQ(listed, 50u * 2 + 3000);
  EXPECT_EQ(during, 0u);
}

}  // namespace
}  // namespace tav
