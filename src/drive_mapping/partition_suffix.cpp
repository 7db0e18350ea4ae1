/*
 * Splits at the last "#", so earlier ones stay in the image's name, and accepts only a non-empty
 * run of digits after it.
 */
#include "drive_mapping/partition_suffix.h"

#include <algorithm>

namespace tav {

std::optional<PartitionSuffix> SplitPartitionSuffix(const std::string& path) {
  const size_t hash = path.rfind('#');
  if (hash == std::string::npos || hash + 1 == path.size()) return std::nullopt;
  uint64_t number = 0;
  for (size_t at = hash + 1; at < path.size(); ++at) {
    if (path[at] < '0' || path[at] > '9') return std::nullopt;
    // Clamping at each digit keeps the 64-bit product from overflowing: 4294967300 becomes
    // 4294967295 and stays there.
    number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(path[at] - '0'), UINT32_MAX);
  }
  return PartitionSuffix{path.substr(0, hash), path.substr(hash + 1),
                         static_cast<uint32_t>(number)};
}

}  // namespace tav
