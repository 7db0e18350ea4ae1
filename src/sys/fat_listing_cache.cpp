/*
 * Finds listings by cluster through weak references, while a short queue of strong ones keeps the
 * latest alive. Find and Insert both pass through Keep, which makes a listing the newest.
 */
#include "sys/fat_listing_cache.h"

#include <algorithm>

namespace tav {

std::shared_ptr<const FatListing> FatListingCache::Find(uint32_t cluster) {
  auto found = known_.find(cluster);
  if (found == known_.end()) return nullptr;
  std::shared_ptr<const FatListing> listing = found->second.lock();
  if (listing) Keep(listing);
  return listing;
}

void FatListingCache::Insert(uint32_t cluster, std::shared_ptr<const FatListing> listing) {
  known_[cluster] = listing;
  Keep(std::move(listing));
  if (known_.size() >= pruneAt_) ForgetUnheld();
}

void FatListingCache::Keep(std::shared_ptr<const FatListing> listing) {
  // Taking out the old place first stops one listing from filling several of the few places.
  auto same = std::find(recent_.begin(), recent_.end(), listing);
  if (same != recent_.end()) recent_.erase(same);
  recent_.push_back(std::move(listing));
  if (recent_.size() > kRecentKept) recent_.pop_front();
}

void FatListingCache::ForgetUnheld() {
  std::erase_if(known_, [](const auto& item) { return item.second.expired(); });
  // Doubling the threshold keeps sweeps rare: 40 survivors set it to 80, 20 leave it at 64.
  pruneAt_ = std::max<size_t>(64, known_.size() * 2);
}

}  // namespace tav
