#include "platform/win32/break_signal.h"

#include <atomic>

namespace tav {
namespace {

// The one record the console's handler reaches: a handler is a plain function.
struct BreakRecord {
  std::atomic<bool> pending = false;
  HANDLE event = nullptr;
  HANDLE input = INVALID_HANDLE_VALUE;
  DWORD mode = 0;
};
BreakRecord breakRecord;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      breakRecord.pending = true;
      SetEvent(breakRecord.event);
      return TRUE;
    default:
      // The window closes, the user logs off: the process ends after this.
      if (breakRecord.input != INVALID_HANDLE_VALUE) {
        SetConsoleMode(breakRecord.input, breakRecord.mode);
      }
      return FALSE;
  }
}

}  // namespace

BreakSignal::BreakSignal(HANDLE input, DWORD mode) {
  breakRecord.pending = false;
  breakRecord.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  breakRecord.input = input;
  breakRecord.mode = mode;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

BreakSignal::~BreakSignal() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  breakRecord.input = INVALID_HANDLE_VALUE;
  if (breakRecord.event) CloseHandle(breakRecord.event);
  breakRecord.event = nullptr;
}

bool BreakSignal::Take() {
  if (!breakRecord.pending.exchange(false)) return false;
  ResetEvent(breakRecord.event);
  return true;
}

HANDLE BreakSignal::event() const {
  return breakRecord.event;
}

}  // namespace tav
