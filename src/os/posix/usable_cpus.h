#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// How many CPUs this process may keep busy at once: those its affinity mask allows, fewer when
// its control group's CPU quota gives less time than that; at least 1.
unsigned UsableCpus();

// UsableCpus(), looked up when first asked for: most runs never need it, and the one budget that
// a drive's threads draw on: the read-ahead's for as long as they run, and the helpers that
// describe a large directory's entries, lent what they leave for the while of one directory.
// Get and Take are the drive's thread's; once Get has been asked there, Lend and GiveBack may be
// asked on any thread.
class UsableCpuCount {
 public:
  unsigned Get() {
    if (!count_) count_ = UsableCpus();
    return *count_;
  }
  // `threads` keep CPUs busy from now on.
  void Take(unsigned threads) { taken_ += threads; }
  // Whether one more helper may keep a CPU busy beside every other thread, the drive's thread
  // included; it is given back when the helper ends.
  bool Lend() {
    for (unsigned lent = lent_; Get() > taken_ + lent + 1;) {
      if (lent_.compare_exchange_weak(lent, lent + 1)) return true;
    }
    return false;
  }
  void GiveBack(unsigned helpers) { lent_ -= helpers; }

 private:
  std::optional<unsigned> count_;
  std::atomic<unsigned> taken_ = 0;
  std::atomic<unsigned> lent_ = 0;
};

// The tightest CPU quota on the process's control groups, as the kernel applies them: in every
// hierarchy that the file at `selfGroups` (/proc/self/cgroup) names for the process, v2's
// "0::/path" (cpu.max) and v1's "N:cpu,cpuacct:/path" (cpu.cfs_quota_us over cpu.cfs_period_us),
// the group's own quota and those of the groups above it, under `root` (/sys/fs/cgroup); none
// when none is set.
std::optional<unsigned> QuotaCpus(const std::string& selfGroups, const std::string& root);

// The CPUs a control group's quota amounts to, rounded up: "150000 100000" (cgroup v2's cpu.max,
// or v1's quota and period) is 2; none when the text sets no quota ("max 100000", a quota of -1)
// or cannot be read.
std::optional<unsigned> CpusOfQuota(std::string_view quotaAndPeriod);

}  // namespace tav
