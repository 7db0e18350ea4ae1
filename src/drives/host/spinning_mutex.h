#pragma once

#include <pthread.h>

namespace tav {

// A mutex that spins a while before it sleeps: held for a few map operations at a time by many
// threads, it is mostly let go of again before a sleep and the wake-up after it would be over.
// Lockable, for std::unique_lock and std::condition_variable_any.
class SpinningMutex {
 public:
  SpinningMutex();
  ~SpinningMutex();
  SpinningMutex(const SpinningMutex&) = delete;
  SpinningMutex& operator=(const SpinningMutex&) = delete;

  void lock();
  void unlock();
  bool try_lock();

 private:
  pthread_mutex_t mutex_;
};

}  // namespace tav
