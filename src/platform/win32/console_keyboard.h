#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/win32/break_signal.h"

namespace tav {

// The keyboard of the console behind standard input, read as key events (ReadConsoleInputW), with
// Ctrl-C and Ctrl-Break as code 3. Its input mode is set for the run (key events as keys, not as
// escape sequences) and put back when it goes. Without a console (a pipe, a file) no key is ever
// waiting and a wait ends at once, as if Enter were pressed.
class ConsoleKeyboard {
 public:
  ConsoleKeyboard();
  ~ConsoleKeyboard();
  ConsoleKeyboard(const ConsoleKeyboard&) = delete;
  ConsoleKeyboard& operator=(const ConsoleKeyboard&) = delete;

  // Called for every listed entry, so it is cheap: the console is asked at most once in
  // kPollIntervalMs.
  int ReadKeyNoWait();
  // Blocks without spinning; 13 when there is no console input.
  int WaitForKey();

  static constexpr uint64_t kPollIntervalMs = 10;

 private:
  struct InputState {
    HANDLE handle = INVALID_HANDLE_VALUE;  // none when standard input is no console
    DWORD mode = 0;
  };
  static InputState StandardInput();
  explicit ConsoleKeyboard(InputState input);

  // The first key among the events waiting, reading them; 0 when none of them is a key.
  int TakeWaitingKey();

  HANDLE input_;
  std::optional<DWORD> startMode_;
  BreakSignal break_;
  uint64_t lastPoll_ = 0;
};

}  // namespace tav
