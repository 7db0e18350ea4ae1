#pragma once

#include <windows.h>

namespace tav {

// Ctrl-C and Ctrl-Break, taken from the console as a key of their own instead of ending the
// process: the console's handler, which Windows runs on a thread of its own, notes the break and
// signals an event that a wait for a key also waits on. Closing the console window puts its
// input's mode back before the process ends. One at a time.
class BreakSignal {
 public:
  // `input`: the console input whose mode `mode` is put back when the console closes; none
  // (INVALID_HANDLE_VALUE) when standard input is no console.
  BreakSignal(HANDLE input, DWORD mode);
  ~BreakSignal();
  BreakSignal(const BreakSignal&) = delete;
  BreakSignal& operator=(const BreakSignal&) = delete;

  // Whether a break came since the last call.
  bool Take();
  // Signalled while a break is waiting to be taken.
  HANDLE event() const;
};

}  // namespace tav
