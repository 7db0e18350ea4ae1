/*
 * Takes the CPU count of the affinity mask and lowers it to the tightest control-group quota, if
 * there is one. The process's group list is read line by line; a v2 line or one of the v1 cpu
 * controller gives a group path, which is walked up to the root. The quota at each level becomes a
 * CPU count, and Tighten keeps the smallest. A file that can't be read counts as no quota.
 */
#include "os/posix/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tav {
namespace {

constexpr char kSelfGroups[] = "/proc/self/cgroup";
constexpr char kCgroupRoot[] = "/sys/fs/cgroup";

// The whole text has to be a number: "max" or trailing characters give none.
std::optional<long long> NumberOf(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A file that can't be opened gives "", which CpusOfQuota takes as no quota.
std::string ContentOf(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

unsigned AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // When the mask can't be read, one CPU is assumed.
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

void Tighten(std::optional<unsigned>& tightest, std::optional<unsigned> cpus) {
  if (cpus && (!tightest || *cpus < *tightest)) tightest = cpus;
}

// The paths of a group and of each group above it, up to the hierarchy's root (""): the kernel
// holds a group to every quota along the way.
std::vector<std::string> GroupAndAncestors(std::string group) {
  std::vector<std::string> groups;
  while (!group.empty() && group.back() == '/') group.pop_back();
  for (;;) {
    groups.push_back(group);
    if (group.empty()) return groups;
    // Cutting at the last slash turns "/a/b" into "/a" and then "", so the path has to begin with
    // a slash for the walk to end.
    group.resize(group.rfind('/'));
  }
}

// Compares whole names between commas, so "cpuset" or "cpuacct" doesn't pass for "cpu".
bool NamesController(std::string_view controllers, std::string_view wanted) {
  for (size_t start = 0; start <= controllers.size();) {
    const size_t end = std::min(controllers.find(',', start), controllers.size());
    if (controllers.substr(start, end - start) == wanted) return true;
    start = end + 1;
  }
  return false;
}

// The CPUs of the quotas of `group` and its ancestors in a v1 cpu hierarchy mounted at `mount`.
std::optional<unsigned> TightestV1(const std::string& mount, const std::string& group) {
  std::optional<unsigned> tightest;
  for (const std::string& at : GroupAndAncestors(group)) {
    // The two v1 files are joined with a blank into the quota-and-period form of cpu.max, so one
    // parser serves both.
    const std::string files = mount + at + "/cpu.cfs_";
    Tighten(tightest,
            CpusOfQuota(ContentOf(files + "quota_us") + ' ' + ContentOf(files + "period_us")));
  }
  return tightest;
}

}  // namespace

std::optional<unsigned> QuotaCpus(const std::string& selfGroups, const std::string& root) {
  std::optional<unsigned> tightest;
  std::ifstream groups(selfGroups);
  for (std::string line; std::getline(groups, line);) {
    const size_t first = line.find(':');
    // Only the first two colons separate fields; a later one belongs to the group's path.
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string_view controllers =
        std::string_view(line).substr(first + 1, second - first - 1);
    const std::string group = line.substr(second + 1);
    if (line.starts_with("0::")) {
      for (const std::string& at : GroupAndAncestors(group)) {
        Tighten(tightest, CpusOfQuota(ContentOf(root + at + "/cpu.max")));
      }
    } else if (NamesController(controllers, "cpu")) {
      // Mounted under the names of its controllers ("cpu,cpuacct"), most often with "cpu" linked.
      Tighten(tightest, TightestV1(root + "/" + std::string(controllers), group));
      Tighten(tightest, TightestV1(root + "/cpu", group));
    }
  }
  return tightest;
}

std::optional<unsigned> CpusOfQuota(std::string_view quotaAndPeriod) {
  const auto trim = [](std::string_view text) {
    const size_t begin = text.find_first_not_of(" \n");
    if (begin == std::string_view::npos) return std::string_view();
    return text.substr(begin, text.find_last_not_of(" \n") + 1 - begin);
  };
  const std::string_view text = trim(quotaAndPeriod);
  // A newline separates too, since v1's quota brings its own before the joining blank; trimming
  // the rest leaves the period bare.
  const size_t blank = text.find_first_of(" \n");
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<long long> quota = NumberOf(text.substr(0, blank));
  const std::optional<long long> period = NumberOf(trim(text.substr(blank)));
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  // Adding the period less one rounds up: 250000 over 100000 gives 349999 / 100000 = 3.
  return static_cast<unsigned>(std::max(1LL, (*quota + *period - 1) / *period));
}

unsigned UsableCpus() {
  const unsigned affinity = AffinityCpus();
  const std::optional<unsigned> quota = QuotaCpus(kSelfGroups, kCgroupRoot);
  return quota ? std::min(affinity, *quota) : affinity;
}

}  // namespace tav
