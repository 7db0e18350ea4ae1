#pragma once

#include <cstddef>
#include <string_view>

namespace tav {

// One key read from the bytes a terminal sends, in the keyboard's codes: characters 1 to 255
// (code page 437; Enter 13, Backspace 8, Esc 27), extended keys 256 + scan code (F1 315,
// Up 328), and 256 for a sequence that names no key of the PC keyboard.
struct DecodedKey {
  int key = 0;
  size_t length = 0;  // bytes taken; 0 when the bytes so far cannot decide yet
};

// Decodes the first key of `pending` (not empty). A lone Esc and an unfinished escape or UTF-8
// sequence need more bytes (length 0) unless `final`, when they are decided as they stand: the
// caller waits a moment for the rest of a sequence, then decides.
DecodedKey DecodeKey(std::string_view pending, bool final);

}  // namespace tav
