#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "sys/host_listing.h"

namespace tav {

// The listings of one drive, by DOS path. A listing is served again, as the same object, while
// its directory is unchanged (the same StatKey: the same directory, nothing added, removed or
// renamed). Listings that someone still holds are found again; of the rest only the few most
// recently used are kept.
class HostListingCache {
 public:
  std::shared_ptr<const HostListing> Find(const std::string& dosPath, const StatKey& key);
  void Insert(const std::string& dosPath, std::shared_ptr<const HostListing> listing);

 private:
  void Keep(std::shared_ptr<const HostListing> listing);
  void ForgetUnheld();

  static constexpr size_t kRecentKept = 8;
  std::unordered_map<std::string, std::weak_ptr<const HostListing>> known_;
  std::deque<std::shared_ptr<const HostListing>> recent_;
  size_t pruneAt_ = 64;
};

}  // namespace tav
