#include "platform/win32/key_events.h"

#include "dos/types.h"
#include "text/utf8_to_cp437.h"

namespace tav {
namespace {

constexpr int kExtended = 256;
constexpr int kUnknownKey = kExtended;
constexpr DWORD kAltPressed = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr DWORD kCtrlPressed = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;

// The PC's scan codes of the keys that bring no character.
constexpr int kF1 = 0x3B, kF11 = 0x85, kF12 = 0x86;
constexpr int kHome = 0x47, kUp = 0x48, kPageUp = 0x49, kLeft = 0x4B, kCentre = 0x4C;
constexpr int kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPageDown = 0x51;
constexpr int kInsert = 0x52, kDelete = 0x53, kBackTab = 0x0F;
constexpr int kFirstAltDigit = 0x78, kAltZero = 0x81;
constexpr int kTab = '\t';

int Extended(int scan) {
  return kExtended + scan;
}

// A key without a character, by its virtual key; 0 for the modifiers and locks alone. Consoles
// that read a terminal (Wine's text console) send Esc, Enter and the other character keys this
// way, and Ctrl-Break comes as a key of its own rather than as a break event.
int KeyOfVirtualKey(WORD key, DWORD state) {
  const bool ctrl = state & kCtrlPressed;
  if (key >= VK_F1 && key <= VK_F10) return Extended(kF1 + (key - VK_F1));
  if (ctrl && key >= 'A' && key <= 'Z') return key - 'A' + 1;
  switch (key) {
    case VK_ESCAPE:
      return key::kEsc;
    case VK_RETURN:
      return key::kEnter;
    case VK_BACK:
      return key::kBackspace;
    case VK_TAB:
      return state & SHIFT_PRESSED ? Extended(kBackTab) : kTab;
    case VK_SPACE:
      return ' ';
    case VK_CANCEL:
      return ctrl ? key::kCtrlC : kUnknownKey;
    case VK_F11:
      return Extended(kF11);
    case VK_F12:
      return Extended(kF12);
    case VK_HOME:
      return Extended(kHome);
    case VK_UP:
      return Extended(kUp);
    case VK_PRIOR:
      return Extended(kPageUp);
    case VK_LEFT:
      return Extended(kLeft);
    case VK_CLEAR:
      return Extended(kCentre);
    case VK_RIGHT:
      return Extended(kRight);
    case VK_END:
      return Extended(kEnd);
    case VK_DOWN:
      return Extended(kDown);
    case VK_NEXT:
      return Extended(kPageDown);
    case VK_INSERT:
      return Extended(kInsert);
    case VK_DELETE:
      return Extended(kDelete);
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return key::kNone;
    default:
      return kUnknownKey;
  }
}

// Alt with a letter or a digit is an extended key on the PC: the letter's scan code, or the row
// of Alt-1 to Alt-0.
int AltKey(WORD key, WORD scan) {
  if (key >= 'A' && key <= 'Z') return Extended(scan);
  if (key >= '1' && key <= '9') return Extended(kFirstAltDigit + (key - '1'));
  if (key == '0') return Extended(kAltZero);
  return kUnknownKey;
}

}  // namespace

int KeyCodeOf(const KEY_EVENT_RECORD& event) {
  if (!event.bKeyDown) return key::kNone;
  const char16_t character = event.uChar.UnicodeChar;
  const DWORD state = event.dwControlKeyState;
  // AltGr reads as Ctrl with Alt and brings its character.
  const bool alt = (state & kAltPressed) && !(state & kCtrlPressed);
  if (alt) return AltKey(event.wVirtualKeyCode, event.wVirtualScanCode);
  if (character == 0) return KeyOfVirtualKey(event.wVirtualKeyCode, state);
  if (character == '\t' && (state & SHIFT_PRESSED)) return Extended(kBackTab);
  const int byte = UnicodeToCp437(character);
  return byte <= 0 ? kUnknownKey : byte;
}

}  // namespace tav
