#pragma once

#include <signal.h>

#include <thread>
#include <utility>

namespace tav {

// A thread that never takes a signal: the keyboard's handlers and the waits they end belong to
// the thread that runs the program. The mask is inherited, so it is set around the start.
template <typename Function, typename... Args>
std::thread StartQuietThread(Function&& function, Args&&... args) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  struct RestoreMask {
    const sigset_t& mask;
    ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{before};
  return std::thread(std::forward<Function>(function), std::forward<Args>(args)...);
}

}  // namespace tav
