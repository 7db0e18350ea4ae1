#pragma once

#include <cstdint>
#include <string_view>

namespace tav {

// The UTF-8 form of a code-page-437 character as the PC screen shows it; the control codes
// 01h to 1Fh are their screen glyphs (☺, ☻, ...) and 00h is a blank.
std::string_view Cp437ToUtf8(uint8_t c);

}  // namespace tav
