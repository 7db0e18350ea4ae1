#pragma once

#include <time.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dos/types.h"
#include "drives/host/attributes.h"
#include "drives/host/listing.h"
#include "os/posix/spinning_mutex.h"
#include "os/posix/usable_cpus.h"

namespace tav {

// Reads the directories a walk is about to enter on a few threads of its own, so that the host
// calls of many directories overlap instead of following one another. The walk goes depth first
// in directory order, so the subdirectories of a directory just read come ahead of everything
// queued before them. Reading a directory ahead is reading it: the walk is given the listing as
// it was read, when it comes there from the parent whose listing named it. Threads start with the
// first request; what was read and not taken is held within a bound, and let go of when the walk
// leaves the directory above it.
class HostReadAhead {
 public:
  // The threads are as many as `cpus` (at most a few), and none on a single CPU; their reads
  // share what the drive learns of `attributes`.
  HostReadAhead(UsableCpuCount& cpus, UserAttributeSupport& attributes)
      : cpus_(cpus), attributes_(attributes) {}
  ~HostReadAhead();
  HostReadAhead(const HostReadAhead&) = delete;
  HostReadAhead& operator=(const HostReadAhead&) = delete;

  // Where a directory comes in the walk: the numbers of the host entries that lead to it from the
  // drive's root. The walk enters directories in the order of these.
  using WalkOrder = std::vector<uint32_t>;

  // From now on the subdirectories that `descend` admits are the ones read ahead, their entries
  // described as `needs` says (none: every entry).
  void Follow(const DescendRule& descend, std::shared_ptr<const EntryNeeds> needs);
  // Queues the subdirectories the walk goes into among the host entries of `listing` from number
  // `from` on. `dosPath`, `hostPath`
  // and `order` tell the directory of `listing`: on the drive, for the process, in the walk.
  void Request(const HostListing& listing, std::string_view dosPath, std::string_view hostPath,
               const WalkOrder& order, size_t from);
  // The listing read ahead for `dosPath` when its ".." entry has the time `parentTime`; waits for
  // one being read. None otherwise: the caller reads the directory itself.
  std::shared_ptr<const HostListing> Take(const std::string& dosPath, time_t parentTime);
  // Forgets everything read or queued below `dosPath`: the walk is done there.
  void ForgetBelow(std::string_view dosPath);
  // Gives back descriptors when the process has run short of them: fewer threads read at once
  // from now on, none in the end. False when none read any more.
  bool ReadFewer();

 private:
  enum class State { kQueued, kReading, kRead };
  struct Item {
    uint64_t id = 0;
    State state = State::kQueued;
    std::string hostPath;
    time_t parentTime = 0;
    std::shared_ptr<const HostListing> listing;
  };
  struct Task {
    WalkOrder order;
    std::string dosPath;
    uint64_t id = 0;
  };
  using Items = std::map<std::string, Item, std::less<>>;
  // A subdirectory to queue, its item made beforehand: put in place under the lock, it allocates
  // nothing there.
  struct Child {
    Task task;
    Items::node_type item;
  };
  // The queue's top is the directory the walk comes to first.
  struct ComesLater {
    bool operator()(const Task& a, const Task& b) const { return a.order > b.order; }
  };

  // The subdirectories `descend` admits among the host entries of `listing` from number `from` on.
  static std::vector<Child> ChildrenOf(const HostListing& listing, const DescendRule& descend,
                                       std::string_view dosPath, std::string_view hostPath,
                                       const WalkOrder& order, size_t from);
  void Queue(std::vector<Child>& children) REQUIRES(mutex_);
  void StartThreads() REQUIRES(mutex_);
  void Work();
  bool MayRead() REQUIRES(mutex_);
  bool Release(const Item& item) REQUIRES(mutex_);
  // Waits until the read of the item `id` (kAnyRead: any read under way) ends, or another one
  // before it.
  static constexpr uint64_t kAnyRead = UINT64_MAX;
  void AwaitRead(uint64_t id) REQUIRES(mutex_);

  // Who owns what. The drive's thread (the program's own) owns the drive and all of it, this
  // object included, but for what mutex_ guards, which it shares with the readers: the queue, the
  // items and the counts, and the walk's rule and needs. The readers are started here, by the
  // drive's thread, on the first request (StartThreads), and joined when the object goes. A reader
  // owns only the task it took from the queue, until it puts the listing it read into its item;
  // from then on a listing is shared and never changed. A reader's own directory reading may start
  // helpers that describe its blocks (listing.cpp's BlockScan), lent by cpus_, whose lending is
  // safe on every thread: each owns the block it took, and all are joined before the listing is
  // put together.
  UsableCpuCount& cpus_;              // the drive's thread's, but for its lending
  UserAttributeSupport& attributes_;  // shared, safe for every thread
  DescendRule requestRule_;           // the drive's thread's copy of descend_
  SpinningMutex mutex_;
  DescendRule descend_ GUARDED_BY(mutex_);
  std::shared_ptr<const EntryNeeds> needs_ GUARDED_BY(mutex_);
  std::condition_variable_any workAvailable_;
  // By DOS path: a subtree is one range.
  Items items_ GUARDED_BY(mutex_);
  // A heap by ComesLater: its front is what the walk comes to first.
  std::vector<Task> queue_ GUARDED_BY(mutex_);
  size_t reading_ GUARDED_BY(mutex_) = 0;  // threads reading a directory, each through a descriptor
  // Who waits: a wake-up is a system call, made only for a thread that sleeps.
  size_t idle_ GUARDED_BY(mutex_) = 0;            // readers, on workAvailable_
  uint64_t awaited_ GUARDED_BY(mutex_) = 0;       // by the drive's thread, on readsEnded_
  size_t readersAllowed_ GUARDED_BY(mutex_) = 0;  // how many may
  int ceiling_ GUARDED_BY(mutex_) = 0;  // the lowest descriptor a thread may not read through
  size_t heldListings_ GUARDED_BY(mutex_) = 0;
  size_t heldEntries_ GUARDED_BY(mutex_) = 0;
  uint64_t nextId_ GUARDED_BY(mutex_) = 1;
  bool full_ GUARDED_BY(mutex_) = false;
  bool started_ GUARDED_BY(mutex_) = false;
  std::atomic<bool> stop_ = false;        // set with mutex_ held; also ends a read part way
  std::atomic<uint32_t> readsEnded_ = 0;  // changed with mutex_ held
  std::vector<std::thread> threads_;      // started and joined by the drive's thread
};

}  // namespace tav
