#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The UTF-8 form of a code-page-437 character as the PC screen shows it; the control codes
// 01h to 1Fh are their screen glyphs (☺, ☻, ...) and 00h is a blank.
std::string_view Cp437ToUtf8(uint8_t c);

// A text in code page 437 in UTF-8 as the PC screen shows it, control codes as their glyphs, so
// that what it holds cannot drive a terminal.
std::string Cp437TextToUtf8(std::string_view text);

// A name in code page 437 as a host writes it in UTF-8: ASCII as it stands, control codes
// included, and the upper half as the code page's characters. The way back of Utf8ToCp437.
std::string Cp437NameToUtf8(std::string_view name);

}  // namespace tav
