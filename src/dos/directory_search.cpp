/*
 * Steps through one directory listing and delivers the entries that fit a name pattern and an
 * attribute mask. Begin sets the listing and criteria, Next copies out each match, and Mark and
 * FoundId refer to the last one delivered. Next needs a listing, so it may run only after Begin
 * and before End.
 */
#include "dos/directory_search.h"

#include <algorithm>

namespace tav {
namespace {

constexpr uint8_t kExcludable = attr::kHidden | attr::kSystem | attr::kDirectory;

}  // namespace

void DirectorySearch::Begin(std::shared_ptr<const DirectoryListing> listing, std::string_view name,
                            int attributeMask, const DosServices::SearchMark* mark) {
  listing_ = std::move(listing);
  wildcard_ = DosWildcard(name);
  mask_ = attributeMask;
  next_ = 0;
  delivered_ = kNothingDelivered;
  // An index means something only in the very listing object it was taken from; any other mark
  // leaves the search at entry 0.
  if (mark && mark->listing == listing_) next_ = std::min(mark->index, listing_->entries.size());
}

void DirectorySearch::End() {
  listing_.reset();
  wildcard_ = DosWildcard("");
  mask_ = 0;
  next_ = 0;
  delivered_ = kNothingDelivered;
}

SearchStatus DirectorySearch::Next(SearchStatus statusAtEnd) {
  const std::vector<DirEntry>& entries = listing_->entries;
  for (size_t i = next_; i < entries.size(); ++i) {
    const DirEntry& entry = entries[i];
    if (!Delivers(entry) || !wildcard_.Matches(entry.name)) continue;
    found_ = entry;
    foundStored_ =
        i < listing_->storedBytes.size() ? std::optional(listing_->storedBytes[i]) : std::nullopt;
    delivered_ = i;
    next_ = i + 1;
    return SearchStatus::kFound;
  }
  // Later calls end at once, while delivered_ keeps the last match for Mark and FoundId.
  next_ = entries.size();
  return statusAtEnd;
}

std::optional<DirectoryId> DirectorySearch::FoundId() const {
  if (!listing_) return std::nullopt;
  const std::vector<SubdirectoryId>& ids = listing_->subdirectoryIds;
  // The binary search relies on the ids standing in ascending entry order.
  const auto found = std::lower_bound(
      ids.begin(), ids.end(), delivered_,
      [](const SubdirectoryId& known, size_t entry) { return known.entry < entry; });
  if (found == ids.end() || found->entry != delivered_) return std::nullopt;
  return found->id;
}

DosServices::SearchMark DirectorySearch::Mark() const {
  // This is the delivered entry's own index, not next_, so a search with the same criteria begun
  // from it delivers that entry again.
  return {listing_, delivered_ == kNothingDelivered ? 0 : delivered_,
          listing_ ? listing_->id : std::nullopt};
}

// Hidden, system and directory entries need their bit in the mask; a label comes only to the
// label search, and the label search gets nothing else.
bool DirectorySearch::Delivers(const DirEntry& entry) const {
  if (mask_ == kLabelOnly) return (entry.attributes & attr::kVolume) != 0;
  if (entry.attributes & attr::kVolume) return false;
  // Each excludable bit needs its own permission: a hidden directory under a mask with only the
  // directory bit leaves the hidden bit over and is passed by.
  return (entry.attributes & kExcludable & ~mask_) == 0;
}

}  // namespace tav
