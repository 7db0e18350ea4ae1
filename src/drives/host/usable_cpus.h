#pragma once

#include <optional>
#include <string_view>

namespace tav {

// How many CPUs this process may keep busy at once: those its affinity mask allows, fewer when
// its control group's CPU quota gives less time than that; at least 1.
unsigned UsableCpus();

// UsableCpus(), looked up when first asked for: most runs never need it. For one thread.
class UsableCpuCount {
 public:
  unsigned Get() {
    if (!count_) count_ = UsableCpus();
    return *count_;
  }

 private:
  std::optional<unsigned> count_;
};

// The CPUs a control group's quota amounts to, rounded up: "150000 100000" (cgroup v2's cpu.max,
// or v1's quota and period) is 2; none when the text sets no quota ("max 100000", a quota of -1)
// or cannot be read.
std::optional<unsigned> CpusOfQuota(std::string_view quotaAndPeriod);

}  // namespace tav
