#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tav {

// How many CPUs this process may keep busy at once: those its affinity mask allows, fewer when
// its control group's CPU quota gives less time than that; at least 1.
unsigned UsableCpus();

// UsableCpus(), looked up when first asked for: most runs never need it, and the one budget that
// a drive's threads draw on: the read-ahead's for as long as they run, and a directory's
// describing helpers with what they leave. For one thread.
class UsableCpuCount {
 public:
  unsigned Get() {
    if (!count_) count_ = UsableCpus();
    return *count_;
  }
  // The CPUs that no thread taken for good keeps busy; the asking thread's own among them.
  unsigned Spare() { return Get() > taken_ ? Get() - taken_ : 0; }
  // `threads` keep CPUs busy from now on.
  void Take(unsigned threads) { taken_ += threads; }

 private:
  std::optional<unsigned> count_;
  unsigned taken_ = 0;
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
