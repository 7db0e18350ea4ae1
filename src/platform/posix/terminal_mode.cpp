#include "platform/posix/terminal_mode.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace tav {
namespace {

// What the signal handlers need. A handler can reach no object, so this is the one record of
// the process kept outside the run; it is set up before the handlers are installed.
struct SignalState {
  volatile sig_atomic_t interrupted = 0;
  int ttyFd = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  bool modeSet = false;               // the run's mode is known and may be applied
  volatile sig_atomic_t applied = 0;  // the run's mode is in force on the terminal
  termios saved{};
  termios active{};
};

SignalState state;

// Which instance holds the signals, and the handlers it replaced, given back when it goes.
bool owned = false;
struct sigaction previous[NSIG];

// Besides SIGINT, SIGTSTP and SIGCONT, every catchable signal whose default action ends the
// process (the real-time signals too): each must leave the terminal as it found it. Without a
// terminal there is no mode to give back, and SIGINT alone is taken, to be read as a key.
constexpr int kEndingSignals[] = {SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,  SIGPROF,
                                  SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSYS,   SIGTRAP,
                                  SIGABRT,   SIGBUS,  SIGFPE,  SIGILL,  SIGSEGV, SIGSTKFLT};

template <typename Action>
void ForEachSignal(bool terminal, Action action) {
  action(SIGINT);
  if (!terminal) return;
  for (const int signal : {SIGTSTP, SIGCONT}) action(signal);
  for (const int signal : kEndingSignals) action(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) action(signal);
}

// Also from the background (a run continued there ends): with SIGTTOU blocked the change is
// made instead of stopping the process.
void RestoreMode() {
  if (state.applied == 0) return;
  sigset_t block;
  sigset_t old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &old);
  tcsetattr(state.ttyFd, TCSANOW, &state.saved);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  state.applied = 0;
}

// Only the foreground may change the modes of its controlling terminal; a process continued in
// the background would be stopped for trying. It gets the mode when it comes to the foreground.
// The modes to go back to are read each time the run's mode is set, so that a run started in the
// background, or stopped and continued, returns the modes the shell gave it when it came forward.
void ApplyMode() {
  if (!state.modeSet) return;
  const pid_t foreground = tcgetpgrp(state.ttyFd);
  if (foreground >= 0 && foreground != getpgrp()) return;
  if (state.applied == 0) {
    if (tcgetattr(state.ttyFd, &state.saved) != 0) return;
    state.active = state.saved;
    state.active.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    state.active.c_cc[VMIN] = 1;
    state.active.c_cc[VTIME] = 0;
  }
  if (tcsetattr(state.ttyFd, TCSANOW, &state.active) == 0) state.applied = 1;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a wait for a key wakes up
  sigaction(signal, &action, nullptr);
}

// The signal once more with its default action, as if it had not been caught.
void RaiseDefault(int signal) {
  Install(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

void OnInterrupt(int) {
  const int savedErrno = errno;
  if (state.interrupted != 0) {
    RestoreMode();
    RaiseDefault(SIGINT);
  }
  state.interrupted = 1;
  if (state.wakeWrite >= 0) {
    const char byte = 3;
    [[maybe_unused]] const ssize_t ignored = write(state.wakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

// The signal once more with the action it had before the run took it: the default, or the
// handler of whoever installed one first (a sanitizer's crash report, say).
void RaiseAsBefore(int signal) {
  sigaction(signal, &previous[signal], nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
}

void OnEnd(int signal) {
  RestoreMode();
  RaiseAsBefore(signal);
}

void OnStop(int signal) {
  const int savedErrno = errno;
  RestoreMode();
  RaiseDefault(signal);  // stops here until continued
  Install(signal, OnStop);
  ApplyMode();
  errno = savedErrno;
}

void OnContinue(int) {
  const int savedErrno = errno;
  ApplyMode();
  errno = savedErrno;
}

void (*HandlerOf(int signal))(int) {
  switch (signal) {
    case SIGINT:
      return OnInterrupt;
    case SIGTSTP:
      return OnStop;
    case SIGCONT:
      return OnContinue;
    default:
      return OnEnd;
  }
}

void InstallAll() {
  ForEachSignal(state.modeSet, [](int signal) {
    sigaction(signal, nullptr, &previous[signal]);
    if (previous[signal].sa_handler != SIG_IGN) Install(signal, HandlerOf(signal));
  });
}

void UninstallAll() {
  ForEachSignal(state.modeSet, [](int signal) { sigaction(signal, &previous[signal], nullptr); });
}

}  // namespace

TerminalMode::TerminalMode(int fd) {
  if (owned) return;
  owned = owner_ = true;
  state = SignalState{};
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    state.wakeRead = wake[0];
    state.wakeWrite = wake[1];
  }
  termios modes{};
  if (fd >= 0 && isatty(fd) && tcgetattr(fd, &modes) == 0) {
    terminal_ = true;
    state.ttyFd = fd;
    state.modeSet = true;
  }
  InstallAll();
  ApplyMode();
}

TerminalMode::~TerminalMode() {
  if (!owner_) return;
  RestoreMode();
  UninstallAll();
  if (state.wakeRead >= 0) close(state.wakeRead);
  if (state.wakeWrite >= 0) close(state.wakeWrite);
  state = SignalState{};
  owned = false;
}

bool TerminalMode::InForeground() const {
  if (!terminal_) return false;
  const pid_t foreground = tcgetpgrp(state.ttyFd);
  return foreground < 0 || foreground == getpgrp();
}

bool TerminalMode::TakeInterrupt() {
  if (!owner_ || state.interrupted == 0) return false;
  state.interrupted = 0;
  return true;
}

int TerminalMode::wakeFd() const {
  return owner_ ? state.wakeRead : -1;
}

void TerminalMode::DrainWake() {
  char bytes[16];
  if (!owner_ || state.wakeRead < 0) return;
  while (read(state.wakeRead, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace tav
