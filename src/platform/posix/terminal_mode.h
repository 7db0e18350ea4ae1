#pragma once

namespace tav {

// The keyboard's terminal for one run: non-canonical, no-echo input (the terminal's signal keys
// kept), taken back on every way out. Destruction restores it; every catchable signal whose default
// action ends the process (SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the crash signals, ...)
// restores it and then takes the action it had before; SIGTSTP restores it while the process is
// stopped and SIGCONT sets it again. Without a terminal those signals are left alone. SIGINT
// (Ctrl-C) is caught for the whole run, terminal or not, and read as a key; a second one before
// the first was read ends the process as usual.
// Signals that were ignored at the start stay ignored. One instance at a time owns the signals;
// a further one does nothing.
class TerminalMode {
 public:
  explicit TerminalMode(int fd);
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  bool terminal() const { return terminal_; }  // fd is a terminal whose modes were read
  // A terminal that is not in the foreground of its session cannot be read without stopping the
  // process; no key is waiting for a job in the background.
  bool InForeground() const;
  bool TakeInterrupt();  // true once for each caught SIGINT
  int wakeFd() const;    // becomes readable when SIGINT is caught; -1 when not the owner
  void DrainWake();

 private:
  bool owner_ = false;
  bool terminal_ = false;
};

}  // namespace tav
