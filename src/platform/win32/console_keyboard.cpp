/*
 * Turns console input records into key codes, for a caller that polls and for one that blocks.
 * Both ask the break signal first and then drain records through TakeWaitingKey, which drops those
 * that give no key. The mode found at the start is read before the constructor changes it, since
 * the destructor and the break handler both put that value back.
 */
#include "platform/win32/console_keyboard.h"

#include "dos/types.h"
#include "platform/win32/key_events.h"

namespace tav {

ConsoleKeyboard::InputState ConsoleKeyboard::StandardInput() {
  InputState state;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // The mode query doubles as the test for a console: it fails on a file or pipe.
  if (input != INVALID_HANDLE_VALUE && input != nullptr && GetConsoleMode(input, &state.mode)) {
    state.handle = input;
  }
  return state;
}

ConsoleKeyboard::ConsoleKeyboard() : ConsoleKeyboard(StandardInput()) {}

// Keys come as key events, not as the escape sequences of a virtual terminal; Ctrl-C stays the
// console's signal, which the break handler takes.
ConsoleKeyboard::ConsoleKeyboard(InputState input)
    : input_(input.handle), break_(input.handle, input.mode) {
  if (input_ == INVALID_HANDLE_VALUE) return;
  startMode_ = input.mode;
  SetConsoleMode(input_, (input.mode & ~ENABLE_VIRTUAL_TERMINAL_INPUT) | ENABLE_PROCESSED_INPUT);
}

ConsoleKeyboard::~ConsoleKeyboard() {
  if (startMode_) SetConsoleMode(input_, *startMode_);
}

int ConsoleKeyboard::ReadKeyNoWait() {
  if (break_.Take()) return key::kCtrlC;
  if (input_ == INVALID_HANDLE_VALUE) return key::kNone;
  const uint64_t now = GetTickCount64();
  // The key stays queued in the console, so a skipped poll only delays it.
  if (now - lastPoll_ < kPollIntervalMs) return key::kNone;
  lastPoll_ = now;
  return TakeWaitingKey();
}

int ConsoleKeyboard::WaitForKey() {
  for (;;) {
    if (break_.Take()) return key::kCtrlC;
    if (input_ == INVALID_HANDLE_VALUE) return key::kEnter;
    // The input handle stays signalled while records are unread, so they are drained before the
    // wait; a leftover key release would end it at once.
    if (const int key = TakeWaitingKey()) return key;
    const HANDLE waits[] = {input_, break_.event()};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_FAILED) return key::kEnter;
  }
}

int ConsoleKeyboard::TakeWaitingKey() {
  DWORD waiting = 0;
  // ReadConsoleInputW blocks on an empty queue, hence the count first.
  while (GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0) {
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input_, &record, 1, &read) || read == 0) return key::kNone;
    if (record.EventType != KEY_EVENT) continue;
    if (const int key = KeyCodeOf(record.Event.KeyEvent)) return key;
  }
  return key::kNone;
}

}  // namespace tav
