#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "dos/drive.h"
#include "dos/services.h"
#include "dos/types.h"
#include "dos/wildcard.h"

namespace tav {

// The machine's one directory search: the listing it goes through, the name and attribute mask
// that select its entries, where it stands, and the entry it delivered last. The entry stays
// when a search ends or fails, as DOS keeps it in the search area.
class DirectorySearch {
 public:
  // Searches `listing` from its first entry, or from the marked one when the mark is of the same
  // listing object (the directory unchanged since).
  void Begin(std::shared_ptr<const DirectoryListing> listing, std::string_view name,
             int attributeMask, const DosServices::SearchMark* mark);
  // No search is under way any more.
  void End();
  // Delivers the next selected entry, or gives `statusAtEnd` when there is none.
  SearchStatus Next(SearchStatus statusAtEnd);

  bool active() const { return listing_ != nullptr; }
  DosServices::SearchMark Mark() const;
  const DirEntry& found() const { return found_; }
  std::optional<uint64_t> foundStoredBytes() const { return foundStored_; }
  // What the listing tells of the identity of the entry delivered last.
  std::optional<DirectoryId> FoundId() const;

  // A mask of the label bit alone is the label search.
  static constexpr int kLabelOnly = attr::kVolume;

 private:
  static constexpr size_t kNothingDelivered = static_cast<size_t>(-1);

  bool Delivers(const DirEntry& entry) const;

  std::shared_ptr<const DirectoryListing> listing_;
  DosWildcard wildcard_{""};
  int mask_ = 0;
  size_t next_ = 0;                       // the entry to test next
  size_t delivered_ = kNothingDelivered;  // the entry last delivered
  DirEntry found_;
  std::optional<uint64_t> foundStored_;
};

}  // namespace tav
