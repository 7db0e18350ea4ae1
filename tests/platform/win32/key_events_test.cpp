/*
 * Checks how a Windows key event is turned into the code a PC keyboard gives. Results below 256
 * are characters, 256 plus a number is a key without a character, bare 256 is a key the PC has no
 * code for, and 0 is an event that yields no key. Each row fills one KEY_EVENT_RECORD and compares
 * what KeyCodeOf returns.
 */
#include "platform/win32/key_events.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace tav {
namespace {

struct KeyCase {
  const char* name;
  WORD virtualKey;
  WORD scanCode;
  // Zero when the event brings no character; Esc, Enter, Backspace, Tab, Space and Ctrl-C must
  // then be known by their virtual key.
  wchar_t character;
  DWORD controlState;
  int code;
  // Defaults to a press, so only the Release row has to name it.
  bool down = true;
};
// The character is printed as a number, which keeps control characters readable in a failure.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name << " vk " << c.virtualKey << " char " << static_cast<int>(c.character);
}

class KeyCodeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeTest, IsTheCodeThePcKeyboardGives) {
  KEY_EVENT_RECORD event{};
  event.bKeyDown = GetParam().down;
  event.wRepeatCount = 1;
  event.wVirtualKeyCode = GetParam().virtualKey;
  event.wVirtualScanCode = GetParam().scanCode;
  event.uChar.UnicodeChar = GetParam().character;
  event.dwControlKeyState = GetParam().controlState;
  EXPECT_EQ(KeyCodeOf(event), GetParam().code);
}

// The extended number is not simply the scan code: F1 gives 256 + 0x3B, its own scan code, but F11
// with scan code 0x57 gives 256 + 0x85 and Alt-1 with 0x02 gives 256 + 0x78. Right Alt with left
// Ctrl is AltGr, so its '@' wins over the Alt code.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    ::testing::Values(
        KeyCase{"Esc", VK_ESCAPE, 0x01, 27, 0, 27}, KeyCase{"Enter", VK_RETURN, 0x1C, 13, 0, 13},
        KeyCase{"EscWithoutItsCharacter", VK_ESCAPE, 0x01, 0, 0, 27},
        KeyCase{"EnterWithoutItsCharacter", VK_RETURN, 0x1C, 0, 0, 13},
        KeyCase{"BackspaceWithoutItsCharacter", VK_BACK, 0x0E, 0, 0, 8},
        KeyCase{"TabWithoutItsCharacter", VK_TAB, 0x0F, 0, 0, 9},
        KeyCase{"ShiftTabWithoutItsCharacter", VK_TAB, 0x0F, 0, SHIFT_PRESSED, 256 + 0x0F},
        KeyCase{"SpaceWithoutItsCharacter", VK_SPACE, 0x39, 0, 0, ' '},
        KeyCase{"Letter", 'A', 0x1E, L'a', 0, 'a'},
        KeyCase{"CodePageLetter", 0xDE, 0x28, L'\u00e9', 0, 0x82},
        KeyCase{"CtrlC", 'C', 0x2E, 3, LEFT_CTRL_PRESSED, 3},
        KeyCase{"CtrlCWithoutItsCharacter", 'C', 0x2E, 0, RIGHT_CTRL_PRESSED, 3},
        KeyCase{"CtrlBreakAsAKey", VK_CANCEL, 0x46, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY, 3},
        KeyCase{"CancelWithoutCtrl", VK_CANCEL, 0x46, 0, 0, 256},
        KeyCase{"F1", VK_F1, 0x3B, 0, 0, 256 + 0x3B},
        KeyCase{"F10", VK_F10, 0x44, 0, 0, 256 + 0x44},
        KeyCase{"F11", VK_F11, 0x57, 0, 0, 256 + 0x85},
        KeyCase{"F12", VK_F12, 0x58, 0, 0, 256 + 0x86},
        KeyCase{"Up", VK_UP, 0x48, 0, ENHANCED_KEY, 256 + 0x48},
        KeyCase{"PageDown", VK_NEXT, 0x51, 0, 0, 256 + 0x51},
        KeyCase{"Delete", VK_DELETE, 0x53, 0, ENHANCED_KEY, 256 + 0x53},
        KeyCase{"AltX", 'X', 0x2D, L'x', LEFT_ALT_PRESSED, 256 + 0x2D},
        KeyCase{"AltOne", '1', 0x02, L'1', LEFT_ALT_PRESSED, 256 + 0x78},
        KeyCase{"AltGrBringsItsCharacter", 'Q', 0x10, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED,
                '@'},
        KeyCase{"ShiftTab", VK_TAB, 0x0F, L'\t', SHIFT_PRESSED, 256 + 0x0F},
        KeyCase{"UnknownToThePc", VK_LAUNCH_MAIL, 0, 0, 0, 256},
        KeyCase{"ShiftAlone", VK_SHIFT, 0x2A, 0, SHIFT_PRESSED, 0},
        KeyCase{"Release", 'A', 0x1E, L'a', 0, 0, false}),
    test::CaseName());

}  // namespace
}  // namespace tav
