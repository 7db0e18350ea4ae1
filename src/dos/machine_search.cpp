/*
 * Runs one directory search at a time over a listing held in search_. A start splits the pattern
 * into drive, directory and name, loads the entries, then steps to the first one that passes both
 * the attribute filter and the wildcard. That entry is copied into found_, which the readers at
 * the end unpack, so they describe the last entry delivered even after a search has run out.
 */
#include <algorithm>

#include "dos/machine.h"
#include "dos/path_text.h"

namespace tav {
namespace {

// Compared for equality: a mask that holds other bits besides this one is an ordinary search,
// which passes labels over.
constexpr int kLabelOnly = attr::kVolume;
constexpr uint8_t kExcludable = attr::kHidden | attr::kSystem | attr::kDirectory;

}  // namespace

SearchStatus DosMachine::FindFirst(std::string_view pattern, int attributeMask) {
  return StartSearch(pattern, attributeMask, nullptr);
}

SearchStatus DosMachine::FindFirstFrom(std::string_view pattern, int attributeMask,
                                       const SearchMark& mark) {
  return StartSearch(pattern, attributeMask, &mark);
}

SearchStatus DosMachine::FindNext() {
  // A start that failed on its path leaves no listing behind, so going on from it ends here.
  if (!search_.listing) return SearchStatus::kNoMoreFiles;
  return Advance(SearchStatus::kNoMoreFiles);
}

DosServices::SearchMark DosMachine::MarkSearch() {
  // The mark names the delivered entry itself, not the one after it, so a resumed search delivers
  // it again. Sharing the listing keeps it alive, so its address stays a valid identity to compare
  // later.
  const size_t index = search_.delivered == kNothingDelivered ? 0 : search_.delivered;
  return {search_.listing, index};
}

SearchStatus DosMachine::StartSearch(std::string_view pattern, int attributeMask,
                                     const SearchMark* mark) {
  const PathText text = SplitDrivePrefix(UpToNul(pattern));
  // Returns before search_ is touched, so a search under way survives an empty pattern.
  if (text.drive == kNoDrivePrefix && text.rest.empty()) return SearchStatus::kEmptyPattern;
  const int index = text.drive == kNoDrivePrefix ? current_ : text.drive;
  // The backslash stays with the directory part: "\*.*" gives "\", the root, where an empty part
  // would mean the current directory.
  const size_t split = text.rest.rfind('\\');
  const std::string_view dirText =
      split == std::string_view::npos ? std::string_view() : text.rest.substr(0, split + 1);
  const std::string_view name =
      split == std::string_view::npos ? text.rest : text.rest.substr(split + 1);
  // Must come before directories_ is indexed and before OpenListing, which dereferences the drive
  // unchecked.
  if (!drive(index)) {
    search_ = Search{};
    return SearchStatus::kPathNotFound;
  }
  // A pattern without a directory part searches the current directory as it stands: no copy of
  // its path, which a deep walk would pay for at every step.
  const DosPath& current = directories_[static_cast<size_t>(index)];
  DosPath resolved;
  if (!dirText.empty() && !ResolveDirectory(current, dirText, resolved)) {
    search_ = Search{};
    return SearchStatus::kPathNotFound;
  }
  const SearchStatus status =
      OpenListing(index, dirText.empty() ? current : resolved, name, attributeMask);
  if (status != SearchStatus::kFound) return status;
  // Only the very same listing object honours the mark; a listing read anew is searched from entry
  // 0.
  if (mark && mark->listing == search_.listing) {
    search_.next = std::min(mark->index, search_.listing->entries.size());
  }
  return Advance(SearchStatus::kFileNotFound);
}

// The label search reads no directory: the label belongs to the root, whatever the pattern names.
SearchStatus DosMachine::OpenListing(int driveIndex, const DosPath& dir, std::string_view name,
                                     int attributeMask) {
  Drive& source = *drive(driveIndex);
  std::shared_ptr<const DirectoryListing> listing;
  if (attributeMask == kLabelOnly) {
    auto labelListing = std::make_shared<DirectoryListing>();
    if (auto label = source.VolumeLabelEntry()) labelListing->entries.push_back(std::move(*label));
    listing = std::move(labelListing);
  } else {
    const PathStatus status = source.ReadDirectory(dir, listing);
    if (status != PathStatus::kOk) {
      search_ = Search{};
      return status == PathStatus::kAccessDenied ? SearchStatus::kAccessDenied
                                                 : SearchStatus::kPathNotFound;
    }
  }
  // Replaced only once the listing is in hand, so a DosFailure thrown by the drive leaves the
  // earlier search standing.
  search_ = Search{std::move(listing), DosWildcard(name), attributeMask, 0, kNothingDelivered};
  return SearchStatus::kFound;
}

SearchStatus DosMachine::Advance(SearchStatus statusAtEnd) {
  const std::vector<DirEntry>& entries = search_.listing->entries;
  for (size_t i = search_.next; i < entries.size(); ++i) {
    const DirEntry& entry = entries[i];
    if (!Delivers(entry) || !search_.wildcard.Matches(entry.name)) continue;
    found_ = entry;
    search_.delivered = i;
    search_.next = i + 1;
    return SearchStatus::kFound;
  }
  // Parks the search at the end, so further calls return at once without rescanning.
  search_.next = entries.size();
  return statusAtEnd;
}

// Hidden, system and directory entries need their bit in the mask; a label comes only to the
// label search, and the label search gets nothing else.
bool DosMachine::Delivers(const DirEntry& entry) const {
  if (search_.mask == kLabelOnly) return (entry.attributes & attr::kVolume) != 0;
  if (entry.attributes & attr::kVolume) return false;
  // A hidden directory (0x12) under mask 0x10 leaves 0x02 and is withheld; read-only and archive
  // bits never withhold an entry.
  return (entry.attributes & kExcludable & ~search_.mask) == 0;
}

int DosMachine::FoundAttribute() {
  return found_.attributes;
}

int DosMachine::FoundName(std::string& text) {
  // The caller sizes the buffer: 12 characters hold the longest 8.3 name with its dot. The text is
  // neither resized nor terminated, so the returned length tells where the name ends.
  if (text.size() < 12) return -1;
  std::copy_n(found_.name.begin(), std::min(found_.name.size(), text.size()), text.begin());
  return static_cast<int>(found_.name.size());
}

uint64_t DosMachine::FoundSize() {
  return found_.size;
}

FoundTimeValue DosMachine::FoundTime() {
  // Seconds are stored halved: 0x6C2F reads as 13:33:30.
  return {found_.time >> 11, (found_.time >> 5) & 0x3F, (found_.time & 0x1F) * 2};
}

FoundDateValue DosMachine::FoundDate() {
  // Years count from 1980: 0x2A8F reads as month 4, day 15, 2001.
  return {(found_.date >> 5) & 0x0F, found_.date & 0x1F, 1980 + (found_.date >> 9)};
}

}  // namespace tav
