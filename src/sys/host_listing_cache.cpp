/*
 * Finds listings by DOS path through weak pointers, while a short queue of strong ones keeps the
 * latest alive. A listing is served only if its key equals the caller's, and both finding and
 * inserting move it to the back of the queue.
 */
#include "sys/host_listing_cache.h"

#include <algorithm>

namespace tav {

std::shared_ptr<const HostListing> HostListingCache::Find(const std::string& dosPath,
                                                          const StatKey& key) {
  auto found = known_.find(dosPath);
  if (found == known_.end()) return nullptr;
  std::shared_ptr<const HostListing> listing = found->second.lock();
  if (!listing || !(listing->key == key)) return nullptr;
  Keep(listing);
  return listing;
}

void HostListingCache::Insert(const std::string& dosPath,
                              std::shared_ptr<const HostListing> listing) {
  known_[dosPath] = listing;
  Keep(std::move(listing));
  if (known_.size() >= pruneAt_) ForgetUnheld();
}

void HostListingCache::Keep(std::shared_ptr<const HostListing> listing) {
  auto same = std::find(recent_.begin(), recent_.end(), listing);
  if (same != recent_.end()) recent_.erase(same);
  recent_.push_back(std::move(listing));
  if (recent_.size() > kRecentKept) recent_.pop_front();
}

void HostListingCache::ForgetUnheld() {
  std::erase_if(known_, [](const auto& item) { return item.second.expired(); });
  // With 100 live entries the next pruning comes at 200, with 10 at 64, so its cost is spread over
  // many inserts.
  pruneAt_ = std::max<size_t>(64, known_.size() * 2);
}

}  // namespace tav
