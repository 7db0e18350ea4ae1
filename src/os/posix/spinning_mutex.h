#pragma once

#include <pthread.h>

#include "os/thread_safety.h"

namespace tav {

// A mutex that spins a while before it sleeps: held for a few map operations at a time by many
// threads, it is mostly let go of again before a sleep and the wake-up after it would be over.
// Lockable, for std::condition_variable_any; held through SpinLock, which the analysis follows.
class CAPABILITY("mutex") SpinningMutex {
 public:
  SpinningMutex();
  ~SpinningMutex();
  SpinningMutex(const SpinningMutex&) = delete;
  SpinningMutex& operator=(const SpinningMutex&) = delete;

  void lock() ACQUIRE();
  void unlock() RELEASE();
  bool try_lock() TRY_ACQUIRE(true);

 private:
  pthread_mutex_t mutex_;
};

// Holds a SpinningMutex for its scope; let go of and taken again in between with unlock() and
// lock(), as a condition variable's wait does.
class SCOPED_CAPABILITY SpinLock {
 public:
  explicit SpinLock(SpinningMutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~SpinLock() RELEASE() {
    if (held_) mutex_.unlock();
  }
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;

  void lock() ACQUIRE() {
    mutex_.lock();
    held_ = true;
  }
  void unlock() RELEASE() {
    mutex_.unlock();
    held_ = false;
  }

 private:
  SpinningMutex& mutex_;
  bool held_ = true;
};

}  // namespace tav
