// The drive's side of a walk: what the walk announces, the listings it is given from what was
// read ahead, and the order its directories come in.
#include <cerrno>
#include <memory>
#include <string_view>

#include "dos/failure.h"
#include "dos/wildcard.h"
#include "drives/host/directory_key.h"
#include "drives/host/drive.h"

namespace tav {

// A directory read before, by the walk or ahead of it, is given as it was read; the host is asked
// only for one that was not.
PathStatus HostDrive::WalkListingBelow(Level& level) {
  const HostListing& here = *levels_.back().listing;
  const size_t parentPlace = placePath_.size();
  AppendChildKey(dosPath_, here.EntryOf(level.entry).name);
  if (!placePath_.empty()) {
    if (placePath_.back() != '/') placePath_ += '/';
    placePath_ += level.hostName;
  }
  if ((level.listing =
           cache_.Find(dosPath_, [this](const HostListing& known) { return Serves(known); }))) {
    return PathStatus::kOk;
  }
  // The parent's descriptor is held from its first step down, whatever is read ahead: a
  // subdirectory the walk reads itself is then found through the parent even once the way to the
  // parent has changed.
  const int parentFd = HeldFd(levels_.size() - 1);
  const int heldError = parentFd < 0 ? errno : 0;
  level.listing = readAhead_.Take(dosPath_, here.key.modified.tv_sec);
  if (level.listing && Serves(*level.listing)) {
    walkReads_.taken += 1;
    return PathStatus::kOk;
  }
  if (parentFd < 0) return Refused(heldError, std::string_view(placePath_).substr(0, parentPlace));
  walkReads_.readItself += 1;
  return ReadListing(parentFd, level.hostName.c_str(), &here, level.entry, level.listing);
}

HostReadAhead::WalkOrder HostDrive::WalkOrderOf(size_t depth) const {
  HostReadAhead::WalkOrder order;
  order.reserve(depth);
  for (size_t level = 1; level <= depth; ++level) order.push_back(levels_[level].entry);
  return order;
}

// The walk begins in a directory it has just listed, which the drive holds: announced at once,
// its subdirectories are read ahead while the walk is still on the first of them.
void HostDrive::AnnounceWalk(const WalkAnnouncement& walk) {
  walking_ = true;
  currentWalk_ = ++walks_;
  const DosWildcard pattern(walk.plan.pattern);
  needs_.reset();
  if (walk.plan.directoriesOnly || !pattern.MatchesAny()) {
    needs_ =
        std::make_shared<EntryNeeds>(EntryNeeds{currentWalk_, pattern, walk.plan.directoriesOnly});
  }
  readAhead_.Follow(walk.plan.descend, needs_);
  std::shared_ptr<const HostListing> from;
  try {
    if (Resolve(walk.from, from) != PathStatus::kOk) return;
  } catch (const DosFailure&) {
    return;  // the walk meets it itself
  }
  readAhead_.Request(*from, dosPath_, placePath_, WalkOrderOf(levels_.size() - 1), 0);
}

// Listings that describe only what the walk needed are read again when anything else asks.
void HostDrive::EndWalk() noexcept {
  currentWalk_ = 0;
  needs_.reset();
}

}  // namespace tav
