#include "drives/host/read_ahead.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <new>
#include <system_error>

#include "dos/types.h"
#include "drives/host/directory_key.h"
#include "drives/host/errors.h"
#include "os/posix/quiet_thread.h"
#include "os/posix/unique_fd.h"

namespace tav {
namespace {

// What may wait, read and not yet taken: the walk takes it in order soon after, so a bound a
// little beyond what the threads read in a few milliseconds loses nothing.
constexpr size_t kMostHeldListings = 1024;
constexpr size_t kMostHeldEntries = 16 * 1024;

// What a listing counts toward kMostHeldEntries. A directory read early, larger than the bound
// all by itself, would otherwise stop the threads until the walk came to it, and leave the walk
// to read everything before it alone (in a tree of ten wide trees, a tenth of its directories).
size_t HeldWeight(const HostListing& listing) {
  return std::min(listing.listing.entries.size(), kMostHeldEntries / 4);
}
// Beyond a few threads, the program's own thread is what bounds a walk.
constexpr unsigned kMostThreads = 6;
// Directories known at once, queued or read: in a tree of many wide directories, the rest are
// brought in by the walk as it reads their parents itself.
constexpr size_t kMostKnown = 64 * 1024;

// Descriptors a thread leaves to the rest of the process, the walk's next listing and level
// among them: a read that would take one of these is not made.
constexpr rlim_t kLeftToOthers = 4;

// The lowest descriptor number that a thread may not read through. Descriptors are handed out
// lowest first, so a number this high means that few are left.
int DescriptorCeiling() {
  rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur > INT_MAX) return INT_MAX;
  return static_cast<int>(limit.rlim_cur > kLeftToOthers ? limit.rlim_cur - kLeftToOthers : 0);
}

// None when the directory cannot be read; `error` then says why, EMFILE also when the descriptor
// it would be read through lies at or above `ceiling`.
std::shared_ptr<const HostListing> ReadAt(const std::string& hostPath, time_t parentTime,
                                          const std::atomic<bool>& abandon, UsableCpuCount& cpus,
                                          UserAttributeSupport& attributes, const EntryNeeds* needs,
                                          int ceiling, int& error) {
  UniqueFd dir(::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dir) {
    error = errno;
    return nullptr;
  }
  if (dir.get() >= ceiling) {
    error = EMFILE;
    return nullptr;
  }
  auto listing = std::make_shared<HostListing>();
  HostDirectoryPlace place;
  place.path = hostPath;
  place.parentTime = parentTime;
  place.abandon = &abandon;
  place.cpus = &cpus;
  place.attributes = &attributes;
  place.needs = needs;
  error = ReadHostListing(std::move(dir), place, *listing);
  if (error != 0) return nullptr;
  return listing;
}

}  // namespace

