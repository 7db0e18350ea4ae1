/*
 * Wraps a pthread mutex of the adaptive kind, which is set through an attribute object needed only
 * while the mutex is initialised.
 */
#include "os/posix/spinning_mutex.h"

namespace tav {

SpinningMutex::SpinningMutex() {
  pthread_mutexattr_t kind;
  ::pthread_mutexattr_init(&kind);
  ::pthread_mutexattr_settype(&kind, PTHREAD_MUTEX_ADAPTIVE_NP);
  ::pthread_mutex_init(&mutex_, &kind);
  ::pthread_mutexattr_destroy(&kind);
}

SpinningMutex::~SpinningMutex() {
  ::pthread_mutex_destroy(&mutex_);
}

void SpinningMutex::lock() {
  ::pthread_mutex_lock(&mutex_);
}

void SpinningMutex::unlock() {
  ::pthread_mutex_unlock(&mutex_);
}

bool SpinningMutex::try_lock() {
  // A mutex already held gives EBUSY, hence false.
  return ::pthread_mutex_trylock(&mutex_) == 0;
}

}  // namespace tav
