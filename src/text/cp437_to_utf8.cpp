/*
 * Gives the UTF-8 form of a code page 437 byte from a table of 256 strings, built on the first
 * call. The returned view points into that static table, so callers need not copy it.
 */
#include "text/cp437_to_utf8.h"

#include <array>
#include <string>

#include "text/cp437_table.h"

namespace tav {
namespace {

// Writes three bytes at most, so cp must not exceed FFFFh; E9h becomes C3 A9.
std::string EncodeUtf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

const std::array<std::string, 256>& Utf8Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> built;
    for (size_t i = 0; i < built.size(); ++i) built[i] = EncodeUtf8(kCp437CodePoints[i]);
    return built;
  }();
  return table;
}

}  // namespace

std::string_view Cp437ToUtf8(uint8_t c) {
  return Utf8Table()[c];
}

}  // namespace tav