HostReadAhead::~HostReadAhead() {
  {
    SpinLock lock(mutex_);
    stop_ = true;
  }
  workAvailable_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void HostReadAhead::Follow(const DescendRule& descend, std::shared_ptr<const EntryNeeds> needs) {
  requestRule_ = descend;
  SpinLock lock(mutex_);
  descend_ = descend;
  needs_ = std::move(needs);
}

void HostReadAhead::Request(const HostListing& listing, std::string_view dosPath,
                            std::string_view hostPath, const WalkOrder& order, size_t from) {
  std::vector<Child> children = ChildrenOf(listing, requestRule_, dosPath, hostPath, order, from);
  if (children.empty()) return;
  bool wake = false;
  {
    SpinLock lock(mutex_);
    if (started_ && readersAllowed_ == 0) return;  // none could be started, or none may read
    Queue(children);
    if (queue_.empty()) return;
    StartThreads();
    wake = idle_ > 0;
  }
  if (wake) workAvailable_.notify_all();
}

// Made without the lock: the paths of a wide directory's children take a while to put together.
std::vector<HostReadAhead::Child> HostReadAhead::ChildrenOf(const HostListing& listing,
                                                            const DescendRule& descend,
                                                            std::string_view dosPath,
                                                            std::string_view hostPath,
                                                            const WalkOrder& order, size_t from) {
  std::vector<Child> children;
  if (hostPath.empty()) return children;
  Items made;
  for (size_t host = from; host < listing.HostCount(); ++host) {
    const DirEntry& entry = listing.EntryOf(host);
    if (!descend.Admits(entry.attributes)) continue;
    std::string childPath(hostPath);
    if (childPath.back() != '/') childPath += '/';
    childPath += listing.HostName(host);
    if (childPath.size() >= kDirectPathLimit) continue;  // the walk reaches it from its parent
    Child& child = children.emplace_back();
    child.task.dosPath = ChildKey(dosPath, entry.name);
    child.task.order = order;
    child.task.order.push_back(static_cast<uint32_t>(host));
    const auto item = made.try_emplace(child.task.dosPath).first;
    item->second.hostPath = std::move(childPath);
    item->second.parentTime = listing.key.modified.tv_sec;
    child.item = made.extract(item);
  }
  return children;
}

void HostReadAhead::Queue(std::vector<Child>& children) {
  for (Child& child : children) {
    if (items_.size() >= kMostKnown) return;
    auto placed = items_.insert(std::move(child.item));
    Item& item = placed.position->second;
    if (!placed.inserted) {
      if (item.state != State::kQueued) continue;  // being read, or read, already
      item.hostPath = std::move(placed.node.mapped().hostPath);
      item.parentTime = placed.node.mapped().parentTime;
    }
    item.id = nextId_++;
    child.task.id = item.id;
    queue_.push_back(std::move(child.task));
    std::push_heap(queue_.begin(), queue_.end(), ComesLater());
  }
}

// A thread that cannot be started leaves the work to the others, or to the walk itself; on one
// CPU the walk reads everything itself, as threads would only take turns with it. With more, there
// is a thread for each CPU, the walk's own included: the walk and the threads each wait for the
// other at times, and on two CPUs a walk with one thread took 40% longer than with two.
void HostReadAhead::StartThreads() {
  if (started_) return;
  started_ = true;
  ceiling_ = DescriptorCeiling();
  const unsigned cpus = cpus_.Get();
  const unsigned count = cpus == 1 ? 0 : std::min(cpus, kMostThreads);
  for (unsigned i = 0; i < count; ++i) {
    try {
      threads_.push_back(StartQuietThread(&HostReadAhead::Work, this));
    } catch (const std::system_error&) {
      break;
    }
  }
  if (threads_.empty()) {
    items_.clear();
    queue_.clear();
  }
  readersAllowed_ = threads_.size();
  cpus_.Take(static_cast<unsigned>(threads_.size()));
}

// The reads under way finish (each holds one descriptor) while no new one starts beyond the
// half of them; once none may read, there is nothing left to give back.
bool HostReadAhead::ReadFewer() {
  {
    SpinLock lock(mutex_);
    if (readersAllowed_ == 0) return false;
    readersAllowed_ = reading_ / 2;
    while (reading_ > readersAllowed_) AwaitRead(kAnyRead);
  }
  return true;
}

// Once the bound is reached the threads wait until half of what is held has been taken or let go
// of: one wake-up for many listings instead of one for each.
bool HostReadAhead::MayRead() {
  if (full_ && heldListings_ <= kMostHeldListings / 2 && heldEntries_ <= kMostHeldEntries / 2) {
    full_ = false;
  } else if (heldListings_ >= kMostHeldListings || heldEntries_ >= kMostHeldEntries) {
    full_ = true;
  }
  return !full_;
}

// Whether the threads that waited for room may go on.
bool HostReadAhead::Release(const Item& item) {
  if (item.state != State::kRead) return false;
  heldListings_ -= 1;
  heldEntries_ -= HeldWeight(*item.listing);
  return full_ && MayRead();
}

void HostReadAhead::Work() {
  ::pthread_setname_np(::pthread_self(), "tav-read-ahead");
  SpinLock lock(mutex_);
  for (;;) {
    while (!stop_ && (queue_.empty() || !MayRead() || reading_ >= readersAllowed_)) {
      idle_ += 1;
      workAvailable_.wait(lock);
      idle_ -= 1;
    }
    if (stop_) return;
    // Moved out, not copied: the lock is held.
    std::pop_heap(queue_.begin(), queue_.end(), ComesLater());
    const Task task = std::move(queue_.back());
    queue_.pop_back();
    auto found = items_.find(task.dosPath);
    if (found == items_.end() || found->second.id != task.id ||
        found->second.state != State::kQueued) {
      continue;  // taken or forgotten while it waited
    }
    found->second.state = State::kReading;
    reading_ += 1;
    const std::string hostPath = std::move(found->second.hostPath);  // wanted by nobody else now
    const time_t parentTime = found->second.parentTime;
    const DescendRule descend = descend_;
    const std::shared_ptr<const EntryNeeds> needs = needs_;
    const int ceiling = ceiling_;
    lock.unlock();
    std::shared_ptr<const HostListing> listing;
    int error = 0;
    try {
      listing =
          ReadAt(hostPath, parentTime, stop_, cpus_, attributes_, needs.get(), ceiling, error);
    } catch (...) {
      // Whatever went wrong here, the walk meets it again when it reads the directory itself.
    }
    std::vector<Child> children;
    try {
      if (listing) children = ChildrenOf(*listing, descend, task.dosPath, hostPath, task.order, 0);
    } catch (const std::bad_alloc&) {
      // Its subdirectories are read by the walk instead.
    }
    lock.lock();
    reading_ -= 1;
    readsEnded_.fetch_add(1, std::memory_order_relaxed);
    // Short of descriptors: fewer read at once from now on, so that the walk has its own.
    if (IsShortOfDescriptors(error)) readersAllowed_ = std::min(readersAllowed_, reading_);
    if (stop_) return;
    found = items_.find(task.dosPath);
    if (found != items_.end() && found->second.id == task.id) {
      if (listing) {
        found->second.state = State::kRead;
        found->second.listing = listing;
        heldListings_ += 1;
        heldEntries_ += HeldWeight(*listing);
        try {
          Queue(children);
        } catch (const std::bad_alloc&) {
          // Its subdirectories are read by the walk instead.
        }
      } else {
        items_.erase(found);
      }
    }
    // A thread waits for work or for room; only work it may do is worth waking it for.
    if (idle_ > 0 && !queue_.empty() && MayRead()) workAvailable_.notify_one();
    if (awaited_ == task.id || awaited_ == kAnyRead) {
      lock.unlock();
      readsEnded_.notify_all();
      lock.lock();
    }
  }
}

// The lock is let go of meanwhile. A read that ends after the count is taken changes it, and the
// one awaited wakes the drive's thread if it has gone to sleep by then: the others end unheard.
void HostReadAhead::AwaitRead(uint64_t id) {
  const uint32_t ended = readsEnded_.load(std::memory_order_relaxed);
  awaited_ = id;
  mutex_.unlock();
  readsEnded_.wait(ended, std::memory_order_relaxed);
  mutex_.lock();
  awaited_ = 0;
}

std::shared_ptr<const HostListing> HostReadAhead::Take(const std::string& dosPath,
                                                       time_t parentTime) {
  SpinLock lock(mutex_);
  auto found = items_.find(dosPath);
  if (found == items_.end()) return nullptr;
  const uint64_t id = found->second.id;
  for (;;) {
    found = items_.find(dosPath);
    if (found == items_.end() || found->second.id != id || found->second.state != State::kReading) {
      break;
    }
    AwaitRead(id);
  }
  if (found == items_.end() || found->second.id != id) return nullptr;
  const bool roomMade = Release(found->second) && idle_ > 0;
  std::shared_ptr<const HostListing> listing = std::move(found->second.listing);
  const bool usable = found->second.parentTime == parentTime;
  const auto taken = items_.extract(found);  // freed once the lock is let go of
  lock.unlock();
  if (roomMade) workAvailable_.notify_all();
  if (!listing || !usable) return nullptr;
  return listing;
}

void HostReadAhead::ForgetBelow(std::string_view dosPath) {
  bool roomMade = false;
  {
    SpinLock lock(mutex_);
    const std::string from = std::string(dosPath) + '\\';
    auto first = items_.lower_bound(from);
    auto last = first;
    for (; last != items_.end() && IsKeyBelow(last->first, dosPath); ++last) {
      roomMade = Release(last->second) || roomMade;
    }
    items_.erase(first, last);
    roomMade = roomMade && idle_ > 0;
  }
  if (roomMade) workAvailable_.notify_all();
}

}  // namespace tav
