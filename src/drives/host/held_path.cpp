// The path of held directories: the levels of the path last resolved, each with the descriptor
// it may hold, on the drive's thread alone.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "drives/host/drive.h"
#include "drives/host/errors.h"

namespace tav {

int HostDrive::HeldFd(size_t depth) {
  for (;;) {
    size_t from = depth;
    while (from > 0 && !levels_[from].fd) --from;
    if (from == depth || ReopenBelow(from, depth)) return FdAt(depth);
    const int error = errno;
    if (!IsShortOfDescriptors(error) || !LetGoOfDescriptors()) {
      errno = error;
      return -1;
    }
  }
}

// The read-ahead's descriptors go first: what it reads is only a proposal.
bool HostDrive::LetGoOfDescriptors() {
  return readAhead_.ReadFewer() || HoldFewer();
}

bool HostDrive::Holds(size_t depth) const {
  return depth + window_ >= levels_.size() || depth % checkpoint_ == 0;
}

// From the held ancestor at `from` down to `depth`: the levels that keep a descriptor are opened
// one by one, the stretches between them by one relative path each (as long as a path may be),
// so that climbing far above the window costs a call or two, not one per level.
bool HostDrive::ReopenBelow(size_t from, size_t depth) {
  int base = FdAt(from);
  UniqueFd between;  // the end of a stretch that keeps no descriptor, held for the next step
  std::string path;
  for (size_t next = from + 1; next <= depth; ++next) {
    if (!path.empty()) path += '/';
    path += levels_[next].hostName;
    const bool keep = next == depth || Holds(next);
    if (!keep && path.size() < kDirectPathLimit) continue;
    UniqueFd fd(::openat(base, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return false;
    path.clear();
    if (keep) {
      levels_[next].fd = std::move(fd);
      base = levels_[next].fd.get();
      between.Reset();
    } else {
      between = std::move(fd);
      base = between.get();
    }
  }
  return true;
}

// Halves the window and the checkpoints, down to the deepest level and its parent alone.
bool HostDrive::HoldFewer() {
  if (window_ <= kFewestHeld && checkpoint_ > levels_.size()) return false;
  window_ = std::max(kFewestHeld, window_ / 2);
  checkpoint_ *= 2;
  for (size_t depth = 1; depth < levels_.size(); ++depth) {
    if (!Holds(depth)) levels_[depth].fd.Reset();
  }
  return true;
}

int HostDrive::FdAt(size_t depth) const {
  return depth == 0 ? root_.get() : levels_[depth].fd.get();
}

void HostDrive::Truncate(size_t count) {
  if (count >= levels_.size()) return;
  for (size_t depth = levels_.size(); depth-- > count;) {
    const std::string path = dosPath_.substr(0, levels_[depth].dosEnd);
    // Nothing is read ahead below a directory without subdirectories: no need to ask the
    // threads, which would have to stop for it.
    if (walking_ && !levels_[depth].listing->listing.subdirectoryIds.empty()) {
      readAhead_.ForgetBelow(path);
    }
    // A way through names one entry alone: nothing else can be served from it.
    if (levels_[depth].listing->partialFor != kOneWayThrough) {
      cache_.Insert(path, std::move(levels_[depth].listing));
    }
  }
  levels_.resize(count);
  dosPath_.resize(count == 0 ? 0 : levels_.back().dosEnd);
  placePath_.resize(count == 0 ? 0 : levels_.back().placeEnd);
}

}  // namespace tav
