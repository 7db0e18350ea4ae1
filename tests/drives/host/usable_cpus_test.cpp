#include "drives/host/usable_cpus.h"

#include <dirent.h>
#include <sched.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "drives/host/drive.h"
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
