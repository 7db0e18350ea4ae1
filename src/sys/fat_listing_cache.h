#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "sys/fat_directory.h"

namespace tav {

// The directory listings of one run, by first cluster. A listing that anyone still holds is found
// again as the same object, so that a search over it can be resumed; of the rest only the few
// most recently used are kept, so memory follows the depth of a walk and its largest directory
// rather than the whole tree.
class FatListingCache {
 public:
  std::shared_ptr<const FatListing> Find(uint32_t cluster);
  void Insert(uint32_t cluster, std::shared_ptr<const FatListing> listing);

 private:
  void Keep(std::shared_ptr<const FatListing> listing);
  void ForgetUnheld();

  static constexpr size_t kRecentKept = 8;
  std::unordered_map<uint32_t, std::weak_ptr<const FatListing>> known_;
  std::deque<std::shared_ptr<const FatListing>> recent_;
  size_t pruneAt_ = 64;
};

}  // namespace tav
