#pragma once

#include <windows.h>

namespace tav {

// The key code of a console key press, in the keyboard's codes as on POSIX: characters 1 to 255
// (code page 437; Esc 27, Enter 13, Ctrl-C and Ctrl-Break 3), with or without the character in
// the event, extended keys 256 + the PC's scan code (F1 315, F11 389,
// Up 328; Alt with a letter or digit, Shift-Tab), 256 for a key the PC keyboard does not have,
// and 0 (no key) for a release, a modifier alone or a dead key.
int KeyCodeOf(const KEY_EVENT_RECORD& event);

}  // namespace tav
