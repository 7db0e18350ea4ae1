#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

namespace tav {

// The directory listings of one drive, by where they were read (a DOS path, a first cluster, an
// extent). A listing that anyone still holds is found again as the same object, so that a search
// over it can be resumed; of the rest only the few most recently used are kept, so memory follows
// the depth of a walk and its largest directory rather than the whole tree.
template <typename Place, typename Listing, typename PlaceHash = std::hash<Place>>
class ListingCache {
 public:
  // The listing known at `place`, when `current` accepts it as the directory's present state.
  template <typename Current>
  std::shared_ptr<const Listing> Find(const Place& place, Current current) {
    auto found = known_.find(place);
    if (found == known_.end()) return nullptr;
    std::shared_ptr<const Listing> listing = found->second.lock();
    if (!listing || !current(*listing)) return nullptr;
    Keep(listing);
    return listing;
  }
  std::shared_ptr<const Listing> Find(const Place& place) {
    return Find(place, [](const Listing&) { return true; });
  }

  void Insert(const Place& place, std::shared_ptr<const Listing> listing) {
    known_[place] = listing;
    Keep(std::move(listing));
    if (known_.size() >= pruneAt_) ForgetUnheld();
  }

 private:
  void Keep(std::shared_ptr<const Listing> listing) {
    auto same = std::find(recent_.begin(), recent_.end(), listing);
    if (same != recent_.end()) recent_.erase(same);
    recent_.push_back(std::move(listing));
    if (recent_.size() > kRecentKept) recent_.pop_front();
  }

  void ForgetUnheld() {
    std::erase_if(known_, [](const auto& item) { return item.second.expired(); });
    pruneAt_ = std::max<size_t>(64, known_.size() * 2);
  }

  static constexpr size_t kRecentKept = 8;
  std::unordered_map<Place, std::weak_ptr<const Listing>, PlaceHash> known_;
  std::deque<std::shared_ptr<const Listing>> recent_;
  size_t pruneAt_ = 64;
};

}  // namespace tav
