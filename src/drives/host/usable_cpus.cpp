/*
 * Works out how many CPUs the process can really use, as the smaller of its affinity count and its
 * tightest control group quota. Quotas of both cgroup versions are brought into one "quota period"
 * text and go through the same parser. A file that is absent or sets no limit yields none and
 * leaves the result as it was.
 */
#include "drives/host/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace tav {
namespace {

constexpr char kCgroupRoot[] = "/sys/fs/cgroup";

std::optional<long long> NumberOf(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "max" and "100x" both give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string ContentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

unsigned AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // One CPU is the cautious answer when the mask cannot be read, for instance because the kernel's
  // is larger than cpu_set_t.
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// The tightest quota on the way from the process's own control group up to the root (v2), or the
// v1 "cpu" controller's.
std::optional<unsigned> QuotaCpus() {
  std::optional<unsigned> tightest;
  const auto take = [&tightest](std::optional<unsigned> cpus) {
    if (cpus && (!tightest || *cpus < *tightest)) tightest = cpus;
  };
  std::ifstream groups("/proc/self/cgroup");
  for (std::string line; std::getline(groups, line);) {
    // The v2 hierarchy's line has the form "0::/a/b"; lines of v1 controllers begin otherwise.
    if (line.rfind("0::", 0) == 0) {
      std::string group = line.substr(3);
      for (;;) {
        // A limit on a parent group binds its children too, so each level is asked: "/a/b", then
        // "/a", then "", which is the root.
        take(CpusOfQuota(ContentOf(kCgroupRoot + group + "/cpu.max")));
        if (group.empty() || group == "/") break;
        group.resize(group.rfind('/'));
      }
    }
  }
  const std::string v1 = std::string(kCgroupRoot) + "/cpu/cpu.cfs_";
  // Each file ends in a newline, giving a text like "150000\n 100000\n"; this is why the parser
  // takes newlines for blanks and trims the second part again.
  take(CpusOfQuota(ContentOf(v1 + "quota_us") + ' ' + ContentOf(v1 + "period_us")));
  return tightest;
}

}  // namespace

std::optional<unsigned> CpusOfQuota(std::string_view quotaAndPeriod) {
  const auto trim = [](std::string_view text) {
    const size_t begin = text.find_first_not_of(" \n");
    if (begin == std::string_view::npos) return std::string_view();
    return text.substr(begin, text.find_last_not_of(" \n") + 1 - begin);
  };
  const std::string_view text = trim(quotaAndPeriod);
  const size_t blank = text.find_first_of(" \n");
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<long long> quota = NumberOf(text.substr(0, blank));
  const std::optional<long long> period = NumberOf(trim(text.substr(blank)));
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  // Rounds up: 150000 and 100000 give 249999 / 100000 = 2, and 50000 and 100000 give 149999 /
  // 100000 = 1.
  return static_cast<unsigned>(std::max(1LL, (*quota + *period - 1) / *period));
}

unsigned UsableCpus() {
  const unsigned affinity = AffinityCpus();
  const std::optional<unsigned> quota = QuotaCpus();
  return quota ? std::min(affinity, *quota) : affinity;
}

}  // namespace tav
